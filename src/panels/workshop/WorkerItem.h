// WorkerItem: one row of the worker choice: a Zorbit kind, how many of it are free, and what
// one of them adds to a factory. A row without a free Zorbit stays drawn as the others (its
// count says why) and its tap does nothing.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Button;
class ComponentDescriptor;
class GameObject;
class Image;
class Text;
}  // namespace engine

class WorkerItem : public engine::Component {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> countText;
    engine::Ref<engine::Text> outputText;
    engine::Ref<engine::GameObject> selected;  // the mark of the chosen row

    int type = 0;  // the Zorbit kind
    int free = 0;  // owned and not at work elsewhere

    void Show(int zorbitType, int freeCount, int owned);
    void SetSelected(bool on);

    // The button on the same object.
    engine::Button* button() const;

    static void Describe(engine::ComponentDescriptor& d);
};
