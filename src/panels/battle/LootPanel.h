// LootPanel: the sweep of one chapter: what it yields, and the sweep itself for 5 stamina and
// a sweep ticket, an advert ticket or a watched advert.
#pragma once

#include "core/BigInteger.h"
#include "engine/object/Ref.h"
#include "ui/panels/BaseUI.h"

namespace engine {
class Button;
class ComponentDescriptor;
class Text;
}  // namespace engine

// Opened by a chapter card's sweep button with the chapter id. The sweep yields the sum of
// every level's gold and tech-coin rewards. The panel keeps the base Close: a sweep waiting
// for its advert survives the panel (the reward carries its own values).
class LootPanel : public BaseUI {
public:
    static constexpr int kStaminaCost = 5;
    // The sweep button's label with a ticket to spend, and without one (an advert plays; the
    // button's "videoMark" shows then).
    static constexpr const char* kSweepLabel = "扫荡";
    static constexpr const char* kSweepByAdvertLabel = "看广告扫荡";

    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Button> okBtn;
    engine::Ref<engine::Text> goldText;
    engine::Ref<engine::Text> fushiText;
    BigInteger fushiNum;
    BigInteger goldNum;
    int chapterId = 0;

    // One argument, an int: the chapter id. A chapter or level without its record fails
    // the opening.
    void OnUIOpen(UICallback callback, UIArgs args) override;
    void touchOkBtn();
    void touchCloseBtn();
    // The sweep granted after a watched advert; works on the values it carries only, since
    // the panel is closed by then. Stamina spent while the advert played leaves the sweep
    // ungranted and opens the stamina panel, as a short press of the sweep button does.
    static void AdLoot(int chapterId, const BigInteger& fushiNum, const BigInteger& goldNum);

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void Start() override;

private:
    static int LevelCountOf(int chapterId);
    // Stamina, coins, tech coins, the kill achievement and the result dialog.
    static void Grant(int chapterId, const BigInteger& fushiNum, const BigInteger& goldNum, bool popupSound);
};
