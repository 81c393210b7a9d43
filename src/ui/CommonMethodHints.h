// CommonMethod's hint boxes: the shared dialogs of a heading, a message and up to three buttons.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace CommonMethod {

// Opens "HintBox" and fills it: the close button per `showClose`, the cancel text and
// callback, the close callback, the OK text and callback, the heading (its two heading
// labels) and the message; the OK button shows, the advert button hides. Callbacks may
// be empty.
void ShowHintBox(const std::string& okText, const std::string& cancelText, const std::string& heading,
                        std::function<void()> okCb, std::function<void()> cancelCb, const std::string& message,
                        bool showClose, std::function<void()> closeCb);
// The same with the advert button in place of the OK button, labelled with the first
// text; pressing it runs the OK callback.
void ShowHintBoxAlt(const std::string& adText, const std::string& cancelText, const std::string& heading,
                           std::function<void()> okCb, std::function<void()> cancelCb, const std::string& message,
                           bool showClose, std::function<void()> closeCb);
// Opens "HintBoxMin" with the message and its OK and cancel buttons.
void ShowHintBoxMin(const std::string& okText, const std::string& cancelText, const std::string& message,
                           std::function<void()> okCb, std::function<void()> cancelCb);
// Opens "GetGoodsHintBox" with up to two goods ("gold" or "pop<level>") and their counts.
void ShowGetGoodsHintBox(std::vector<std::string> kinds, std::vector<std::string> counts);

}  // namespace CommonMethod
