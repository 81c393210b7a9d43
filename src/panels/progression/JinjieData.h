// JinjieData: one item of the academy's advancement list: a Zorbit type with its picture,
// name, star level, upgrade level, attack and next gain, and the button that buys one
// upgrade level with coins (the ten-times button and a long press buy more at once).
#pragma once

#include <cstdint>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Button;
class ComponentDescriptor;
class GameObject;
class Image;
class Text;
}  // namespace engine
class BigInteger;
class JinJieUpTenBtn;

// upBtn carries a button and a JinjieBtn long press; its child 0 is the price row whose child
// 1 is the cost text. offBtn stands in for it while the coins are short (same price row; its
// child 1 is a gain text). Every third tap of upBtn, and every long press on either button,
// shows the ten-times button.
class JinjieData : public engine::Component {
public:
    engine::Ref<engine::GameObject> upBtn;  // named "Button"
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> nextDps;
    engine::Ref<engine::Text> nowDps;
    engine::Ref<engine::Image> tu;
    int zorbitId = 0;
    engine::Ref<JinJieUpTenBtn> tenBtn;
    int touch_cnt = 0;
    engine::Ref<engine::Button> offBtn;
    engine::Ref<engine::GameObject> overUI;
    engine::Ref<engine::Text> StarLevel;

    void setData(int type, const BigInteger& cost);
    void TouchUpBtn();
    void toucOffBtn();
    void upBtn_interactable(bool b);
    void offBtnUpdate();

    // The maximum level reached: "Lv.Max", no upgrade button, the attack, the overlay.
    void ShowMaxLevel();
    void SetCostText(std::int64_t cost);
    void ShowLevel(int level);
    void ShowNowDps();
    void ShowNextDps(int level);
    void RebuildPriceRow();

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void Start() override;
    // Shown again (its page became visible): a break made on the other page shows.
    void OnEnable() override;
};
