// Small shared steps of the screens (the progression screens had them first; the workshop and
// quest screens use them too): null-safe text, visibility and picture setters over template
// refs, children by index, immediate layout, button binding, and the seconds left in the
// clock's day.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"

class DateTime;
class BigInteger;

namespace engine {
class Image;
class Sprite;
class Text;
class Toggle;
}  // namespace engine

namespace ProgressionUi {

constexpr const char* kButtonSound = "button";
constexpr const char* kPopupSound = "弹出框开-正常";
constexpr const char* kRewardSound = "获取奖励&金币点击";

void SetText(engine::Text* text, std::string value);
// Templates, so that the handle is resolved where its type is complete.
template <class T>
    requires std::is_same_v<T, engine::Text>
void SetText(const engine::Ref<T>& text, std::string value) {
    SetText(text.Get(), std::move(value));
}

void SetActive(engine::GameObject* object, bool active);
inline void SetActive(const engine::Ref<engine::GameObject>& object, bool active) { SetActive(object.Get(), active); }
template <class T>
void SetActive(const engine::Ref<T>& component, bool active) {
    if (T* c = component.Get()) c->gameObject()->SetActive(active);
}

// Child `index` of the object; nullptr for a missing object or index.
engine::GameObject* ChildAt(engine::GameObject* object, std::size_t index);
// Walks child indices from the object ({0, 1}: child 1 of child 0).
engine::GameObject* ChildPath(engine::GameObject* object, std::initializer_list<std::size_t> indices);
engine::Text* TextAt(engine::GameObject* object, std::initializer_list<std::size_t> indices);

// Lays out the object's rect and its children at once (nothing for a null object).
void RebuildLayout(engine::GameObject* object);

// The picture at a resource path, through the resource manager (nullptr when missing).
std::shared_ptr<const engine::Sprite> LoadSprite(std::string_view path);
void SetSprite(engine::Image* image, std::string_view path);
template <class T>
    requires std::is_same_v<T, engine::Image>
void SetSprite(const engine::Ref<T>& image, std::string_view path) {
    SetSprite(image.Get(), path);
}

// Seconds from `now` to 00:00:00 of the next calendar day, whole seconds (fractions dropped):
// a moment of exactly midnight has the whole day, 86400, ahead of it.
int SecondsToNextMidnight(const DateTime& now);

// Owned Zorbits of a level (0 for a level the player data has no slot for).
int Population(int level);

// BigNumber.Format of a decimal text; a text that is not a number is shown as it stands.
std::string FormatAmount(std::string_view decimal);

template <class T>
void BindClick(const engine::Ref<engine::Button>& button, T* owner, void (T::*method)()) {
    if (engine::Button* b = button.Get()) b->onClick.AddListener(owner, method);
}

// The two sound switches a screen shows (either may be missing): each starts as the stored
// setting stands, then a flip stores the setting and takes effect at once (the music stops or
// plays, effects fall silent or sound).
void BindAudioSwitches(engine::Toggle* effects, engine::Toggle* music);

}  // namespace ProgressionUi
