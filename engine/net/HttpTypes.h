// What an HTTP GET can come back with: a network failure, or a status with a body.
#pragma once

#include <string>

namespace engine {

// Why no HTTP reply arrived. A reply with any status (404, 500, ...) is not an error here:
// callers tell "the server said no" from "the server could not be reached".
enum class HttpError {
    None,              // a reply arrived; see status and body
    InvalidUrl,        // not an http:// or https:// address
    ConnectionFailed,  // refused, unreachable host, name not resolved
    Timeout,           // no reply within the time-out of this try
    Network,           // connection lost or broken reply while reading or writing
    Canceled,          // cancelled by the game (its owner was destroyed) or at shutdown
};

const char* ToString(HttpError error);

struct HttpResponse {
    HttpError error = HttpError::None;
    int status = 0;            // HTTP status when error is None, else 0
    std::string body;          // reply body when error is None
    std::string errorMessage;  // transport's words for a network error, for the log

    bool IsNetworkError() const { return error != HttpError::None; }
    // A reply arrived with a 2xx status.
    bool IsSuccess() const { return error == HttpError::None && status >= 200 && status < 300; }
};

}  // namespace engine
