// TutorialPanel: resetting and setting up a step, the step messages of the template, and what
// a touch on the overlay does.
#include "tutorial/TutorialPanel.h"

#include <algorithm>
#include <vector>

#include "core/EventManager.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tutorial/TutorialManager.h"

using Core::Events::EventManager;
using Core::Events::EventType;

namespace {

// Runs the tutorial overlay through each step: it clears the old step, shows masks, button and
// pointers, picks the message and reacts to touches. A chain calls NextStepReset, then the set-up
// calls, then raises TutorialSmallStep, on which BigStep selects the chain's message group and
// SmallStep fills the message box from it. `clickType` carries the chosen touch handling from
// set-up to OnPointerDown. `m_messageLeft` is the countdown that Update uses to hide a message
// nobody has to tap away; pointing at something cancels it.
void Show(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

void TutorialPanel::Describe(engine::ComponentDescriptor& d) {
    d.Ref("arrow", &TutorialPanel::arrow)
        .Ref("msg", &TutorialPanel::msg)
        .Ref("btn", &TutorialPanel::btn)
        .Ref("rectMask", &TutorialPanel::rectMask)
        .Ref("mask", &TutorialPanel::mask)
        .Ref("highLightObjRoot", &TutorialPanel::highLightObjRoot)
        .Ref("finger", &TutorialPanel::finger)
        .Ref("arrowObj", &TutorialPanel::arrowObj)
        .Field("clickType", &TutorialPanel::clickType);
}

// The box is the parent of the `msg` text, not a template field of its own. Null without a text,
// so callers check it.
engine::GameObject* TutorialPanel::messageBox() const {
    engine::Text* text = msg.Get();
    return text ? text->gameObject()->parent() : nullptr;
}

// ------------------------------------------------------------------ creation

void TutorialPanel::OnUICreate() {
    if (engine::GameObject* box = messageBox()) {
        continueHint = engine::Ref(box->Find("continue"));
        if (const engine::RectTransform* rt = box->rectTransform()) {
            // Taken before KeepClearOfBattle can resize the box, so that SmallStep can put the
            // template size back. Without a box m_boxHeight stays 0, and SmallStep then leaves the
            // size alone.
            m_boxSize = rt->rect().size();
            m_boxHeight = m_boxSize.y;
        }
    }
    dialogRoot = engine::Ref(engine::GameObject::FindGlobal("Dialog"));
    if (engine::GameObject* root = dialogRoot.Get())
        if (engine::GameObject* cam = root->Find("UICamera")) uiCamera = cam->GetComponent<engine::Camera>();
    // Only logged: creation goes on, and uiCamera may be null afterwards.
    if (!dialogRoot.Get() || !uiCamera)
        engine::Log::Error("TutorialPanel: the scene has no \"Dialog\" with a \"UICamera\"");
    stepsRoot = engine::Ref(gameObject()->Find("steps"));
    circleMask = engine::Ref(gameObject()->GetComponent<Guide>());
    if (Guide* guide = circleMask.Get()) guide->uiCamera = uiCamera;
    if (UserGuidance* rect = rectMask.Get()) rect->uiCam = uiCamera;
    auto& bus = EventManager::Instance();
    // SmallStep reads the currentGroup that BigStep picks, so BigStep has to run first whenever
    // the chain has changed.
    m_subscriptions = Core::Events::Subscriptions{
        bus.Subscribe<EventType::TutorialSmallStep>(this, &TutorialPanel::BigStep),
        bus.Subscribe<EventType::TutorialSmallStep>(this, &TutorialPanel::SmallStep)};
}

// Picks the group even if no step has been raised yet. If one has, shownChain already matches and
// this does nothing.
void TutorialPanel::Start() { BigStep(); }

void TutorialPanel::Unsubscribe() { m_subscriptions.Clear(); }

// An overlay destroyed with its scene must not stay on the bus.
void TutorialPanel::OnDestroy() { Unsubscribe(); }

void TutorialPanel::Close(bool flag) {
    // First, so that an overlay on its way out no longer answers TutorialSmallStep.
    Unsubscribe();
    BaseUI::Close(flag);
}

// ------------------------------------------------------------------ step set-up

void TutorialPanel::NextStepReset() {
    // clickType is not part of the reset: it keeps the last step's value until a set-up call
    // changes it.
    gameObject()->SetAsLastSibling();
    if (engine::Image* m = mask.Get()) m->gameObject()->SetActive(false);
    if (Guide* guide = circleMask.Get()) guide->Hide();
    if (UserGuidance* rect = rectMask.Get()) rect->OnMaskRectHide();
    Show(arrow, false);
    if (engine::GameObject* box = messageBox()) box->SetActive(false);
    Show(btn, false);
    Show(finger, false);
    Show(continueHint, false);
    Show(arrowObj, false);
    // SetFingerBeside may have left the hand turned by 180 degrees.
    if (engine::GameObject* f = finger.Get()) f->transform().SetLocalRotation(0.0f);
    // A countdown left from the previous step would otherwise hide the new step's message early.
    m_messageLeft = 0.0f;
}

// With alpha 0, as chain 3 passes, the mask is invisible but still active, and active is all that
// TapAnywhereGoesOn asks of it.
void TutorialPanel::ShowMask(float r, float g, float b, float a) {
    if (engine::Image* m = mask.Get()) {
        m->gameObject()->SetActive(true);
        m->SetColor(engine::Color{r, g, b, a});
    }
    SetClickType(ClickType::fullScreen);
    Show(continueHint, true);
}

// Only fullScreen has side effects; the other types just change how OnPointerDown reads a touch.
// The hint shown here is provisional, since SmallStep decides it again.
void TutorialPanel::SetClickType(ClickType t) {
    clickType = t;
    if (t == ClickType::fullScreen) {
        Show(continueHint, true);
        m_messageLeft = 0.0f;  // a step completed after its message (a frame later) waits for the tap
    }
}

// Padding counts on both sides: a 100 x 40 target with px 10 and py 5 gives a 120 x 50 button, and
// that size is returned. Without a button or target it returns zeros and leaves the click type as
// it was.
std::array<float, 2> TutorialPanel::SetButton(engine::GameObject* target, float px, float py) {
    engine::GameObject* button = btn.Get();
    if (!button || !target) {
        engine::Log::Error("TutorialPanel.SetButton: no button or no target");
        return {0.0f, 0.0f};
    }
    button->SetActive(true);
    engine::Vec2 targetSize{0.0f, 0.0f};
    if (const engine::RectTransform* rt = target->rectTransform()) targetSize = rt->rect().size();
    const std::array<float, 2> size{targetSize.x + 2.0f * px, targetSize.y + 2.0f * py};
    if (engine::RectTransform* rt = button->rectTransform()) rt->SetSizeWithCurrentAnchors({size[0], size[1]});
    const ScreenPoint3 s = TutorialScreenPoint(*target, uiCamera);
    PlaceAt(button, s.x, s.y);
    // The last set-up call decides: chain 3 calls ShowMask and then this in its step 6, so there
    // only a tap on the button counts.
    clickType = ClickType::button;
    return size;
}

// Same as SetButton: the int is ignored and the arrow is not touched.
void TutorialPanel::FocusWithArrowAndButton(engine::GameObject* target, int, float px, float py) {
    SetButton(target, px, py);
}

// The path is relative to "Dialog". If nothing is found there, the error is logged and the step's
// set-up stays unchanged.
void TutorialPanel::FocusWithArrow(const std::string& path, int) {
    engine::GameObject* root = dialogRoot.Get();
    engine::GameObject* target = root ? root->Find(path) : nullptr;
    if (!target) {
        engine::Log::Error("Find: \"" + path + "\" not found (relative to \"Dialog\")");
        return;
    }
    SetButton(target, 0.0f, 0.0f);
}

// Puts an object's pivot at a screen point, in its parent's local units.
void TutorialPanel::PlaceAt(engine::GameObject* object, float x, float y) {
    if (!object) return;
    m_messageLeft = 0.0f;  // something is pointed at: the message stays with it
    object->SetActive(true);
    engine::GameObject* parent = object->parent();
    // Without a parent the screen point itself serves as the local position.
    engine::Vec2 local{x, y};
    if (parent) TutorialScreenToLocal(*parent, {x, y}, uiCamera, local);
    object->transform().SetLocalPosition(local);
}

namespace {
// Between a pointer's tip and the control's edge, so that the picture stays off the control.
constexpr float kPointerGap = 4.0f;
}  // namespace

void TutorialPanel::SetArrow(float x, float y, float) { PlaceAt(arrowObj.Get(), x, y); }

void TutorialPanel::SetArrowAbove(engine::GameObject* target) {
    if (!target) return;
    const engine::Rect r = TutorialScreenRect(*target, uiCamera);
    // Screen y grows upwards: a target at (100, 200) sized 80 x 40 puts the tip at (140, 244).
    SetArrow(r.x + r.width / 2.0f, r.y + r.height + kPointerGap, 0.0f);
}
void TutorialPanel::SetFinger(float x, float y, float) {
    // Undoes an earlier flip, so a caller that wants the hand turned must rotate it after this
    // call.
    if (engine::GameObject* f = finger.Get()) f->transform().SetLocalRotation(0.0f);
    PlaceAt(finger.Get(), x, y);
}

void TutorialPanel::SetFingerBeside(engine::GameObject* target) {
    engine::GameObject* f = finger.Get();
    if (!f || !target) return;
    // The finger's tip is its pivot.
    const engine::Rect r = TutorialScreenRect(*target, uiCamera);
    const float x = r.x + r.width / 2.0f;
    SetFinger(x, r.y - kPointerGap, 0.0f);
    // The finger is placed first and then measured, since its own size decides whether it fits.
    // With the target's bottom at 20 the tip sits at 16; a hand reaching 80 down from there would
    // end at -64, so it is flipped.
    if (TutorialScreenRect(*f, uiCamera).y >= 0.0f) return;
    // No room below (a bottom tab): the hand comes from above, pointing down.
    f->transform().SetLocalRotation(180.0f);
    // PlaceAt rather than SetFinger, which would turn the hand back.
    PlaceAt(f, x, r.y + r.height + kPointerGap);
}

// Changes the wording only; whether the box is visible and how long it stays are left alone, so a
// tap counter can call it repeatedly.
void TutorialPanel::SetMsg(const std::string& text) {
    if (engine::Text* t = msg.Get()) t->SetText(text);
}

// The click type stays as it was: after SetButton, taps that reach the overlay then count as
// misses.
void TutorialPanel::HideButton() { Show(btn, false); }

// ------------------------------------------------------------------ step messages

void TutorialPanel::BigStep() {
    const int c = TutorialManager::Instance().chain;
    // Runs at each TutorialSmallStep but acts only when the chain number changes. shownChain
    // starts at 0, so chain 0 selects nothing.
    if (c == shownChain) return;
    shownChain = c;
    const std::string name = "Step" + std::to_string(c);
    engine::GameObject* steps = stepsRoot.Get();
    if (!steps) return;
    for (std::size_t i = 0; i < steps->childCount(); ++i) {
        engine::GameObject* child = steps->GetChild(i);
        if (!child || child->IsDestroyed()) continue;
        if (child->name() == name) currentGroup = engine::Ref(child);
        // The chosen group is hidden too; SmallStep switches it on when it has a message to look
        // up.
        child->SetActive(false);
    }
}

void TutorialPanel::SmallStep() {
    engine::GameObject* group = currentGroup.Get();
    if (!group) return;
    group->SetActive(true);
    const std::string name = "step" + std::to_string(TutorialManager::Instance().GetStep());
    for (std::size_t i = 0; i < group->childCount(); ++i) {
        engine::GameObject* g = group->GetChild(i);
        if (!g || g->IsDestroyed()) continue;
        if (g->name() != name) {
            g->SetActive(false);
            continue;
        }
        g->SetActive(true);
        if (g->childCount() == 0) break;
        // The first child is a pattern: its text and position go to the shared message box, and it
        // is hidden itself.
        engine::GameObject* f = g->GetChild(0);
        if (showMsg) {
            engine::Text* source = f->GetComponent<engine::Text>();
            if (!source) break;
            if (engine::GameObject* box = messageBox()) {
                box->transform().SetLocalPosition(f->transform().localPosition());
                // KeepClearOfBattle may have squeezed the box for an earlier message.
                if (engine::RectTransform* rt = box->rectTransform(); rt && m_boxHeight > 0.0f) rt->SetSizeWithCurrentAnchors(m_boxSize);
                box->SetActive(true);
            }
            SetMsg(source->text());
        }
        f->SetActive(false);
        break;
    }
    // HideMsg silences one step only.
    showMsg = true;
    KeepClearOfBattle();
    // "Tap to continue" only where a tap anywhere goes on (a step that takes only its button
    // may have been set up over a full-screen mask).
    Show(continueHint, TapAnywhereGoesOn());
    engine::GameObject* box = messageBox();
    // A visible message with no mask, spotlight, button or pointer gets 3 seconds; otherwise 0
    // means it stays until something else hides it.
    m_messageLeft = box && box->activeSelf() && LightsNothing() ? kPassingMessageSeconds : 0.0f;
}

// The click type alone is not enough: it outlives NextStepReset, which hides the mask, so
// fullScreen can remain with nothing there to catch a tap.
bool TutorialPanel::TapAnywhereGoesOn() const {
    if (clickType != ClickType::fullScreen) return false;
    const engine::Image* m = mask.Get();
    if (m && m->gameObject()->activeInHierarchy()) return true;
    const Guide* guide = circleMask.Get();
    const engine::Image* circle = guide ? guide->back.Get() : nullptr;
    return circle && circle->gameObject()->activeInHierarchy() && circle->raycastTarget();
}

bool TutorialPanel::LightsNothing() const {
    auto shown = [](const engine::GameObject* o) { return o && o->activeSelf(); };
    const Guide* guide = circleMask.Get();
    const engine::Image* circle = guide ? guide->back.Get() : nullptr;
    const UserGuidance* rect = rectMask.Get();
    const engine::Image* m = mask.Get();
    return !shown(m ? m->gameObject() : nullptr) && !shown(circle ? circle->gameObject() : nullptr) &&
           !shown(rect ? rect->gameObject() : nullptr) && !shown(btn.Get()) && !shown(finger.Get()) && !shown(arrowObj.Get());
}

namespace {

// Strict comparisons: rectangles that merely share an edge do not meet. One from 0 to 10 and one
// starting at 10 fail on 10 < 10.
bool Meet(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

// Called for each step and again every frame while the box is up, because monsters and panels can
// appear under a message already shown. Once the box is clear, later frames stop at the overlap
// test.
void TutorialPanel::KeepClearOfBattle() {
    engine::GameObject* box = messageBox();
    if (!box || !box->activeInHierarchy()) return;
    engine::RectTransform* boxRect = box->rectTransform();
    engine::GameObject* battle = engine::GameObject::FindGlobal(kBattlePanelPath);
    if (!boxRect || !battle || !battle->activeInHierarchy()) return;
    // A dialog over the battle (the skill cards) is what the message speaks of then.
    if (const engine::GameObject* layer = gameObject()->parent())
        for (std::size_t i = 0; i < layer->childCount(); ++i)
            if (const engine::GameObject* other = layer->GetChild(i); other != gameObject() && other->activeSelf()) return;
    std::vector<engine::Rect> keep;
    auto add = [&](engine::GameObject* o) {
        if (o && o->activeInHierarchy() && o->rectTransform()) keep.push_back(TutorialScreenRect(*o, uiCamera));
    };
    add(battle->Find("BOSS形象/hpBar"));
    add(battle->Find("BOSS形象/hpBar/BossName"));
    add(battle->Find("BattleRoot/gridBg"));
    if (engine::GameObject* monsters = battle->Find("BattleRoot/MonsterRoot"))
        for (std::size_t i = 0; i < monsters->childCount(); ++i) add(monsters->GetChild(i)->Find("Image/pic"));
    // All rectangles are compared in screen pixels, as they belong to different parents.
    const engine::Rect message = TutorialScreenRect(*box, uiCamera);
    if (std::none_of(keep.begin(), keep.end(), [&](const engine::Rect& r) { return Meet(r, message); })) return;
    // The room between the highest of them and the top of what the screen shows (the notch
    // cut off); the box gives up height rather than cover them.
    float floor = 0.0f;
    for (const engine::Rect& r : keep) floor = std::max(floor, r.y + r.height);
    const engine::Rect safe = engine::Screen::safeArea();
    constexpr float kGap = 6.0f;
    // With the highest top at 1500 and the safe area ending at 1900, the room is 1900 - 1500 - 12
    // = 388 pixels. If none is left, the box stays where it is.
    const float room = safe.y + safe.height - floor - 2.0f * kGap;
    if (room <= 0.0f) return;
    const float scale = message.height / std::max(1.0f, boxRect->rect().height);  // screen pixels per unit
    // Starts from the template height, not the current one, so repeated squeezing does not add up.
    // At 2 pixels per unit a height of 150 wants 300 pixels; a room of 240 cuts that to 240, set
    // below as 120 units.
    const float height = std::min(m_boxHeight * scale, room);
    // Across the whole width: the bar it lies over does not peek out beside it.
    const float width = safe.width - 2.0f * kGap;
    boxRect->SetSizeWithCurrentAnchors({width / std::max(scale, 1e-3f), height / std::max(scale, 1e-3f)});
    // PlaceAt clears the countdown because it usually points at something. This is only a move,
    // and without restoring the value a passing message would stay for good.
    const float keepLeft = m_messageLeft;
    PlaceAt(box, safe.x + safe.width / 2.0f, floor + kGap + height / 2.0f);
    m_messageLeft = keepLeft;
}

void TutorialPanel::Update() {
    if (engine::GameObject* box = messageBox(); box && box->activeSelf()) KeepClearOfBattle();
    if (m_messageLeft > 0.0f) {
        // Real time: a battle paused or slowed down does not hold the message.
        m_messageLeft -= engine::Time::unscaledDeltaTime();
        if (m_messageLeft > 0.0f) return;
        m_messageLeft = 0.0f;
        if (engine::GameObject* box = messageBox()) box->SetActive(false);
    }
    // Reached only when no countdown is running, so a timed last message is shown in full before
    // the overlay goes.
    if (m_closeWhenSaid) TutorialManager::Instance().DestroyPanel();
}

// ------------------------------------------------------------------ touches

void TutorialPanel::OnPointerDown(engine::PointerEventData& e) {
    // Button and mask share the path below; none ignores the touch, and fullScreen needs no
    // target.
    if (clickType == ClickType::none) return;
    if (clickType == ClickType::fullScreen) {
        EventManager::Instance().Dispatch<EventType::OnClickNextStep>();
        missTapsLeft = kMissTaps;
        return;
    }
    // The sixth tap beside the target gives the player a way out of a stuck overlay; this
    // tap is still handled below.
    // The hit is taken first: dropping the overlay nulls every handle to its objects.
    engine::GameObject* hit = e.pointerCurrentRaycast.object();
    const bool onButton = hit && hit->name() == "btn";
    // Five misses take the count from 5 to 0, and the next tap finds it below 1, whether it hits
    // the button or not.
    if (missTapsLeft < 1) TutorialManager::Instance().DestroyPanel();
    if (onButton) {
        missTapsLeft = kMissTaps;
        engine::EventSystem* events = engine::EventSystem::current();
        if (!events) return;
        for (const engine::RaycastResult& r : events->RaycastAll(e.position)) {
            engine::GameObject* o = r.object();
            // Skips the button itself and everything with lower-case "mask" in its name, so a
            // control named that way can't be clicked through the overlay.
            if (!o || (hit && o == hit) || o->name().find("mask") != std::string::npos) continue;
            events->SendClick(o);
            // Only the first remaining object gets the click; others under the same point must not
            // react as well.
            break;
        }
    } else {
        --missTapsLeft;
    }
}
