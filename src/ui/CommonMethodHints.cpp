// CommonMethod's hint-box shortcuts: raise a HintBox, HintBoxMin or GetGoodsHintBox and fill it.

#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/CommonMethodHints.h"
#include "ui/UIManager.h"
#include "ui/dialogs/HintBox.h"

namespace {

// Yields null both when no object opens and when the opened object has no HintBox component, so
// FillHintBox needs only one test for the two failures.
HintBox* OpenHintBox() {
    engine::GameObject* box = UIManager::Instance().OpenUI("HintBox", nullptr, {});
    return box ? box->GetComponent<HintBox>() : nullptr;
}

// Each reference is resolved separately, so a missing button is skipped while the other is still
// switched. The game object is toggled, not just the button component, so its children go with it.
void ShowOnly(const engine::Ref<engine::Button>& shown, const engine::Ref<engine::Button>& hidden) {
    if (auto* b = shown.Get()) b->gameObject()->SetActive(true);
    if (auto* b = hidden.Get()) b->gameObject()->SetActive(false);
}

// The steps both boxes share, in the order the box is filled; `advert` labels the advert
// button with the first text and shows it in place of the OK button.
void FillHintBox(bool advert, const std::string& okText, const std::string& cancelText, const std::string& heading,
                 std::function<void()> okCb, std::function<void()> cancelCb, const std::string& message, bool showClose,
                 std::function<void()> closeCb) {
    HintBox* box = OpenHintBox();
    // Leaving here drops the callbacks without running them: a caller that waits for okCb,
    // cancelCb or closeCb gets no answer when the box does not open.
    if (!box) return;
    box->setCloseBtntActive(showClose);
    box->SetCancelBtnText(cancelText);
    box->SetCancelCb(std::move(cancelCb));
    box->SetCloseCb(std::move(closeCb));
    if (advert) box->SetAdBtnText(okText);
    else box->SetOkBtnText(okText);
    box->SetOkCb(std::move(okCb));
    // The heading goes to the tips setter and the message to the title setter, crosswise to what
    // the setter names suggest. Exchanging the two lines would swap the texts on screen.
    box->SetTipsText(heading);
    box->SetTitleText(message);
    // Both buttons are set on every fill, so the outcome does not depend on which one was visible
    // before.
    if (advert) ShowOnly(box->abBtn, box->okBtn);
    else ShowOnly(box->okBtn, box->abBtn);
}

}  // namespace

// The three leading texts share one type, as do okCb and cancelCb, so arguments passed in the
// wrong order still compile.
void CommonMethod::ShowHintBox(const std::string& okText, const std::string& cancelText, const std::string& heading,
                               std::function<void()> okCb, std::function<void()> cancelCb, const std::string& message,
                               bool showClose, std::function<void()> closeCb) {
    FillHintBox(false, okText, cancelText, heading, std::move(okCb), std::move(cancelCb), message, showClose,
                std::move(closeCb));
}

void CommonMethod::ShowHintBoxAlt(const std::string& adText, const std::string& cancelText, const std::string& heading,
                                  std::function<void()> okCb, std::function<void()> cancelCb, const std::string& message,
                                  bool showClose, std::function<void()> closeCb) {
    FillHintBox(true, adText, cancelText, heading, std::move(okCb), std::move(cancelCb), message, showClose,
                std::move(closeCb));
}

// This box has no heading, close button or advert choice, so it does not go through FillHintBox.
// Here the message goes to the tips setter, which in the larger box receives the heading.
void CommonMethod::ShowHintBoxMin(const std::string& okText, const std::string& cancelText, const std::string& message,
                                  std::function<void()> okCb, std::function<void()> cancelCb) {
    engine::GameObject* object = UIManager::Instance().OpenUI("HintBoxMin", nullptr, {});
    auto* box = object ? object->GetComponent<HintBoxMin>() : nullptr;
    if (!box) return;
    box->SetCancelBtnText(cancelText);
    box->SetOkCb(std::move(okCb));
    box->SetCancelCb(std::move(cancelCb));
    box->SetOkBtnText(okText);
    box->SetTipsText(message);
}

void CommonMethod::ShowGetGoodsHintBox(std::vector<std::string> kinds, std::vector<std::string> counts) {
    engine::GameObject* object = UIManager::Instance().OpenUI("GetGoodsHintBox", nullptr, {});
    // When the object or its component is missing, both lists are discarded and the caller is not
    // told.
    if (auto* box = object ? object->GetComponent<GetGoodsHintBox>() : nullptr) box->setData(std::move(kinds), std::move(counts));
}
