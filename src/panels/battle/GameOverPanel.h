// GameOverPanel: the result screen of a chapter run: won or lost, the coins and tech coins
// collected, collected once or (by advert) twice.
#pragma once

#include "core/BigInteger.h"
#include "engine/object/Ref.h"
#include "ui/panels/BaseUI.h"

namespace engine {
class ComponentDescriptor;
class GameObject;
class Image;
class Text;
}  // namespace engine

// Opened by the battle screen (paused first) whenever a chapter run ends. A loss shows and
// grants the run's coins exactly as a win does. Every way out resumes the loop and raises
// OnGameOver, on which the battle manager ends the chapter.
class GameOverPanel : public BaseUI {
public:
    static constexpr const char* kWinTitle = "挑战成功!";
    static constexpr const char* kLossTitle = "游戏结束";

    engine::Ref<engine::GameObject> ADBtn;
    engine::Ref<engine::GameObject> breakBtn;
    engine::Ref<engine::GameObject> goldText;
    engine::Ref<engine::GameObject> kj_goldText;
    engine::Ref<engine::Image> overUI;
    engine::Ref<engine::Text> tips;
    engine::Ref<engine::Text> tips_D;
    BigInteger coin;
    BigInteger kj_coin;

    // [0] bool won, [1] int levels cleared (not shown), [2] big integer coins, [3] big
    // integer tech coins, [4] int 0.
    void OnUIOpen(UICallback callback, UIArgs args) override;
    void TouchOverBtn();
    void ad();
    // Twice each amount, in place of the single grant.
    void OnAdDoubleReward();
    // Drops a reward still waiting for its advert, so that collecting once cannot be
    // followed by a second, doubled grant.
    void Close(bool flag) override;

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void OnUICreate() override;

private:
    void EndChapter();
    // Where the leave button stands beside the advert button.
    float m_breakX = 0.0f;
};
