// The hint boxes: filling, buttons and closing.
#include "ui/dialogs/HintBox.h"

#include <exception>

#include "core/BigInteger.h"
#include "core/BigNumber.h"
#include "core/TimerManager.h"
#include "data/PlayerData.h"
#include "engine/assets/Sprite.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/ResourceManager.h"
#include "ui/SoundManager.h"
#include "ui/TipsManager.h"

namespace {

constexpr const char* kButtonSound = "button";
constexpr const char* kPopupSound = "弹出框开-正常";
constexpr const char* kRewardSound = "获取奖励&金币点击";

// A label the template does not have is skipped, so the setters below may be called on a box that
// lacks it.
void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (auto* t = label.Get()) t->SetText(text);
}

// A callback that throws must not leave the box open for good.
void RunGuarded(const std::function<void()>& cb, const engine::Component& where) {
    // Calling an empty std::function throws bad_function_call, so without this test each button
    // that has no callback would log an exception.
    if (!cb) return;
    try {
        cb();
    } catch (const std::exception& e) {
        engine::Log::Exception(e, where.DebugName());
    } catch (...) {
        engine::Log::Exception("unknown exception", where.DebugName());
    }
}

// What every button of the boxes does: its sound, its callback (if any), then closing.
void ClickThenClose(BaseUI& box, const std::function<void()>& cb) {
    // The callback runs before Close, so it still finds the box open. Close is virtual: the call
    // reaches the box's own override, and in HintBox and HintBoxMin one click therefore plays the
    // button sound and then the popup sound.
    SoundManager::Instance().PlaySound(kButtonSound);
    RunGuarded(cb, box);
    box.Close(true);
}

// T is deduced from both the owner and the method, so both must name the same box class. A missing
// button is passed over and the others are still bound.
template <class T>
void Bind(const engine::Ref<engine::Button>& button, T* owner, void (T::*method)()) {
    if (auto* b = button.Get()) b->onClick.AddListener(owner, method);
}

// Counts go through BigInteger because they can be longer than a 64-bit integer holds. Text that
// does not parse comes back unchanged, so the label shows it as given.
std::string FormatCount(const std::string& count) {
    BigInteger value;
    if (!BigInteger::TryParse(count, value)) return count;
    return BigNumber::Format(value);
}

}  // namespace

// --- HintBox ---

void HintBox::Describe(engine::ComponentDescriptor& d) {
    d.Ref("titleText", &HintBox::titleText)
        .Ref("tipsText", &HintBox::tipsText)
        .Ref("tipsDText", &HintBox::tipsDText)
        .Ref("okBtnText", &HintBox::okBtnText)
        .Ref("abBtnText", &HintBox::abBtnText)
        .Ref("cancelBtnText", &HintBox::cancelBtnText)
        .Ref("okBtn", &HintBox::okBtn)
        .Ref("abBtn", &HintBox::abBtn)
        .Ref("cancelBtn", &HintBox::cancelBtn)
        .Ref("closeBtn", &HintBox::closeBtn);
}

// The listeners are bound once to the methods, not to the callbacks. Each method reads okCb,
// cancelCb or closeCb at the click, so a callback may be set or replaced after this has run.
void HintBox::OnUICreate() {
    Bind(okBtn, this, &HintBox::OnOKBtnClk);
    Bind(abBtn, this, &HintBox::OnOKBtnClk);
    Bind(cancelBtn, this, &HintBox::OnCancelBtnClk);
    Bind(closeBtn, this, &HintBox::OnCloseBtnClk);
}

// Opens with the button sound, where the Start of the other two boxes plays the popup sound.
void HintBox::Start() { SoundManager::Instance().PlaySound(kButtonSound); }

// The two labels carry one heading and have to be written together, or they would show different
// texts.
void HintBox::SetTipsText(const std::string& text) {
    SetLabel(tipsText, text);
    SetLabel(tipsDText, text);
}
void HintBox::SetTitleText(const std::string& text) { SetLabel(titleText, text); }
void HintBox::SetOkBtnText(const std::string& text) { SetLabel(okBtnText, text); }
void HintBox::SetAdBtnText(const std::string& text) { SetLabel(abBtnText, text); }
void HintBox::SetCancelBtnText(const std::string& text) { SetLabel(cancelBtnText, text); }

// Switches the button's whole game object on or off, so a hidden close button also takes no
// clicks.
void HintBox::setCloseBtntActive(bool active) {
    if (auto* b = closeBtn.Get()) b->gameObject()->SetActive(active);
}

void HintBox::OnOKBtnClk() { ClickThenClose(*this, okCb); }

void HintBox::OnCancelBtnClk() { ClickThenClose(*this, cancelCb); }

void HintBox::OnCloseBtnClk() { ClickThenClose(*this, closeCb); }

// The sound sits here rather than in the click handlers, so closing the box from other code is
// heard as well.
void HintBox::Close(bool flag) {
    SoundManager::Instance().PlaySound(kPopupSound);
    BaseUI::Close(flag);
}

// --- HintBoxMin ---

void HintBoxMin::Describe(engine::ComponentDescriptor& d) {
    d.Ref("okBtnText", &HintBoxMin::okBtnText)
        .Ref("cancelBtnText", &HintBoxMin::cancelBtnText)
        .Ref("tipsText", &HintBoxMin::tipsText)
        .Ref("okBtn", &HintBoxMin::okBtn)
        .Ref("cancelBtn", &HintBoxMin::cancelBtn);
}

void HintBoxMin::OnUICreate() {
    Bind(okBtn, this, &HintBoxMin::OnOKBtnClk);
    Bind(cancelBtn, this, &HintBoxMin::OnCancelBtnClk);
}

void HintBoxMin::Start() { SoundManager::Instance().PlaySound(kPopupSound); }

void HintBoxMin::SetTipsText(const std::string& text) { SetLabel(tipsText, text); }
void HintBoxMin::SetOkBtnText(const std::string& text) { SetLabel(okBtnText, text); }
void HintBoxMin::SetCancelBtnText(const std::string& text) { SetLabel(cancelBtnText, text); }

void HintBoxMin::OnOKBtnClk() { ClickThenClose(*this, okCb); }

void HintBoxMin::OnCancelBtnClk() { ClickThenClose(*this, cancelCb); }

void HintBoxMin::Close(bool flag) {
    SoundManager::Instance().PlaySound(kPopupSound);
    BaseUI::Close(flag);
}

// --- GetGoodsHintBox ---

void GetGoodsHintBox::Describe(engine::ComponentDescriptor& d) {
    d.Ref("tu1", &GetGoodsHintBox::tu1)
        .Ref("tu1_name", &GetGoodsHintBox::tu1_name)
        .Ref("tu1_cnt", &GetGoodsHintBox::tu1_cnt)
        .Ref("tu2", &GetGoodsHintBox::tu2)
        .Ref("tu2_name", &GetGoodsHintBox::tu2_name)
        .Ref("tu2_cnt", &GetGoodsHintBox::tu2_cnt)
        .Ref("closeBtn", &GetGoodsHintBox::closeBtn);
}

// This box does not override Close. The closing sounds and the tips come from OnCloseBtnClk alone,
// and code that calls Close directly gets neither.
void GetGoodsHintBox::OnUICreate() { Bind(closeBtn, this, &GetGoodsHintBox::OnCloseBtnClk); }

void GetGoodsHintBox::Start() { SoundManager::Instance().PlaySound(kPopupSound); }

int GetGoodsHintBox::ZorbitLevelOf(const std::string& kind) {
    // Compares the whole string, so "pop3" gives 3 while "pop03", "pop3x" and "pop17" give 0.
    // Callers use 0 as "not a Zorbit", which is why no level may be 0.
    for (int n = 1; n <= 16; ++n)
        if (n != 10 && kind == "pop" + std::to_string(n)) return n;
    return 0;
}

void GetGoodsHintBox::setData(std::vector<std::string> kinds, std::vector<std::string> counts) {
    // Both lists are kept in the box because OnCloseBtnClk reads them again to word the tips.
    _type = std::move(kinds);
    _cnt = std::move(counts);
    // The second icon's parent is switched on as well as off, so a box filled first with one good
    // and later with two shows its second slot again.
    if (engine::Image* second = tu2.Get())
        if (engine::GameObject* slot = second->gameObject()->parent()) slot->SetActive(_type.size() != 1);
    for (std::size_t i = 0; i < _type.size(); ++i) {
        // Index 0 fills the first slot and any later index the second, so callers pass at most two
        // kinds; a third would overwrite the second.
        const bool first = i == 0;
        const auto& icon = first ? tu1 : tu2;
        const auto& name = first ? tu1_name : tu2_name;
        const auto& cnt = first ? tu1_cnt : tu2_cnt;
        // The lists may differ in length: a kind without a count shows "0", and surplus counts are
        // ignored.
        const std::string count = i < _cnt.size() ? _cnt[i] : "0";
        if (_type[i] == "gold") {
            SetLabel(cnt, FormatCount(count));
            SetLabel(name, "金币");
        } else if (const int level = ZorbitLevelOf(_type[i])) {
            SetLabel(cnt, FormatCount(count));
            SetLabel(name, PlayerData::GetZorbitName(level).value_or(""));
            // The sprite names carry the level as two digits: level 3 loads "image/tower/03" and
            // level 12 loads "image/tower/12".
            const std::string path = (level <= 9 ? "image/tower/0" : "image/tower/") + std::to_string(level);
            if (auto* image = icon.Get()) image->SetSprite(ResourceManager::Instance().Load<engine::Sprite>(path));
        }
    }
}

void GetGoodsHintBox::OnCloseBtnClk() {
    SoundManager::Instance().PlaySound(kRewardSound);
    SoundManager::Instance().PlaySound(kPopupSound);
    float delay = 0.0f;
    // The delay grows in the loop header, so a kind skipped by continue still uses up its 300 ms.
    // With gold, an unknown kind and "pop3", the tips come at 0 and 600 ms.
    for (std::size_t i = 0; i < _type.size(); ++i, delay += 300.0f) {
        const std::string count = i < _cnt.size() ? _cnt[i] : "0";
        // The timer's callback captures this text by value, since by the time it runs both this
        // local and the box may be gone.
        std::string tip;
        if (_type[i] == "gold") tip = "获得" + FormatCount(count) + "金币";
        else if (const int level = ZorbitLevelOf(_type[i]))
            tip = "获得" + count + "位" + PlayerData::GetZorbitName(level).value_or("");
        else continue;
        // The timer manager's own call: the tips come after the box is gone.
        TimerManager::Instance().DelayExecByMs(delay, [tip](TimerArgs&) { TipsManager::Instance().ShowRewardTip(tip); });
    }
    // Closing comes last because the loop above still reads the box's own lists.
    Close(true);
}
