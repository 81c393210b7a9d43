// The score report cipher: AES-256-CBC with PKCS#7 padding under the key and initialisation
// vector that the game server shares. Both come from the settings "score_aes_key" (32 bytes)
// and "score_aes_iv" (16 bytes); their defaults are the server's defaults. Never logged.
#pragma once

#include <string_view>

#include "engine/crypto/Bytes.h"

class AesSecret {
public:
    // The UTF-8 bytes of `plainText` encrypted. An empty text throws std::invalid_argument
    // naming "plainText"; a key or iv setting of the wrong size throws engine::CryptoError
    // (which names the setting, never its value).
    static engine::Bytes Encrypt(std::string_view plainText);
};
