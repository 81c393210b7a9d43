// Digests on OpenSSL EVP: MD5 of bytes and of a file's bytes, HMAC-SHA256.
#pragma once

#include "engine/crypto/Bytes.h"

#include <filesystem>

namespace engine {

class Digest {
public:
    // The 16 digest bytes as 32 lower-case hexadecimal digits.
    static std::string Md5Hex(std::string_view data);
    static std::string Md5Hex(const Bytes& data);
    // The same over a file's bytes, read in chunks; the file's length goes to *length when given.
    // A file that cannot be opened or read throws std::runtime_error with the reason.
    static std::string Md5HexOfFile(const std::filesystem::path& path, std::uint64_t* length = nullptr);

    // The 32-byte HMAC-SHA256 of data under key.
    static Bytes HmacSha256(const Bytes& key, std::string_view data);
};

}  // namespace engine
