// CommonMethod: the request entry point for replies without data, and the player's server id.
#include <optional>
#include <string>
#include <utility>

#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "engine/crypto/SecureRandom.h"
#include "engine/task/Task.h"
#include "services/ServerPath.h"
#include "services/ServerRequest.h"
#include "services/CommonMethodRequests.h"

namespace {

constexpr const char* kPlayerIdKey = "onlyPlayerUUID";
constexpr const char* kRegisterPath = "/api/char/register?char_id={0}&name={1}&photo={2}";

}  // namespace

engine::Task CommonMethod::RequestNullData(std::string path, RequestCallback<HttpNullData> callback) {
    co_await ServerRequest<HttpNullData>(std::move(path), std::move(callback));
}

std::string CommonMethod::getPlayerId() { return SaveDataManager::LoadString(kPlayerIdKey, ""); }

engine::Task CommonMethod::getPlayerId(std::function<void(bool, std::string)> callback) {
    if (SaveDataManager::HasKey(kPlayerIdKey)) {
        if (callback) callback(true, SaveDataManager::LoadString(kPlayerIdKey, ""));
        co_return;
    }
    // A failed registration stores nothing, so the next attempt makes a new id.
    const std::string id = engine::SecureRandom::NewId();
    const std::string path = ServerPath::Format(
        kRegisterPath, {id, PlayerData::Instance().GetPlayerName(), std::to_string(PlayerData::Instance().GetPhotoId())});
    bool registered = false;
    co_await RequestNullData(path, [&registered](bool ok, std::optional<HttpNullData>) { registered = ok; });
    if (registered) SaveDataManager::SaveString(kPlayerIdKey, id);
    if (callback) callback(registered, registered ? id : std::string());
}
