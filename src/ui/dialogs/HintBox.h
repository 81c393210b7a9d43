// The hint boxes: small modal panels any screen can raise. HintBox (a heading, a message,
// an OK or advert button, a cancel button and an optional close button), HintBoxMin (a
// message with OK and cancel) and GetGoodsHintBox (up to two received goods).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "ui/CommonMethodHints.h"
#include "ui/panels/BaseUI.h"

namespace engine {
class Button;
class ComponentDescriptor;
class GameObject;
class Image;
class Text;
}

// Raised through CommonMethod::ShowHintBox / ShowHintBoxAlt. Each button plays "button",
// runs its callback (if any) and then closes the box, so a callback that raises a new
// HintBox fills this very box, which then closes: that request is not shown.
class HintBox : public BaseUI {
public:
    using Callback = std::function<void()>;

    engine::Ref<engine::Text> titleText;  // the message
    engine::Ref<engine::Text> tipsText;   // the heading, twice
    engine::Ref<engine::Text> tipsDText;
    engine::Ref<engine::Text> okBtnText;
    engine::Ref<engine::Text> abBtnText;
    engine::Ref<engine::Text> cancelBtnText;
    engine::Ref<engine::Button> okBtn;
    engine::Ref<engine::Button> abBtn;
    engine::Ref<engine::Button> cancelBtn;
    engine::Ref<engine::Button> closeBtn;
    Callback okCb;
    Callback cancelCb;
    Callback closeCb;

    void SetTipsText(const std::string& text);
    void SetTitleText(const std::string& text);
    void SetOkBtnText(const std::string& text);
    void SetAdBtnText(const std::string& text);
    void SetCancelBtnText(const std::string& text);
    void setCloseBtntActive(bool active);
    void SetOkCb(Callback cb) { okCb = std::move(cb); }
    void SetCancelCb(Callback cb) { cancelCb = std::move(cb); }
    void SetCloseCb(Callback cb) { closeCb = std::move(cb); }

    // The OK and the advert button both run this.
    void OnOKBtnClk();
    void OnCancelBtnClk();
    void OnCloseBtnClk();
    // Plays "弹出框开-正常", then closes.
    void Close(bool flag) override;

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void OnUICreate() override;
    void Start() override;
};

class HintBoxMin : public BaseUI {
public:
    using Callback = std::function<void()>;

    engine::Ref<engine::Text> okBtnText;
    engine::Ref<engine::Text> cancelBtnText;
    engine::Ref<engine::Text> tipsText;
    engine::Ref<engine::Button> okBtn;
    engine::Ref<engine::Button> cancelBtn;
    Callback okCb;
    Callback cancelCb;

    void SetTipsText(const std::string& text);
    void SetOkBtnText(const std::string& text);
    void SetCancelBtnText(const std::string& text);
    void SetOkCb(Callback cb) { okCb = std::move(cb); }
    void SetCancelCb(Callback cb) { cancelCb = std::move(cb); }
    void OnOKBtnClk();
    void OnCancelBtnClk();
    void Close(bool flag) override;

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void OnUICreate() override;
    void Start() override;
};

// Shows up to two goods: "gold", or "pop" followed by a Zorbit level (1 to 9 and 11 to 16),
// with their counts as decimal text (which may exceed 64 bits). Closing announces each good
// with a floating tip, 300 ms apart, scheduled on the timer manager so that the tips still
// come after the box is gone.
class GetGoodsHintBox : public BaseUI {
public:
    engine::Ref<engine::Image> tu1;
    engine::Ref<engine::Text> tu1_name;
    engine::Ref<engine::Text> tu1_cnt;
    engine::Ref<engine::Image> tu2;
    engine::Ref<engine::Text> tu2_name;
    engine::Ref<engine::Text> tu2_cnt;
    engine::Ref<engine::Button> closeBtn;
    std::vector<std::string> _type;
    std::vector<std::string> _cnt;

    void setData(std::vector<std::string> kinds, std::vector<std::string> counts);
    void OnCloseBtnClk();

    // The Zorbit level of a "pop" kind this box shows, or 0 ("pop10" is not among them).
    static int ZorbitLevelOf(const std::string& kind);

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void OnUICreate() override;
    void Start() override;
};
