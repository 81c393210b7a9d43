// The game server's reply record and the callback shape of every server request.
#pragma once

#include <functional>
#include <optional>
#include <string>

// Every reply of the game server: {"ErrCode": 0 on success, "ErrMsg": the server's words,
// "Data": the payload of the type the request expects}.
template <class T>
struct HttpResult {
    int ErrCode = 0;
    std::string ErrMsg;
    std::optional<T> Data;  // none when the reply's "Data" is null or absent
};

// The payload of replies whose data nobody reads.
struct HttpNullData {};

// (success flag, the reply's data or none). Success means the server answered with ErrCode 0;
// a refusal (ErrCode not 0) still passes its data on, so that a caller can show its notice.
template <class T>
using RequestCallback = std::function<void(bool, std::optional<T>)>;
