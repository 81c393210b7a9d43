/*
 * Draws random bytes through RAND_bytes and throws rather than return a buffer that was not
 * filled; an id is 16 such bytes in hex.
 */
#include "engine/crypto/SecureRandom.h"

#include <openssl/rand.h>

#include <climits>

namespace engine {

Bytes SecureRandom::Draw(std::size_t count) {
    Bytes bytes(count);
    if (count > INT_MAX) throw CryptoError("random: too many bytes asked for");
    if (count != 0 && RAND_bytes(bytes.data(), static_cast<int>(count)) != 1)
        throw CryptoError("random: RAND_bytes failed");
    return bytes;
}

std::string SecureRandom::NewId() {
    return ToHex(Draw(16));
}

}  // namespace engine
