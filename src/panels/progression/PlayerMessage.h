// PlayerMessage: the small widget that shows who is playing: name, portrait and the best
// line-up's damage per second, following changes of all three; its portrait opens the profile.
#pragma once

#include "core/EventManager.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Button;
class ComponentDescriptor;
class Image;
class Text;
}  // namespace engine
class BigInteger;

// Listens from its start until it is destroyed. Shows the stored name as stored.
class PlayerMessage : public engine::Component {
public:
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> dpsText;
    engine::Ref<engine::Image> portraitImg;
    engine::Ref<engine::Button> portraitBtn;  // the portrait's button, bound to TouchTouxiang

    void PlayerNameUpData();
    void TouPhotoUpData();
    void UpDpsData(BigInteger value);
    void TouchTouxiang();

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Core::Events::Subscriptions m_subscriptions;
};
