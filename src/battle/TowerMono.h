// The tower view's own component: technique markers, artifact icon, cooldown fill and the
// number text over a Zorbit, and the parts the tower's components draw on.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Animator;
class ComponentDescriptor;
class GameObject;
class Image;
class Text;
}  // namespace engine

// A pooled view keeps what it last showed until the new tower's components set it again.
class TowerMono : public engine::Component {
public:
    static constexpr const char* kArtifactSpritePrefix = "image/godQi/";

    // Hidden when the view is created; nothing shows them.
    engine::Ref<engine::GameObject> atkIcon;
    engine::Ref<engine::GameObject> critIcon;
    engine::Ref<engine::GameObject> speedIcon;
    engine::Ref<engine::Text> atkBuff;  // not used
    engine::Ref<engine::Text> critBuff;
    engine::Ref<engine::Text> speedBuff;
    // Cooldown of the shot timer (an image with a fill), driven by tower shooting.
    engine::Ref<engine::GameObject> Cd;
    // The skills' buff pop-up lives on this object.
    engine::Ref<engine::GameObject> upBuff;
    engine::Ref<engine::Image> shenqi;         // artifact icon
    engine::Ref<engine::GameObject> kejiCom;   // three technique markers: attack, crit, speed or double shot
    engine::Ref<engine::Text> EndlessAtkText;  // a number shown on the tower
    // The Zorbit's picture, the two pictures of a merge and the view's animator.
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Image> hecheng1;
    engine::Ref<engine::Image> hecheng2;
    engine::Ref<engine::Animator> animator;

    void SetDebugText(const std::string& text);
    // Below 1 hides the artifact icon; otherwise shows the picture of that many stacks.
    void setShenQi(int count);
    // The three floats are not shown. The artifact icon shows up to 10 stacks' picture; the
    // markers show kejiCom's child i exactly when markers[i]; none hides kejiCom.
    void UpdateBuffIcon(float attack, float crit, float speed, int artifact,
                        const std::optional<std::vector<bool>>& markers);
    // The image of Cd.
    engine::Image* CdImage() const;

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void Awake() override;
};
