// The skill choice: the offer as up to three cards; a tap takes one skill, the left advert
// button takes them all, the right one draws a new offer.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "ui/panels/BaseUI.h"

class Card;
enum class AdType : int;

namespace engine {
class Animator;
class Button;
class ComponentDescriptor;
class GameObject;
}

// Panel "SkillSelectDialog" (layer HintBox). Opened by name with the opener's callback and
// an argument array whose first element is the offer (std::vector<int>). The panel grants
// nothing itself: a pick or a granted select all opens "SkillAcquiredDialog" with the chosen
// ids and hands it the callback, which this panel never runs.
class SkillSelectDialog : public BaseUI {
public:
    static constexpr const char* kSelectAll = "SelectAll";
    static constexpr const char* kRefresh = "Refresh";

    UICallback callback;
    engine::Ref<engine::GameObject> cardRoot;
    engine::Ref<engine::Button> leftButton;
    engine::Ref<engine::Button> rightButton;
    engine::Ref<engine::GameObject> rightButtonCover;
    std::vector<engine::Ref<Card>> cards;
    std::vector<int> skillIds;
    engine::Ref<engine::Animator> ani;
    std::optional<std::string> preparedAd;  // the advert use last prepared; none at first

    // Drops the advert manager's pending callbacks, then closes as every panel does.
    void Close(bool flag) override;
    void OnUIOpen(UICallback cb, UIArgs args) override;

    void InitCards(const std::vector<int>& ids);
    void BindAdButtons();
    void OnCardPicked(Card& card);
    void OnSelectAllClick();
    void OnSelectAllRewarded();
    void OnRefreshClick();
    void OnRefreshRewarded();

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void OnUICreate() override;

private:
    void PrepareAd(const char* use, AdType adType, void (SkillSelectDialog::*reward)());
    bool m_adButtonsBound = false;
};
