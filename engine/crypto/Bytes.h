// Byte buffers shared by the crypto helpers, their text conversions and their one error type.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Bytes = std::vector<std::uint8_t>;

// An OpenSSL call failed, or a key or initialisation vector has the wrong size.
class CryptoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The bytes of a text, as they stand (UTF-8 stays UTF-8).
Bytes BytesOf(std::string_view text);
// The bytes as a text of the same bytes.
std::string TextOf(const Bytes& bytes);
// Two lower-case hexadecimal digits per byte, in order.
std::string ToHex(const std::uint8_t* data, std::size_t size);
std::string ToHex(const Bytes& bytes);

}  // namespace engine
