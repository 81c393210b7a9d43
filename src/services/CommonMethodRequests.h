// CommonMethod's entry points of the game server's requests and the player's server id.
#pragma once

#include <functional>
#include <string>

#include "services/HttpResult.h"

namespace engine {
class Task;
}

namespace CommonMethod {

// A task that sends GET <server>/<path> (its query values already encoded, see
// ServerPath) and calls back with the reply's data. The caller starts it on its own
// object (or awaits it); the request ends with that object.
// Warning: the body is in services/ServerRequest.h; include it where this is called.
template <class T>
engine::Task ServerRequest(std::string path, RequestCallback<T> callback);
// ServerRequest for replies whose data nobody reads.
engine::Task RequestNullData(std::string path, RequestCallback<HttpNullData> callback);

// A task that provides the player's server id: the stored one at once, else a new id
// registered with the server and written to the save file once the server has taken it.
// While one registration runs, further calls wait for it (one id per device). Calls back
// (true, id) or (false, "").
engine::Task getPlayerId(std::function<void(bool, std::string)> callback);
// The stored id, or "" while the player has none.
std::string getPlayerId();

}  // namespace CommonMethod
