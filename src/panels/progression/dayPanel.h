// dayPanel: the seven-day sign-in dialog. Each sign-in day offers a normal claim and an
// advert claim that adds a second share ("两倍领取").
#pragma once

#include "core/EventManager.h"
#include "engine/object/Ref.h"
#include "ui/panels/BaseUI.h"

namespace engine {
class Button;
class ComponentDescriptor;
class GameObject;
}  // namespace engine
class everydayData;

// Sign-in days count claims, not calendar days: the day moves on only at the first check
// after the midnight that follows a claim. A day's count reaches 3 with both shares (the
// normal claim counts 1, the advert claim 2). Stored: "use_day_reward" ("isOK" once any
// claim was made) with the timer of that name (from a day's first claim to midnight),
// "nextDayIsOk" (1 from a new day until its normal claim), "adDayIsOk" (1 once the day's
// advert claim is made).
class dayPanel : public BaseUI {
public:
    static constexpr const char* kDoubleLabel = "两倍领取";

    engine::Ref<engine::Button> getBtn;
    engine::Ref<engine::Button> adBtn;  // its first child holds its label
    engine::Ref<engine::GameObject> getbtnOver;
    engine::Ref<engine::GameObject> abbtnOver;
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::GameObject> com;  // the seven day items, child k - 1 for day k
    int nowDay = 1;
    int nowLoop = 1;            // the cycle of nowDay
    bool normalTaken = false;   // nowDay's normal claim has been made

    // The check that starts a new sign-in day; true when the day's timer has run out. The
    // fight page runs the same check (without the older settings' key).
    static bool DayAdvanceCheck();

    void OnUIOpen(UICallback callback, UIArgs args) override;
    void touchGetBtn();
    void touchAbBtn();
    void touchCloseBtn();
    void UpBtnData() {}
    // The advert's reward: the advert share, and the normal share too when the day's normal
    // claim was not made yet. It pays the day the dialog shows: a midnight that passed while
    // the dialog stayed open neither pays that day's normal share again nor takes the claims
    // of the day that began.
    void OnSignAdReward();
    void Close(bool flag) override;

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void OnUICreate() override;
    void OnDestroy() override;

private:
    everydayData* CurrentItem() const;
    // The advert share of a day that ended while the dialog was open; then the dialog shows
    // the day that began.
    void PayEndedDay();
    void SetAdLabel(const std::string& text);
    // The claim that starts the day's timer: UI_DayGetOver, the timer to midnight, the mark.
    static void StartDayTimer();

    Core::Events::ScopedConnection m_onDayGetOK;
};
