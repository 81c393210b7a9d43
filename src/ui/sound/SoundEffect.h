// Components that screens put on buttons and popups so that clicks and popups make their
// standard sound without code.
#pragma once

#include <string>

#include "engine/object/Component.h"

namespace engine {
class ComponentDescriptor;
}

// Plays `soundName` on every click of the button on the same object.
class SoundEffect : public engine::Component {
public:
    std::string soundName;

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void Start() override;
};

enum class SoundObjType : int {
    button = 0,     // "button" on every click
    normal = 1,     // "弹出框开-正常" once, when the popup is first shown
    yangpizhi = 2,  // "button" once, when first shown
    close = 3,      // "弹出框开-正常" on every click
    reward = 4,     // "获取奖励&金币点击" on every click
};

class SoundEffectObj : public engine::Component {
public:
    SoundObjType soundObjType = SoundObjType::button;

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void Start() override;
};
