/*
 * Checks the sizes, then has OpenSSL fill a buffer of the requested length with derived key bytes,
 * throwing CryptoError on failure.
 */
#include "engine/crypto/Pbkdf2.h"

#include <openssl/evp.h>

#include <climits>

namespace engine {

Bytes Pbkdf2::HmacSha256(std::string_view passPhrase, const Bytes& salt, int iterations, std::size_t length) {
    if (iterations < 1) throw CryptoError("PBKDF2: iterations must be at least 1");
    // OpenSSL takes these sizes as int, so larger values are refused before the casts could wrap.
    if (length == 0 || length > static_cast<std::size_t>(INT_MAX) || passPhrase.size() > INT_MAX ||
        salt.size() > INT_MAX)
        throw CryptoError("PBKDF2: sizes out of range");
    Bytes key(length);
    if (PKCS5_PBKDF2_HMAC(passPhrase.data(), static_cast<int>(passPhrase.size()), salt.data(),
                          static_cast<int>(salt.size()), iterations, EVP_sha256(), static_cast<int>(length),
                          key.data()) != 1)
        throw CryptoError("PBKDF2: derivation failed");
    return key;
}

}  // namespace engine
