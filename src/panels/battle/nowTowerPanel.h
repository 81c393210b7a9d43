// nowTowerPanel: the saved best line-up with the number of Zorbits it holds and the total
// attack of its Zorbits.
#pragma once

#include "core/BigInteger.h"
#include "data/BoardGrid.h"
#include "engine/object/Ref.h"
#include "ui/panels/BaseUI.h"

namespace engine {
class Button;
class ComponentDescriptor;
class GameObject;
class Text;
}  // namespace engine

class nowTowerPanel : public BaseUI {
public:
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Text> towerCnt;
    engine::Ref<engine::Text> towerDps;
    engine::Ref<engine::GameObject> Com;

    // No arguments are read.
    void OnUIOpen(UICallback callback, UIArgs args) override;
    void touchCloseBtn();

    // The line-up's attack: each Zorbit's attack, the strongest ones (as many as the Atk
    // technique's count) raised by its rate; single-precision percent, truncated, as the
    // endless data's own figure.
    static BigInteger LineupAttack(const BoardGrid& lineup);

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void OnUICreate() override;
};
