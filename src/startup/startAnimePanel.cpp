// startAnimePanel: the intro's animation, its sound cues and its end.
#include "startup/startAnimePanel.h"

#include <exception>

#include "battle/BattleManager.h"
#include "data/SaveDataManager.h"
#include "engine/anim/Tweens.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/object/ComponentType.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Button.h"
#include "ui/SoundManager.h"
#include "ui/sound/AudioPlayManager.h"

void startAnimePanel::Describe(engine::ComponentDescriptor& d) {
    d.Ref("title", &startAnimePanel::title)
        .Ref("story", &startAnimePanel::story)
        .Ref("touchHint", &startAnimePanel::touchHint)
        .Ref("touchBtn", &startAnimePanel::touchBtn);
}

void startAnimePanel::OnUICreate() {
    if (auto* b = touchBtn.Get()) b->onClick.AddListener(this, &startAnimePanel::touchOvre);
}

void startAnimePanel::OnUIOpen(UICallback callback, UIArgs args) {
    BaseUI::OnUIOpen(callback, args);
    AudioPlayManager::SetClose(true);
    m_callback = std::move(callback);
    m_ended = false;
    // The intro ends in the first battle: its screen is made while the story is read.
    BattleManager::PreloadBattleScreen();

    // Everything starts invisible and the tap area asleep, so an early tap cannot skip a
    // cue that has not sounded yet.
    for (const auto& part : {title, story, touchHint}) {
        if (auto* o = part.Get()) {
            engine::Tweens::FadeTo(o, 0.0f, 0.0f);
        }
    }
    if (auto* b = touchBtn.Get()) b->SetInteractable(false);

    const engine::Ref<startAnimePanel> self(this);
    DelayExecByMs(kTanhaoMs, [self](TimerArgs&) {
        auto* p = self.Get();
        if (!p) return;
        p->playTanhao();
        if (auto* o = p->title.Get()) engine::Tweens::FadeTo(o, 1.0f, 0.6f);
    });
    DelayExecByMs(kXinMs, [self](TimerArgs&) {
        auto* p = self.Get();
        if (!p) return;
        p->playXIn();
        if (auto* o = p->story.Get()) engine::Tweens::FadeTo(o, 1.0f, 0.6f);
    });
    DelayExecByMs(kTouchReadyMs, [self](TimerArgs&) {
        auto* p = self.Get();
        if (!p) return;
        if (auto* o = p->touchHint.Get()) engine::Tweens::FadeTo(o, 1.0f, 0.4f);
        if (auto* b = p->touchBtn.Get()) b->SetInteractable(true);
    });
}

void startAnimePanel::playTanhao() { SoundManager::Instance().PlaySound("叹号"); }

void startAnimePanel::playXIn() { SoundManager::Instance().PlaySound("心1"); }

void startAnimePanel::touchOvre() {
    // A second tap in the frame the panel closes must not start the first battle twice.
    if (m_ended) return;
    m_ended = true;
    AudioPlayManager::SetClose(false);
    if (m_callback) {
        try {
            m_callback();
        } catch (const std::exception& e) {
            engine::Log::Exception(e, DebugName());
        }
    }
    SaveDataManager::SaveInt(SaveKeys::FirstGame, 0);
    Close(true);
}
