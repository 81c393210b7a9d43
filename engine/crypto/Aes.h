// AES-256 on OpenSSL EVP: CBC with PKCS#7 padding (the score report) and GCM (the save file).
#pragma once

#include "engine/crypto/Bytes.h"

#include <optional>

namespace engine {

class Aes {
public:
    static constexpr std::size_t kKeySize = 32;
    static constexpr std::size_t kBlockSize = 16;
    static constexpr std::size_t kGcmNonceSize = 12;
    static constexpr std::size_t kGcmTagSize = 16;

    // CBC with PKCS#7 padding; the key has kKeySize bytes and the iv kBlockSize bytes, else
    // CryptoError. An empty plaintext gives one block of padding.
    static Bytes EncryptCbc(const Bytes& key, const Bytes& iv, const Bytes& plaintext);
    // Nothing when the ciphertext is not a whole number of blocks or its padding is wrong
    // (a tampered text, or one made under another key).
    static std::optional<Bytes> DecryptCbc(const Bytes& key, const Bytes& iv, const Bytes& ciphertext);
    // The same, for a caller that must do the same work whether or not the padding is right: the
    // text without its padding when `padded`, else every deciphered byte (none when the
    // ciphertext is not a whole number of blocks).
    struct CbcText {
        Bytes text;
        bool padded = false;
    };
    static CbcText DecryptCbcText(const Bytes& key, const Bytes& iv, const Bytes& ciphertext);

    // GCM: the ciphertext followed by its kGcmTagSize-byte tag. The nonce must never repeat under
    // one key; kGcmNonceSize bytes is the usual size, any non-empty size is accepted.
    static Bytes SealGcm(const Bytes& key, const Bytes& nonce, const Bytes& plaintext, const Bytes& aad = {});
    // Nothing when the tag does not match (wrong key, nonce or aad, or altered bytes).
    static std::optional<Bytes> OpenGcm(const Bytes& key, const Bytes& nonce, const Bytes& sealed,
                                        const Bytes& aad = {});
};

}  // namespace engine
