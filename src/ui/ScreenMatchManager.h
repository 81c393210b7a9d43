// Screen fitting: the height of the screen that lies outside the safe area (the notch),
// measured once per start and kept in the save store.
#pragma once

#include "core/IManager.h"
#include "core/TSingleton.h"

namespace MatchScreen {

// A manager of the registry; takes part in the passes Init, Update, Destroy.
// The screen parts that carry MatchScreenObject or ScalingY read NotchHeight when they are
// created; one created before this manager's Init reads 0 and is placed as on a screen
// without a notch.
class ScreenMatchManager : public TSingleton<ScreenMatchManager>,
                           public IManager,
                           public IInit,
                           public IUpdate,
                           public IDestroy {
    friend class TSingleton<ScreenMatchManager>;

public:

    // Screen pixels, applied unchanged as UI units; 0 until Init.
    int NotchHeight() const { return m_notchHeight; }

    // A stored non-zero height is kept while the screen has a notch at all; a stored 0 (or
    // none) is measured again: screen height minus safe-area height, truncated. A first
    // measurement is stored even when 0; a later one when it is not 0, or when a screen with
    // no notch replaces a stored height.
    void Init() override;
    void Update() override;
    void Destroy() override;

    // Back to 0 (a fresh engine run).
    void ResetState() { m_notchHeight = 0; }

private:
    ScreenMatchManager() = default;

    int m_notchHeight = 0;
};

}  // namespace MatchScreen

using MatchScreen::ScreenMatchManager;
