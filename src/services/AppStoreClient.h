// The app-store client: whether the store app is installed, and opening the game's page in it.
// This platform has no store app, so it answers "not installed" and opens nothing.
#pragma once

#include <functional>
#include <string>

class AppStoreClient {
public:
    // The game's identifier in the store (setting "store_app_id").
    static std::string GameId();
    // Answers in the same call: false here.
    static void IsStoreInstalled(const std::function<void(bool installed)>& answer);
    // Answers in the same call: (false, why) here.
    static void OpenGamePage(const std::function<void(bool opened, const std::string& message)>& answer);
};
