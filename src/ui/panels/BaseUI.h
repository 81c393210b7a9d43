// BaseUI: the component on the root of every panel (screen or dialog opened by name through
// the UIManager).
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/TimerManager.h"
#include "engine/object/Component.h"

// What an opener hands a panel: a callback without arguments (may be empty) and an array of
// values whose meaning is the panel's own affair.
using UICallback = std::function<void()>;
using UIArgs = std::vector<std::any>;

// Duties of a panel class:
//   OnUICreate   once, when the panel's object is built from its template (before it is
//                named, placed under its layer or opened);
//   OnUIOpen     each time the panel is opened by name, the first time included;
//   Close        closes the panel: its object is destroyed at the end of the frame and its
//                own delayed calls are cancelled. Overrides call BaseUI::Close(flag) too.
// Timed work that must stop with the panel goes through DelayExecByMs / DelayExecByFrame;
// work that must outlive it is scheduled on the TimerManager directly.
//
//   class HintBox : public BaseUI {
//   public:
//       void Close(bool flag) override { SoundManager::Instance().PlaySound("弹出框开-正常"); BaseUI::Close(flag); }
//   protected:
//       void OnUIOpen(UICallback cb, UIArgs args) override;
//   };
//   // registered by name in its layer's RegisterAll: RegisterComponent<HintBox>("HintBox")
class BaseUI : public engine::Component {
public:
    virtual void Close(bool flag);
    // Called by the UIManager at every opening.
    virtual void OnUIOpen(UICallback callback, UIArgs args) {}

    // Scheduled on the TimerManager and remembered, so that Close cancels what has not run.
    // Warning: the callback may still find the panel's object gone; hold a Ref, not `this`.
    std::uint32_t DelayExecByMs(float ms, TimerCallback callback, TimerArgs args = {});
    std::uint32_t DelayExecByFrame(std::int32_t frames, TimerCallback callback, TimerArgs args = {});
    // Cancels one of this panel's own calls; an id it did not schedule is ignored.
    void CancelDelayExec(std::uint32_t id);
    // Cancels every call this panel scheduled (ids already run are harmless) and forgets them.
    void CleanAllDelayExec();

    // Ids scheduled and not cancelled (an id stays after its call has run).
    const std::vector<std::uint32_t>& delayIds() const { return m_delayIds; }

protected:
    // Runs once, when the panel's object is built (from the creation hook).
    virtual void OnUICreate() {}
    // The creation hook: calls OnUICreate. A panel class that overrides it calls the base.
    void Awake() override;

private:
    std::vector<std::uint32_t> m_delayIds;
};
