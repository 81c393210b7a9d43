// ScoreDialog: the per-day lines and the one-bubble rule.
#include "panels/battle/rank/ScoreDialog.h"

#include <algorithm>
#include <string>

#include "engine/object/ComponentDescriptor.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "panels/battle/rank/EndlessRankPanel.h"
#include "ui/dialogs/DialogQueue.h"
#include "ui/dialogs/RankRewardHost.h"

// Builds the bubble with a group row's daily scores and takes it away again. Awake clears the
// other bubbles and registers this one; Load then places it, adds a line per day, fits the
// background and subscribes SelfDestroy to the host's scroll and open-dialog events. OnDestroy
// undoes the registration and the subscriptions. Load is meant to run once per bubble, as a second
// call would add its lines below the first ones and subscribe again.
void ScoreDialog::Describe(engine::ComponentDescriptor& d) {
    d.Ref("Background", &ScoreDialog::Background)
        .Ref("LayoutContent", &ScoreDialog::LayoutContent)
        .Ref("ItemContent", &ScoreDialog::ItemContent)
        .Ref("itemTemplate", &ScoreDialog::itemTemplate);
}

void ScoreDialog::Awake() {
    if (ScoreDialog* old = Instance.Get(); old && old != this) engine::Destroy(old->gameObject());
    // The object recorded here may differ from Instance, so it is checked separately; comparing
    // with gameObject() keeps the bubble from destroying itself.
    if (engine::GameObject* older = MessageDialog::ScoreDialogInstance.Get(); older && older != gameObject())
        engine::Destroy(older);
    if (MessageDialog* reward = MessageDialog::Instance.Get()) engine::Destroy(reward->gameObject());
    Instance = engine::Ref(this);
    // A new rank reward bubble removes whatever is recorded here.
    MessageDialog::ScoreDialogInstance = engine::Ref(gameObject());
}

void ScoreDialog::OnDestroy() {
    // A newer bubble may already have put itself into Instance by the time the old one is
    // destroyed, so the old one clears only its own or a dead reference.
    if (Instance == engine::Ref(this) || !Instance.Get()) Instance.Reset();
    if (auto* hostComponent = m_host.Get())
        if (auto* host = dynamic_cast<IRankRewardHost*>(hostComponent)) {
            // Without the removal the host would keep calling a bubble that is gone. A host
            // destroyed earlier gives a null reference and is skipped.
            host->OnScrollHandler().RemoveListener(this, &ScoreDialog::SelfDestroy);
            host->OnOpenGlobalDialogHandler().RemoveListener(this, &ScoreDialog::SelfDestroy);
        }
}

void ScoreDialog::SelfDestroy() { engine::Destroy(gameObject()); }

namespace {
// A line without the named child or without a Text on it is left as it is.
void SetChildText(engine::GameObject& line, const char* child, const std::string& value) {
    if (engine::GameObject* label = line.Find(child))
        if (auto* text = label->GetComponent<engine::Text>()) text->SetText(value);
}
}  // namespace

void ScoreDialog::Load(const std::vector<RankEndlessGroupRankingList::ScoreInfo>& records, engine::Vec2 position,
                       bool upward) {
    if (engine::RectTransform* own = rectTransform()) own->SetAnchoredPosition(position);
    else transform().SetLocalPosition(position);

    engine::GameObject* layout = LayoutContent.Get();
    engine::RectTransform* layoutRect = layout ? layout->rectTransform() : nullptr;
    engine::GameObject* background = Background.Get();
    if (layoutRect) {
        // The pivot stays at the bubble's position: at height 0.05 nearly all of the box lies
        // above it, at 0.95 nearly all of it lies below.
        layoutRect->SetPivot(upward ? kUpPivot : kDownPivot);
        layoutRect->SetAnchoredPosition({0.0f, 0.0f});
    }

    // A member who has not scored yet reads 0 for each day of the season so far, rather than
    // an empty box.
    const int lastDay = records.empty() ? std::max(0, EndlessRankPanel::CurrentDay()) : records.back().Day;
    engine::GameObject* lineTemplate = itemTemplate.Get();
    engine::GameObject* lines = ItemContent.Get();
    for (int day = 0; lineTemplate && lines && day <= lastDay; ++day) {
        int score = 0;
        for (const auto& record : records)
            if (record.Day == day) {
                score = record.Score;
                break;
            }
        engine::GameObject* line = engine::Instantiate(*lineTemplate, lines);
        if (!line) continue;
        line->SetActive(true);
        SetChildText(*line, "day", "第" + std::to_string(day + 1) + "天");
        SetChildText(*line, "score", std::to_string(score));
    }
    // The lines are laid out first, then the layout around them, so that FitBackground works with
    // current sizes and not with those from before the lines were added.
    if (lines && lines->rectTransform()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(lines->rectTransform());
    if (layoutRect) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(layoutRect);
    MessageDialog::FitBackground(background, layoutRect, upward);

    if (IRankRewardHost* host = IRankRewardHost::FindFrom(gameObject())) {
        host->OnScrollHandler().AddListener(this, &ScoreDialog::SelfDestroy);
        host->OnOpenGlobalDialogHandler().AddListener(this, &ScoreDialog::SelfDestroy);
        m_host = engine::Ref(dynamic_cast<engine::Component*>(host));
    }
}
