// OfflineIncomeDialog: the coins the factories turned out while the player was away, paid
// once or, after a rewarded advert, twice.
#pragma once

#include <cstdint>

#include "core/EventManager.h"
#include "engine/object/Ref.h"
#include "ui/panels/BaseUI.h"

namespace engine {
class Button;
class ComponentDescriptor;
class Text;
}  // namespace engine

// Opened by the mine's offline check (at start-up and on OnlineRefreshTime) when more than
// 600 s of time away wait to be paid. Holds the game loop (Battle_GameLoopStop) while open;
// CloseExistDialog closes it. The record stays the mine's until a collect button pays it, so
// a player who quits first finds it again at the next start.
class OfflineIncomeDialog : public BaseUI {
public:
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Text> coinsText;
    engine::Ref<engine::Text> doubleText;
    engine::Ref<engine::Button> collectBtn;
    engine::Ref<engine::Button> doubleBtn;

    // Closes an open dialog, opens "OfflineIncomeDialog" and loads the record into it.
    static void Show(std::int64_t coins, double seconds);

    void Load(std::int64_t coins, double seconds);
    void OnClickCollect();
    void OnClickDouble();
    void OnDoubleAdReward();
    void OnCloseExistDialog();
    // Releases the game loop and drops pending advert callbacks.
    void Close(bool flag) override;

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void OnUICreate() override;
    void OnDestroy() override;

private:
    void Collect(int multiplier);
    void Unsubscribe();
    Core::Events::ScopedConnection m_onCloseExistDialog;
};
