// Unpredictable bytes from OpenSSL's generator: ids, salts and nonces (never the game's seeded stream).
#pragma once

#include "engine/crypto/Bytes.h"

namespace engine {

class SecureRandom {
public:
    static Bytes Draw(std::size_t count);
    // A random 128-bit id as 32 lower-case hexadecimal digits without separators.
    static std::string NewId();
};

}  // namespace engine
