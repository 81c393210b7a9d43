// LootOverPanel: the result of a chapter sweep, with the offer to double it by advert.
#pragma once

#include "core/BigInteger.h"
#include "engine/object/Ref.h"
#include "ui/panels/BaseUI.h"

namespace engine {
class Button;
class ComponentDescriptor;
class Text;
}  // namespace engine

// Keeps the base Close: a doubling waiting for its advert survives the dialog.
class LootOverPanel : public BaseUI {
public:
    engine::Ref<engine::Button> adBtn;
    engine::Ref<engine::Button> okBtn;
    engine::Ref<engine::Text> goldText;
    engine::Ref<engine::Text> fushiText;
    BigInteger fushiNum;
    BigInteger goldNum;

    // Two big integers: [0] the tech-coin total, [1] the gold total.
    void OnUIOpen(UICallback callback, UIArgs args) override;
    // The double-reward button: closes at once, the doubling waits for the advert.
    void touchCloseBtn();
    void touchOkBtn();
    // The sweep's rewards granted a second time.
    static void AdDouble(const BigInteger& fushiNum, const BigInteger& goldNum);

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void Start() override;
};
