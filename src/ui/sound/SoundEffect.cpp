// Sound components of buttons and popups.
#include "ui/sound/SoundEffect.h"

#include <functional>

#include "engine/object/ComponentDescriptor.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/SoundManager.h"

namespace {

// The three click sounds: made once, shared by every button that carries them.
const std::function<void()>& ClickSound(SoundObjType type) {
    // The three functions capture nothing, so they depend on no button or component, and the
    // SoundManager is looked up at the click, not when the function is made.
    static const std::function<void()> button = [] { SoundManager::Instance().PlaySound("button"); };
    static const std::function<void()> close = [] { SoundManager::Instance().PlaySound("弹出框开-正常"); };
    static const std::function<void()> reward = [] { SoundManager::Instance().PlaySound("获取奖励&金币点击"); };
    switch (type) {
        case SoundObjType::close: return close;
        case SoundObjType::reward: return reward;
        // SoundEffectObj::Start passes only button, close and reward, so here the default stands
        // for button.
        default: return button;
    }
}

}  // namespace

void SoundEffect::Describe(engine::ComponentDescriptor& d) { d.Field("soundName", &SoundEffect::soundName); }

void SoundEffect::Start() {
    // The listener holds its own copy of the name and no pointer to this component. Changing
    // soundName after the start therefore has no effect on clicks, and an object without a button
    // gets no sound.
    if (auto* button = GetComponent<engine::Button>())
        button->onClick.AddListener([name = soundName] { SoundManager::Instance().PlaySound(name); });
}

void SoundEffectObj::Describe(engine::ComponentDescriptor& d) { d.Field("soundObjType", &SoundEffectObj::soundObjType); }

void SoundEffectObj::Start() {
    switch (soundObjType) {
        // The two popup types play straight from Start, so they need no button on the object.
        case SoundObjType::normal: SoundManager::Instance().PlaySound("弹出框开-正常"); return;
        case SoundObjType::yangpizhi: SoundManager::Instance().PlaySound("button"); return;
        case SoundObjType::button:
        case SoundObjType::close:
        case SoundObjType::reward:
            if (auto* button = GetComponent<engine::Button>()) button->onClick.AddListener(ClickSound(soundObjType));
            return;
    }
}
