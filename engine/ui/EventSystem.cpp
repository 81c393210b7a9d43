/*
 * Drives UI handlers from per-pointer state that lasts across frames. OnFrame passes the mouse and
 * then each touch to ProcessPointer, which updates the pointer's position, asks FrontHit what lies
 * under it, and then runs press, release, enter and drag in that order. Those steps share one
 * PointerEventData from m_pointers: press records the pressed object and the drag candidate, drag
 * may cancel the press, and release reads both and clears them. Selection is kept apart in
 * m_selected, and submit is handled last so that it acts on a selection made in the same frame.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cstdlib>

#include "engine/input/Input.h"
#include "engine/object/RectTransform.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/PictureChanges.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiTree.h"

namespace engine {

EventSystem* EventSystem::current() {
    Application* app = Application::Current();
    return app ? &app->GetOrAddSystem<EventSystem>() : nullptr;
}

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const {
    results.clear();
    const Vec2 p = data.position;
    int depth = 0;
    UiTree::ForEachGraphic([&](Graphic& g, const UiVisitState& state) {
        // Counts each visited graphic, also those rejected below, so depths in the results can
        // have gaps: if the second of three graphics is not a target, the hits carry depths 3 and
        // 1.
        ++depth;
        if (!g.raycastTarget() || !state.blocksRaycasts) return;
        // The clip rect is consulted only when the visit says a clip applies, and before the
        // graphic's own hit test, which may walk up its ancestors.
        if (state.clipped && !state.clip.Contains(p)) return;
        if (!g.Raycast(p, state.camera)) return;
        RaycastResult r;
        r.gameObject = Ref<GameObject>(g.gameObject());
        r.graphic = Ref<Graphic>(&g);
        r.screenPosition = p;
        r.depth = depth;
        r.sortingOrder = state.canvas ? state.canvas->sortingOrder() : 0;
        r.camera = state.camera;
        results.push_back(r);
    });
    // The walk runs in drawing order, back to front. Reversing puts the front hit first, which
    // FrontHit relies on when it takes the first element.
    std::reverse(results.begin(), results.end());
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screenPoint) const {
    PointerEventData data;
    data.position = screenPoint;
    std::vector<RaycastResult> results;
    RaycastAll(data, results);
    return results;
}

// Answers from the hit stored by the last ProcessPointer and makes no new cast, so the answer is
// as old as that pointer's last processed frame. An id without an entry, such as a finger already
// dropped, gives false.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = m_pointers.find(pointerId);
    if (it == m_pointers.end()) return false;
    return it->second.pointerCurrentRaycast.isValid();
}

PointerEventData& EventSystem::Pointer(int id) {
    // The entry is created at first use and given its id. Map references stay valid when other
    // entries are added, so callers may hold the returned reference while more pointers appear.
    auto [it, fresh] = m_pointers.try_emplace(id);
    if (fresh) it->second.pointerId = id;
    return it->second;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    if (object == m_selected.Get()) return;
    BaseEventData data;
    // The old object is told while m_selected still names it; the new one is told after the
    // switch. Selecting the object already selected returns above, so neither handler runs again.
    if (GameObject* old = m_selected.Get()) ExecuteEvents::Execute<IDeselectHandler>(old, data);
    m_selected = Ref<GameObject>(object);
    if (object) ExecuteEvents::Execute<ISelectHandler>(object, data);
}

bool EventSystem::SendClick(GameObject* target) {
    if (!target) return false;
    // A fresh event is used instead of an entry of m_pointers, so a sent click leaves real
    // pointers' presses, drags and click counts as they were.
    PointerEventData data;
    if (const RectTransform* rt = target->rectTransform()) {
        const Canvas* canvas = target->GetComponentInParent<Canvas>();
        const Camera* cam = canvas ? canvas->eventCamera() : nullptr;
        // The rect's centre goes from local to world to screen space, through the event camera of
        // the canvas above, or a null camera when there is no canvas.
        data.position = RectLayout::WorldToScreenPoint(cam, rt->TransformPoint(rt->rect().center()));
    }
    data.pressPosition = data.position;
    data.pointerPress = Ref<GameObject>(target);
    data.rawPointerPress = Ref<GameObject>(target);
    data.eligibleForClick = true;
    data.clickCount = 1;
    return ExecuteEvents::Execute<IPointerClickHandler>(target, data);
}

void EventSystem::OnFrame(FramePhase) {
    // Mouse, unless screen touches are driving (their synthetic mouse is not a second finger).
    if (Input::mousePresent() && Input::screenTouches().empty()) {
        PointerEventData& mouse = Pointer(-1);
        ProcessPointer(mouse, Input::mousePosition(), Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0));
        if (Input::mouseScrollDelta() != Vec2{}) {
            if (GameObject* over = mouse.pointerCurrentRaycast.object()) {
                // The wheel amount goes into a copy, because delta in the stored entry means
                // pointer movement and must keep that meaning.
                PointerEventData scroll = mouse;
                scroll.delta = Input::mouseScrollDelta();
                ExecuteEvents::ExecuteHierarchy<IScrollHandler>(over, scroll);
            }
        }
    }
    std::vector<int> live;
    for (const Touch& t : Input::screenTouches()) {
        live.push_back(t.fingerId);
        PointerEventData& data = Pointer(t.fingerId);
        const bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        ProcessPointer(data, t.position, t.phase == TouchPhase::Began, released);
    }
    // Fingers that have left: their state goes.
    for (auto it = m_pointers.begin(); it != m_pointers.end();) {
        // Negative ids are spared, so the mouse keeps its state between frames. A finger reported
        // as Ended is still in the live list that frame, so its release has run before its entry
        // is erased.
        if (it->first >= 0 && std::find(live.begin(), live.end(), it->first) == live.end()) it = m_pointers.erase(it);
        else ++it;
    }
    // Submit: Return or keypad Enter on the selected object.
    if (GameObject* selected = m_selected.Get(); selected && (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter))) {
        BaseEventData data;
        ExecuteEvents::Execute<ISubmitHandler>(selected, data);
    }
}

void EventSystem::ProcessPointer(PointerEventData& data, Vec2 position, bool pressed, bool released) {
    // Must be taken before the position is overwritten on a later line.
    data.delta = position - data.position;
    // The first mouse sample has no earlier position to compare with: appearing at (400, 300)
    // would otherwise count as a move of that size from the default position.
    if (!m_mouseSeen && data.pointerId == -1) {
        data.delta = {};
        m_mouseSeen = true;
    }
    data.position = position;
    data.Reset();
    data.pointerCurrentRaycast = FrontHit(data);
    data.pointerCurrentRaycast.screenPosition = position;
    if (pressed) ProcessPress(data);
    // Press runs before release, so a tap that begins and ends within one frame still finds its
    // pressed object and can click.
    if (released) ProcessRelease(data);
    ProcessEnter(data, data.pointerCurrentRaycast.object());
    // On a release frame ProcessRelease has already ended the drag and cleared pointerDrag, so
    // there is nothing left to move.
    if (!released) ProcessDrag(data);
}

RaycastResult EventSystem::FrontHit(const PointerEventData& data) {
    // What a cast hits changes only with where the UI catches touches (each such change moves
    // the touch count on, a graphic's raycastTarget and an image's hit filter included) or
    // with the screen's size.
    const std::uint64_t changes = PictureChanges::TouchCount();
    const Vec2i screen{Screen::width(), Screen::height()};
    // One cached cast serves all pointers. Two fingers at different points replace each other's
    // entry and so cast again each time; the gain is for a single resting pointer. The valid flag
    // keeps the initial empty entry from matching.
    const bool same = m_lastCast.valid && m_lastCast.position == data.position && m_lastCast.changes == changes &&
                      m_lastCast.screen == screen;
#ifdef NDEBUG
    if (same) return m_lastCast.front;
#endif
    std::vector<RaycastResult> hits;
    RaycastAll(data, hits);
    RaycastResult front = hits.empty() ? RaycastResult{} : hits.front();
#ifndef NDEBUG
    // Debug builds cast anyway: a different answer is a change to the UI that slipped past
    // the count, and a pointer resting on it would never see it.
    if (same && (front.object() != m_lastCast.front.object() || front.graphic.Get() != m_lastCast.front.graphic.Get())) {
        Log::Error("EventSystem: what the pointer is over changed, but no change to the UI was noted");
        std::abort();
    }
#endif
    // Stored for a miss as well, so a pointer resting over nothing is also answered from the
    // cache.
    m_lastCast = {true, data.position, screen, changes, front};
    return front;
}

void EventSystem::ProcessPress(PointerEventData& data) {
    GameObject* over = data.pointerCurrentRaycast.object();
    data.eligibleForClick = true;
    // A new finger's entry has no earlier position either, so the delta computed in ProcessPointer
    // is dropped for the press.
    data.delta = {};
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    data.pressEventCamera = data.pointerCurrentRaycast.camera;

    // Selection follows the press: the nearest selectable, or none.
    SetSelectedGameObject(ExecuteEvents::GetEventHandler<ISelectHandler>(over));

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, data);
    // When nothing takes the pointer-down, the nearest click handler becomes the pressed object,
    // so that an object which handles clicks alone can still be matched at release.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    const float now = Time::unscaledTime();
    // Each press is timed against the one before it, not against the first of the series. Presses
    // on one object at 1.00, 1.25 and 1.50 seconds count 1, 2 and 3; a gap of 0.3 seconds or
    // another object starts again at 1.
    if (pressed && pressed == data.lastPress.Get() && now - data.clickTime < 0.3f) ++data.clickCount;
    else data.clickCount = 1;
    data.clickTime = now;
    data.pointerPress = Ref<GameObject>(pressed);
    data.rawPointerPress = Ref<GameObject>(over);
    data.lastPress = Ref<GameObject>(pressed);
    data.pointerDrag = Ref<GameObject>(ExecuteEvents::GetEventHandler<IDragHandler>(over));
    // Sent at press time, before it is known whether the pointer will move, and after
    // useDragThreshold is set, which ProcessDrag reads later.
    if (GameObject* drag = data.pointerDrag.Get()) ExecuteEvents::Execute<IInitializePotentialDragHandler>(drag, data);
}

void EventSystem::ProcessRelease(PointerEventData& data) {
    GameObject* over = data.pointerCurrentRaycast.object();
    // Pointer-up goes to the object that was pressed, even if the pointer has since moved off it.
    if (GameObject* pressed = data.pointerPress.Get()) ExecuteEvents::Execute<IPointerUpHandler>(pressed, data);
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    GameObject* pressed = data.pointerPress.Get();
    // A click needs the handler under the release point to be the pressed object: press A, slide
    // to B, release, and A gets its up but no click. Dragging the pressed object itself leaves it
    // eligible, so releasing over it clicks and the drop branch is not reached.
    if (pressed && pressed == clickHandler && data.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(pressed, data);
    } else if (data.pointerDrag.Get() && data.dragging) {
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, data);
    }
    data.eligibleForClick = false;
    data.pointerPress.Reset();
    data.rawPointerPress.Reset();
    // The end of the drag comes after the drop, while dragging and pointerDrag are still set; they
    // are cleared just after. lastPress and clickTime are kept for counting repeated clicks.
    if (GameObject* drag = data.pointerDrag.Get(); drag && data.dragging) ExecuteEvents::Execute<IEndDragHandler>(drag, data);
    data.dragging = false;
    data.pointerDrag.Reset();
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    GameObject* drag = data.pointerDrag.Get();
    if (!drag || !data.IsPointerMoving()) return;
    if (!data.dragging) {
        const Vec2 d = data.pressPosition - data.position;
        const float t = static_cast<float>(m_dragThreshold);
        // Distance is measured from the press point, so slow movement adds up over frames. Both
        // sides are squared to avoid a root: with a threshold of 10, an offset of (6, 8) gives 36
        // + 64 = 100 and starts the drag.
        if (!data.useDragThreshold || d.x * d.x + d.y * d.y >= t * t) {
            ExecuteEvents::Execute<IBeginDragHandler>(drag, data);
            data.dragging = true;
        }
    }
    if (!data.dragging) return;
    if (GameObject* pressed = data.pointerPress.Get(); pressed && pressed != data.pointerDrag.Get()) {
        // The drag wins: the pressed button is released without a click.
        ExecuteEvents::Execute<IPointerUpHandler>(pressed, data);
        data.eligibleForClick = false;
        data.pointerPress.Reset();
        data.rawPointerPress.Reset();
    }
    // Read again because begin and up handlers may have run since the first read. The frame that
    // begins a drag also sends its first drag event here.
    if (GameObject* d = data.pointerDrag.Get()) ExecuteEvents::Execute<IDragHandler>(d, data);
}

void EventSystem::ProcessEnter(PointerEventData& data, GameObject* over) {
    GameObject* old = data.pointerEnter.Get();
    if (old == over) return;
    // Exit is sent while pointerEnter still names the old object, and enter after it names the new
    // one. Both go to the hit object itself, not up its ancestors.
    if (old) ExecuteEvents::Execute<IPointerExitHandler>(old, data);
    data.pointerEnter = Ref<GameObject>(over);
    if (over) ExecuteEvents::Execute<IPointerEnterHandler>(over, data);
}

}  // namespace engine
