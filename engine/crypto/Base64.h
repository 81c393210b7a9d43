// Base64 text of bytes: the standard alphabet with padding, and the URL-safe alphabet without it.
#pragma once

#include "engine/crypto/Bytes.h"

#include <optional>

namespace engine {

class Base64 {
public:
    // RFC 4648 section 4: "+" and "/", padded with "=".
    static std::string Encode(const Bytes& bytes);
    // Accepts the padded form and the same text with its padding left off. Nothing for any other
    // character (white space included), a wrong length or non-zero unused bits.
    static std::optional<Bytes> Decode(std::string_view text);

    // RFC 4648 section 5: "-" and "_", without padding (safe in a query value as it stands).
    static std::string EncodeUrl(const Bytes& bytes);
    // Accepts the URL-safe text with or without its "=" padding; otherwise as Decode.
    static std::optional<Bytes> DecodeUrl(std::string_view text);
};

}  // namespace engine
