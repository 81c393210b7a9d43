// Request paths of the game server with their query values filled in safely.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class ServerPath {
public:
    // `pattern` with every "{n}" replaced by values[n] percent-encoded as UTF-8, so that a
    // name holding "&", "=", "#" or blanks stays one query value:
    //   ServerPath::Format("/api/char/login?char_id={0}", {id})
    // A placeholder without a value is left as it stands (and logged): it is a caller's slip.
    static std::string Format(std::string_view pattern, const std::vector<std::string>& values);
};
