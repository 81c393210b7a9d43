/*
 * Reads the game's store identifier from the settings and gives fixed negative answers to both
 * store requests, skipping the answer when the caller's function is empty.
 */
#include "services/AppStoreClient.h"

#include "engine/runtime/Settings.h"

std::string AppStoreClient::GameId() { return engine::Settings::GetString(engine::Settings::kStoreAppId, "com.zorbits.idle"); }

void AppStoreClient::IsStoreInstalled(const std::function<void(bool)>& answer) {
    if (answer) answer(false);
}

void AppStoreClient::OpenGamePage(const std::function<void(bool, const std::string&)>& answer) {
    if (answer) answer(false, "the store app is not installed on this device");
}
