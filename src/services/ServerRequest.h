// The request routine of the game server: GET the server's base address plus a path, try
// again on network errors, and read the reply as an HttpResult of the expected data type.
// Also the body of the CommonMethod::ServerRequest template: include this header where a
// request is sent.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/task/Task.h"
#include "services/CommonMethodRequests.h"
#include "services/HttpResult.h"

inline void from_json(const nlohmann::json&, HttpNullData&) {}

// What came back from the network, before the reply is read.
struct ServerResponse {
    enum class Kind {
        Reply,         // status 200; `body` holds the reply
        NetworkError,  // no reply after every try (refused, unreachable, timed out, broken)
        HttpError,     // a status other than 200
        Canceled,      // the request's owner went away or the engine shut down
    };
    Kind kind = Kind::Canceled;
    std::string body;
};

class ServerConnection {
public:
    static constexpr int kMaxTries = 3;
    static constexpr const char* kDefaultBaseUrl = "http://127.0.0.1:9201";
    static constexpr double kDefaultTimeoutSeconds = 10.0;

    // The setting "server_url" (default kDefaultBaseUrl) without a trailing "/".
    static std::string BaseUrl();
    // The setting "http_timeout_seconds" for one try (default 10 s). A stalled server costs
    // at most kMaxTries of these, then the request fails like any network error.
    static float TryTimeoutSeconds();

    // Sends GET BaseUrl() + `path`; a network error (a time-out included) is tried again, up
    // to kMaxTries in all; a status other than 200 is not. Failures are logged with the path
    // alone: the query can hold the player's id or a score report. The request is tied to
    // the running task's owner, so it is dropped when that object goes away.
    static engine::Task Fetch(std::string path, std::shared_ptr<ServerResponse> out);

    // Reads a reply body as HttpResult<T>. False (and logged) when the body is not JSON of
    // that shape or its "Data" does not fit T.
    template <class T>
    static bool Read(const std::string& path, const std::string& body, HttpResult<T>& result) {
        try {
            const nlohmann::json reply = nlohmann::json::parse(body);
            result.ErrCode = reply.at("ErrCode").get<int>();
            const auto message = reply.find("ErrMsg");
            result.ErrMsg = message == reply.end() || message->is_null() ? std::string() : message->get<std::string>();
            const auto data = reply.find("Data");
            if (data != reply.end() && !data->is_null()) result.Data = data->get<T>();
            return true;
        } catch (const std::exception& e) {
            LogUnreadable(path, e.what());
            return false;
        }
    }

    // "err_code:{0},err_msg:{1}".
    static void LogRefusal(int errCode, const std::string& errMsg);

private:
    static void LogUnreadable(const std::string& path, const char* what);
};

template <class T>
engine::Task CommonMethod::ServerRequest(std::string path, RequestCallback<T> callback) {
    auto response = std::make_shared<ServerResponse>();
    co_await ServerConnection::Fetch(path, response);
    if (response->kind != ServerResponse::Kind::Reply) {
        if (callback) callback(false, std::nullopt);
        co_return;
    }
    HttpResult<T> result;
    if (!ServerConnection::Read(path, response->body, result)) {
        if (callback) callback(false, std::nullopt);
        co_return;
    }
    if (result.ErrCode != 0) {
        ServerConnection::LogRefusal(result.ErrCode, result.ErrMsg);
        if (callback) callback(false, std::move(result.Data));
        co_return;
    }
    if (callback) callback(true, std::move(result.Data));
}
