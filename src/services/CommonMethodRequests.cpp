// CommonMethod: the request entry point for replies without data, and the player's server id.
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "engine/crypto/SecureRandom.h"
#include "engine/task/Task.h"
#include "services/CommonMethodRequests.h"
#include "services/ServerPath.h"
#include "services/ServerRequest.h"

namespace {

constexpr const char* kRegisterPath = "/api/char/register?char_id={0}&name={1}&photo={2}";

// Alive while a registration is under way (held by that task's frame, so a task ended with
// its object lets the others go on): further askers wait for it instead of making a second id.
std::weak_ptr<bool> g_registering;

}  // namespace

engine::Task CommonMethod::RequestNullData(std::string path, RequestCallback<HttpNullData> callback) {
    co_await ServerRequest<HttpNullData>(std::move(path), std::move(callback));
}

std::string CommonMethod::getPlayerId() { return SaveDataManager::LoadString(SaveKeys::onlyPlayerUUID, ""); }

engine::Task CommonMethod::getPlayerId(std::function<void(bool, std::string)> callback) {
    while (!g_registering.expired()) co_await engine::WaitUntil([] { return g_registering.expired(); });
    if (SaveDataManager::HasKey(SaveKeys::onlyPlayerUUID)) {
        if (callback) callback(true, SaveDataManager::LoadString(SaveKeys::onlyPlayerUUID, ""));
        co_return;
    }
    const auto registering = std::make_shared<bool>(true);
    g_registering = registering;
    // A failed registration stores nothing, so the next attempt makes a new id.
    const std::string id = engine::SecureRandom::NewId();
    const std::string path = ServerPath::Format(
        kRegisterPath, {id, PlayerData::Instance().GetPlayerName(), std::to_string(PlayerData::Instance().GetPhotoId())});
    bool registered = false;
    co_await RequestNullData(path, [&registered](bool ok, std::optional<HttpNullData>) { registered = ok; });
    if (registered) {
        // At once: an id that lived only in memory until the next flush would be registered
        // again after a crash.
        SaveDataManager::SaveString(SaveKeys::onlyPlayerUUID, id);
        SaveDataManager::Flush();
    }
    g_registering.reset();
    if (callback) callback(registered, registered ? id : std::string());
}
