// jiangLiData: one reward of a milestone of the milestone track: its icon on a frame, and
// the amount.
#pragma once

#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class ComponentDescriptor;
class GameObject;
class Image;
class Text;
}  // namespace engine

// Reward kinds: 1 coins (the template's picture), 2 level-1 Zorbits, 3 tech coins (the
// template's picture, resized). Milestone kinds 1 and 2 pick the frame.
class jiangLiData : public engine::Component {
public:
    engine::Ref<engine::Image> lipiUI;
    engine::Ref<engine::Image> dtu;
    engine::Ref<engine::Text> cntText;

    void setData(int milestoneKind, int rewardKind, const std::string& amount);

    static void Describe(engine::ComponentDescriptor& d);
};
