// EventSystem: turns the frame's pointer and keys into UI events: ray casts through every
// canvas, pointer down/up/click, drags, submit, selection; and answers "is the pointer over
// the UI".
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/runtime/FrameSystem.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

// Runs in the event-system phase (after input, before physics and Update). Objects are hit
// front to back: canvases by descending sorting order (then reverse tree order), objects
// within a canvas in reverse drawing order. A graphic takes part when it is drawn, its
// raycastTarget is on, no canvas group above blocks it and no mask clips the point away.
//
// The mouse is pointer -1 (left button); each screen touch is a pointer by its finger id.
// A press that moves past dragThreshold pixels becomes a drag of the nearest drag handler;
// a drag that starts cancels the click of a different pressed object.
class EventSystem final : public FrameSystem {
public:
    static constexpr FramePhase kPhases[] = {FramePhase::EventSystem};

    const char* Name() const override { return "EventSystem"; }
    void OnFrame(FramePhase phase) override;

    // The live application's event system (added on first use), or nullptr without one.
    static EventSystem* current();

    // Every UI hit at the point, front to back.
    void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const;
    std::vector<RaycastResult> RaycastAll(Vec2 screenPoint) const;
    // The mouse (pointerId -1) or that finger is over a UI object that takes touches.
    bool IsPointerOverGameObject(int pointerId = -1) const;

    // Sends a click to that one object (its click handlers only: no bubbling, nothing
    // below it), as if tapped at its centre. True when something handled it.
    bool SendClick(GameObject* target);

    GameObject* currentSelectedGameObject() const { return m_selected.Get(); }
    void SetSelectedGameObject(GameObject* object);

    int dragThreshold() const { return m_dragThreshold; }
    void SetDragThreshold(int px) { m_dragThreshold = px; }

private:
    PointerEventData& Pointer(int id);
    void ProcessPointer(PointerEventData& data, Vec2 position, bool pressed, bool released);
    void ProcessPress(PointerEventData& data);
    void ProcessRelease(PointerEventData& data);
    void ProcessDrag(PointerEventData& data);
    void ProcessEnter(PointerEventData& data, GameObject* over);
    // The front hit at the point; a pointer resting where the UI has not changed since the
    // last cast is answered without walking the UI again.
    RaycastResult FrontHit(const PointerEventData& data);

    struct LastCast {
        bool valid = false;
        Vec2 position;
        Vec2i screen;
        std::uint64_t changes = 0;
        RaycastResult front;
    };

    std::map<int, PointerEventData> m_pointers;
    LastCast m_lastCast;
    Ref<GameObject> m_selected;
    int m_dragThreshold = 10;
    bool m_mouseSeen = false;
};

}  // namespace engine
