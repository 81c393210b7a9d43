// Swipes as the player makes them with the pointer, the name filter and the tap-through cover.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "core/EventManager.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "support/Require.h"
#include "ui/InputManager.h"
#include "ui/UIManager.h"
#include "ui/input/InputWidgets.h"

namespace {

using Core::Events::EventManager;
using Core::Events::EventType;

// A test's own template (never one at a shipped screen's path) built under the normal layer.
engine::GameObject* Build(const char* path) {
    auto tpl = engine::Resources::Load<engine::Template>(path);
    // Gives null when the template cannot be loaded, so callers assert on the result.
    return tpl ? engine::Instantiate(*tpl, engine::GameObject::FindGlobal(UIManager::kNormalRootPath)) : nullptr;
}

// Records each OnSomeKeyDown as a letter, so that a series of swipes reads as a string such as
// "dw".
class SwipeTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The key code is cast straight to char, which works because the codes for w, a, s and d
        // equal their letters. The lambda captures this, so the connection must not outlive the
        // fixture.
        connection = EventManager::Instance().AddListener(EventType::OnSomeKeyDown,
                                                          [this](engine::KeyCode key) { keys.push_back(static_cast<char>(key)); });
    }
    void Swipe(engine::Vec2 from, engine::Vec2 delta, int steps = 1) {
        // Drag only scripts the pointer; PlayInput then runs the script through the frames.
        input->Drag(from, from + delta, steps);
        PlayInput();
    }
    std::string Keys() const { return std::string(keys.begin(), keys.end()); }

    // A point clear of any UI, so a press here reaches the swipe code.
    static constexpr engine::Vec2 kBoard{375.0f, 600.0f};
    std::vector<char> keys;
    // Declared after keys and therefore destroyed before it: the listener is gone before the
    // vector it writes to.
    Core::Events::ScopedConnection connection;
};

TEST_F(SwipeTest, MoreThanTenPixelsMakeASwipe) {
    // The limit is exclusive: exactly 10 pixels is no swipe, 10.1 is.
    Swipe(kBoard, {10.0f, 0.0f});
    EXPECT_EQ(Keys(), "");
    Swipe(kBoard, {10.1f, 0.0f});
    EXPECT_EQ(Keys(), "d");
}

TEST_F(SwipeTest, TheLongerSideOfTheDragGivesTheDirection) {
    // Equal sides count as vertical, so (12, 12) gives w and (12, -12) gives s, while 15 against
    // 14.9 is already horizontal. Positive y is up.
    const struct {
        engine::Vec2 delta;
        char key;
    } cases[] = {{{12, 12}, 'w'}, {{12, -12}, 's'}, {{-15, 3}, 'a'}, {{15, 14.9f}, 'd'}, {{0, -40}, 's'}, {{-3, 30}, 'w'}};
    for (const auto& c : cases) {
        keys.clear();
        Swipe(kBoard, c.delta);
        EXPECT_EQ(Keys(), std::string(1, c.key)) << c.delta.x << "," << c.delta.y;
        // The direction function must agree with what the full pointer path produced.
        EXPECT_EQ(InputManager::SwipeKey(c.delta), static_cast<engine::KeyCode>(c.key));
    }
}

TEST_F(SwipeTest, OnePressSwipesOnceWhateverFollows) {
    input->Press(kBoard);
    // 30 pixels right settles the press as d; the longer moves left and up that follow belong to
    // the same press and add nothing.
    input->MoveTo(kBoard + engine::Vec2{30, 0});
    input->MoveTo(kBoard + engine::Vec2{-60, 0});
    input->MoveTo(kBoard + engine::Vec2{-60, 80});
    input->Release();
    PlayInput();
    EXPECT_EQ(Keys(), "d");
    // A fresh press clears the swiped state, so w is now accepted.
    Swipe(kBoard, {0, 50});
    EXPECT_EQ(Keys(), "dw");
}

TEST_F(SwipeTest, APressThatBeginsOnTheUiIsNotSeen) {
    WriteAsset("ui_prefab/test/ButtonPanel.json", R"({ "name": "ButtonPanel", "rect": {"anchorMin": [0,0], "anchorMax": [1,1], "size": [0,0]},
      "children": [ {"name": "Button", "rect": {"anchorMin": [0.5,0], "anchorMax": [0.5,0], "pos": [0, 100], "size": [200, 120]},
                     "components": [{"type": "Image"}, {"type": "Button"}]} ] })");
    engine::GameObject* panel = Build("ui_prefab/test/ButtonPanel");
    ASSERT_NE(panel, nullptr);
    // A frame passes before the button's screen position is read.
    StepFrame();
    const engine::Vec2 button = ScreenCentre(*Require(panel->Find("Button"), "Button"));
    // Begins on the button, dragged onto the board: no swipe, and the state stays idle.
    input->Press(button);
    input->MoveTo(kBoard);
    input->MoveTo(kBoard + engine::Vec2{0, 100});
    input->Release();
    PlayInput();
    EXPECT_EQ(Keys(), "");
    EXPECT_FALSE(InputManager::Instance().isPressing);
    // A press that ends over the button leaves the press state until the next press; a move
    // onto the button is not seen either.
    input->Press(kBoard);
    input->MoveTo(button);
    // 50 pixels down from the start of the press gives s. The move onto the button just before it
    // was ignored; otherwise its own direction would have been recorded first.
    input->MoveTo(kBoard + engine::Vec2{0, -50});
    input->MoveTo(button);
    input->Release();
    PlayInput();
    // The release happened over the button and went unseen, so both flags keep their values.
    EXPECT_TRUE(InputManager::Instance().isPressing);
    EXPECT_TRUE(InputManager::Instance().isSwiped);
    EXPECT_EQ(Keys(), "s");
}

TEST(InputRestrictionTest, FilterCases) {
    // Outer spaces go and inner ones stay, forbidden characters are removed, and the rest is cut
    // to seven. Removal comes before the cut: the row with quotes and brackets has 13 characters
    // and still yields all of abcdefg. The emoji takes two of the seven places, so after abcdef it
    // no longer fits and the cut falls before it. Each replaced byte takes one place, so three of
    // them leave room for abcd.
    const struct {
        std::string in, out;
    } cases[] = {
        {"  a b  ", "a b"},
        {"a-b#c", "abc"},
        {"abcdefghij", "abcdefg"},
        {"[名字]@_?*", "名字"},
        {"深潜者后裔一号机", "深潜者后裔一号"},
        {"a\"b&c<d>e'f\\g", "abcdefg"},
        {"\u3000玩家\u3000", "玩家"},
        {"abcdef\U0001F600x", "abcdef"},  // never half of a character
        // Bytes that are not UTF-8 read as U+FFFD, one each, as everywhere in the game.
        {"ab\xC0\xAF" "cd", "ab\uFFFD\uFFFDcd"},
        {"\xF0\x9F\x98" "abcdefgh", "\uFFFD\uFFFD\uFFFDabcd"},
        {"ab\xED\xA0\x80", "ab\uFFFD\uFFFD\uFFFD"},
    };
    for (const auto& c : cases) EXPECT_EQ(InputRestriction::Filter(c.in), c.out) << c.in;
    // The list includes the NUL character as its last entry, so its length must be stored and not
    // found by searching for a terminator.
    EXPECT_EQ(InputRestriction::InvalidChars().size(), 26u);
    EXPECT_EQ(InputRestriction::InvalidChars()[11], '\a');
    EXPECT_EQ(InputRestriction::InvalidChars()[25], '\0');
}

class CoverTest : public UiFixture {};

TEST_F(CoverTest, ACoverHidesOnTheFirstTapAndPassesItToButtonsOfItsTag) {
    // Both buttons are centred under the full-screen cover, which is the last child and so lies on
    // top. Only "same" shares the cover's tag "guide".
    WriteAsset("ui_prefab/test/CoverPanel.json", R"({ "name": "CoverPanel", "rect": {"anchorMin": [0,0], "anchorMax": [1,1], "size": [0,0]},
      "children": [
        {"name": "same", "rect": {"size": [300, 300]},
         "components": [{"type": "Image"}, {"type": "Button"}, {"type": "ObjectTag", "tag": "guide"}]},
        {"name": "other", "rect": {"size": [300, 300]}, "components": [{"type": "Image"}, {"type": "Button"}]},
        {"name": "cover", "rect": {"anchorMin": [0,0], "anchorMax": [1,1], "size": [0,0]},
         "components": [{"type": "Image", "color": [0,0,0,0.5]}, {"type": "touchHide"}, {"type": "ObjectTag", "tag": "guide"}]}
      ] })");
    engine::GameObject* panel = Build("ui_prefab/test/CoverPanel");
    ASSERT_NE(panel, nullptr);
    int same = 0, other = 0;
    Require(Require(panel->Find("same"), "same")->GetComponent<engine::Button>(), "same's Button")->onClick.AddListener([&] { ++same; });
    Require(Require(panel->Find("other"), "other")->GetComponent<engine::Button>(), "other's Button")->onClick.AddListener([&] { ++other; });
    StepFrame();
    Tap(*panel->Find("cover"));
    EXPECT_FALSE(panel->Find("cover")->activeSelf());
    // Submit, then click: a button answers both.
    EXPECT_EQ(same, 2);
    // Lies under the same point but has no tag, so the tap must not reach it.
    EXPECT_EQ(other, 0);
}

TEST_F(CoverTest, TheNameFieldIsFilteredWhenEditingEnds) {
    engine::GameObject& field = SpawnUI("Name", engine::GameObject::FindGlobal("Dialog/DialogRoot/NormalUI"));
    auto* input = field.AddComponent<engine::InputField>();
    // Added after the InputField whose text it filters; the frame below lets both start before the
    // field is used.
    field.AddComponent<InputRestriction>();
    StepFrame();
    input->SetText("  玩家-一号#  ");
    // Editing has to begin before it can end, and the end is what triggers the filter: the outer
    // spaces, the hyphen and the # disappear.
    input->ActivateInputField();
    input->DeactivateInputField();
    EXPECT_EQ(input->text(), "玩家一号");
}

}  // namespace
