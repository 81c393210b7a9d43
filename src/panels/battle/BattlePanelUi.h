// Small shared steps of the battle screens: null-safe labels, visibility and pictures over
// template refs, button binding, typed opening arguments, sounds, and the 4×4 board preview.
#pragma once

#include <any>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>

#include "data/BoardGrid.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/panels/BaseUI.h"

namespace BattlePanelUi {

constexpr const char* kButtonSound = "button";
constexpr const char* kPopupSound = "弹出框开-正常";

void PlaySound(const char* name);

void SetText(engine::Text* text, const std::string& value);
inline void SetText(const engine::Ref<engine::Text>& text, const std::string& value) { SetText(text.Get(), value); }
// The label on the object (templates often name the object, not its label).
engine::Text* LabelOf(engine::GameObject* object);
inline engine::Text* LabelOf(const engine::Ref<engine::GameObject>& object) { return LabelOf(object.Get()); }
inline void SetLabel(const engine::Ref<engine::GameObject>& object, const std::string& value) {
    SetText(LabelOf(object), value);
}

void SetActive(engine::GameObject* object, bool active);
inline void SetActive(const engine::Ref<engine::GameObject>& object, bool active) { SetActive(object.Get(), active); }
template <class T>
void SetActive(const engine::Ref<T>& component, bool active) {
    if (T* c = component.Get()) SetActive(c->gameObject(), active);
}

// The picture at a resource path through the resource manager; a path without a picture
// leaves the image without a sprite.
void SetSprite(engine::Image* image, std::string_view path);
inline void SetSprite(const engine::Ref<engine::Image>& image, std::string_view path) { SetSprite(image.Get(), path); }

// A button of a pair of two stands in the middle of its row when its partner is hidden (a
// lone button at one side reads as if the other were missing). `pairedX` is its place beside
// the partner.
void PlaceInRow(engine::GameObject* button, bool alone, float pairedX);

// Lays the object's rect and its children out at once.
void RebuildLayout(engine::GameObject* object);

template <class T>
void BindClick(const engine::Ref<engine::Button>& button, T* owner, void (T::*method)()) {
    if (engine::Button* b = button.Get()) b->onClick.AddListener(owner, method);
}
template <class T>
void BindClick(const engine::Ref<engine::GameObject>& object, T* owner, void (T::*method)()) {
    if (engine::GameObject* o = object.Get())
        if (auto* b = o->GetComponent<engine::Button>()) b->onClick.AddListener(owner, method);
}

// owner->method() while the owner lives: for callbacks that can outlive a panel (advert
// rewards, delayed calls).
template <class T>
std::function<void()> WhileAlive(T* owner, void (T::*method)()) {
    return [ref = engine::Ref<T>(owner), method] {
        if (T* o = ref.Get()) (o->*method)();
    };
}

// The advert pattern of the battle screens: the reward runs once a rewarded video has been
// watched to its reward, or at once when an advert ticket is spent.
void ShowAdvert(std::function<void()> reward);

// Element i of a panel's opening arguments as T. A missing or mistyped element is the
// opener's fault and fails the opening (the panel manager logs it).
template <class T>
T ArgAt(const UIArgs& args, std::size_t i, const char* panel) {
    if (i >= args.size()) throw std::invalid_argument(std::string(panel) + ": opening argument " + std::to_string(i) + " missing");
    if (const T* value = std::any_cast<T>(&args[i])) return *value;
    throw std::invalid_argument(std::string(panel) + ": opening argument " + std::to_string(i) + " is not a " +
                                typeid(T).name());
}

// The preview of a board (cells below 1 are empty) on a node whose first 16 children are its
// cells, row by row: an empty cell's child is hidden, any other gets the picture of its Zorbit level. Cells with a
// Zorbit keep the visibility the template gives them.
void ShowBoard(engine::GameObject* cells, const BoardGrid& board);

// The saved best line-up ("Endless_towerArray_BestSave"); a missing or unreadable one shows
// as an empty board (logged).
BoardGrid LoadSavedLineup();

// The mining boss of the running fight (its stored cell) and its reward kinds: "Gold" →
// `gold` = "X" + the amount in short form, "Population" → `population` and "Rap" → `taps` =
// "X" + the amount as stored; other kinds are skipped, a kind met twice writes again. With no
// boss at the stored cell, or no table row of its type, the labels keep their texts.
void ShowMiningRewards(engine::Text* gold, engine::Text* population, engine::Text* taps);

}  // namespace BattlePanelUi
