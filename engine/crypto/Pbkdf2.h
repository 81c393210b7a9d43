// Key derivation from a pass phrase: PBKDF2 with HMAC-SHA256 (the save file's key).
#pragma once

#include "engine/crypto/Bytes.h"

namespace engine {

class Pbkdf2 {
public:
    // `length` bytes derived from the pass phrase and salt; iterations must be at least 1.
    static Bytes HmacSha256(std::string_view passPhrase, const Bytes& salt, int iterations, std::size_t length);
};

}  // namespace engine
