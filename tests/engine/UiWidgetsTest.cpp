// The UI controls and mesh building as screens use them: toggle groups, sliders, input
// fields, scroll views, fills, nine-slicing and the mesh-effect hook.
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "support/ScreenFixture.h"

using namespace engine;

namespace {

class UiWidgets : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // The canvas is made after the base set-up, which has to have the engine running first.
        // Each test gets a new one, and the fixture keeps only a plain pointer to it.
        canvas = &MakeCanvas();
    }
    GameObject* canvas = nullptr;
};

TEST_F(UiWidgets, ToggleGroupKeepsOneOnUnlessSwitchingOffIsAllowed) {
    GameObject& groupObject = SpawnUI("Tabs", canvas);
    auto* group = groupObject.AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        // The centres are at x = -200, 0 and 200 and each toggle is 150 wide, which leaves gaps of
        // 50, so a tap on one cannot hit its neighbour.
        GameObject& t = MakeImage("toggle" + std::to_string(i), groupObject, {-200.0f + 200 * i, 0}, {150, 80});
        auto* toggle = t.AddComponent<Toggle>();
        toggle->SetGroup(group);
        // The index is captured by value, since the loop variable is gone by the time a tap calls
        // this. A log entry such as "2+" means toggle 2 went on.
        toggle->onValueChanged.AddListener([&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(toggle);
    }
    StepFrame();
    EXPECT_TRUE(toggles[0]->isOn()) << "a group that may not be all off starts with its first on";
    // Drops whatever was reported while the group picked its first toggle, so the log holds only
    // what the tap causes.
    changes.clear();
    TapObject(*toggles[2]->gameObject());
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[2]->isOn());
    // The order matters: the toggle that was on reports going off before the new one reports going
    // on.
    EXPECT_EQ(changes, (std::vector<std::string>{"0-", "2+"}));
    TapObject(*toggles[2]->gameObject());
    EXPECT_TRUE(toggles[2]->isOn()) << "tapping the one that is on leaves it on";

    // The same tap that changed nothing a moment ago now turns the last toggle off.
    group->SetAllowSwitchOff(true);
    TapObject(*toggles[2]->gameObject());
    EXPECT_FALSE(group->AnyTogglesOn());
}

// A subclass adds to the toggle's click, as the game's tabs do.
struct CountingTab : Toggle {
    int clicks = 0;
    bool wasOnDuringClick = false;
    void OnPointerClick(PointerEventData& e) override {
        // The base class runs first, so isOn() on the next line already gives the state after the
        // click.
        Toggle::OnPointerClick(e);
        wasOnDuringClick = isOn();
        ++clicks;
    }
};

TEST_F(UiWidgets, ToggleClickCanBeExtendedAndIgnoresNonInteractable) {
    GameObject& t = MakeImage("tab", *canvas, {0, 0}, {150, 80});
    auto* tab = t.AddComponent<CountingTab>();
    StepFrame();
    TapObject(t);
    EXPECT_EQ(tab->clicks, 1);
    EXPECT_TRUE(tab->wasOnDuringClick);
    tab->SetInteractable(false);
    TapObject(t);
    EXPECT_EQ(tab->clicks, 2) << "the subclass still hears the click";
    EXPECT_TRUE(tab->isOn()) << "but the toggle does not flip";
}

TEST_F(UiWidgets, ButtonRunsListenersInOrderOnlyWhileInteractable) {
    GameObject& b = MakeImage("okBtn", *canvas, {0, 0}, {200, 80});
    auto* button = b.AddComponent<Button>();
    std::string order;
    button->onClick.AddListener([&] { order += "a"; });
    // AddListener returns an id, which is the handle for removing just this listener later.
    const auto id = button->onClick.AddListener([&] { order += "b"; });
    button->onClick.AddListener([&] { order += "c"; });
    StepFrame();
    EXPECT_TRUE(TapPath("Canvas/okBtn"));
    EXPECT_EQ(order, "abc");
    button->onClick.RemoveListener(id);
    button->SetInteractable(false);
    TapObject(b);
    EXPECT_EQ(order, "abc");
    button->SetInteractable(true);
    TapObject(b);
    // The tap while not interactable added nothing, and with "b" removed the last tap adds "ac" to
    // "abc", the rest keeping their order.
    EXPECT_EQ(order, "abcac");
    EXPECT_FALSE(TapPath("Canvas/missing"));
}

TEST_F(UiWidgets, SliderFollowsTheDragAndReportsChanges) {
    GameObject& s = MakeImage("slider", *canvas, {0, 0}, {400, 40});
    GameObject& area = SpawnUI("Fill Area", &s);
    // The area covers the whole slider, so the fill's anchors are fractions of the full 400 units.
    RectLayout::Stretch(*area.rectTransform());
    GameObject& fill = MakeImage("Fill", area, {0, 0}, {0, 0}, Color{0, 1, 0, 1});
    auto* slider = s.AddComponent<Slider>();
    slider->SetFillRect(&fill);
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    StepFrame();
    const Vec2 c = ScreenCenterOf(s);
    // The slider reaches 200 to each side of its centre. Letting go at +100 is 300 of 400 from the
    // left edge, hence 0.75.
    Drag(c + Vec2{-200, 0}, c + Vec2{100, 0}, 3);
    EXPECT_NEAR(slider->value(), 0.75f, 0.01f);
    EXPECT_FALSE(values.empty());
    EXPECT_NEAR(fill.rectTransform()->anchorMax().x, 0.75f, 0.01f);
    slider->SetWholeNumbers(true);
    // The drag worked on a range of 0 to 1, so the maximum goes up before 3.4 is set. Whole
    // numbers then round it to 3.
    slider->SetMaxValue(10);
    slider->SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);
}

TEST_F(UiWidgets, InputFieldTakesTypedTextAndEndsTheEdit) {
    GameObject& f = MakeImage("NameInput", *canvas, {0, 200}, {400, 80});
    GameObject& label = SpawnUI("Text", &f);
    auto* text = label.AddComponent<Text>();
    auto* field = f.AddComponent<InputField>();
    field->SetTextComponent(text);
    // The limit counts characters, not bytes: the two Chinese characters take six bytes in UTF-8
    // but count as two. Of the six characters typed the "d" is refused, and Backspace then removes
    // the "c".
    field->SetCharacterLimit(5);
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](std::string s) { ended.push_back(s); });
    StepFrame();
    TapObject(f);
    EXPECT_TRUE(field->isFocused());
    input().TypeText("玩家abcd");
    input().KeyPress(KeyCode::Backspace);
    input().KeyPress(KeyCode::Return);
    // The typing and key presses above are only queued; this plays them in order, with Return
    // ending the edit.
    PlayInput();
    EXPECT_EQ(field->text(), "玩家ab") << "five characters at most, then one taken back";
    EXPECT_FALSE(field->isFocused());
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0], "玩家ab");
    // A tap elsewhere also ends an edit.
    TapObject(f);
    // A corner of the screen away from the field. The second edit ends without any typing and is
    // still reported.
    Tap({10, 10});
    EXPECT_EQ(ended.size(), 2u);
}

TEST_F(UiWidgets, ScrollViewDragsContentAndReportsTheMove) {
    GameObject& view = MakeImage("Scroll View", *canvas, {0, 0}, {300, 400});
    GameObject& content = SpawnUI("Content", &view);
    RectTransform* crt = content.rectTransform();
    // Anchored and pivoted at the top edge of the view, so anchoredPosition.y is simply how far
    // the content has been scrolled.
    crt->SetAnchorMin({0, 1});
    crt->SetAnchorMax({1, 1});
    crt->SetPivot({0.5f, 1});
    crt->SetSizeDelta({0, 1200});
    auto* scroll = view.AddComponent<ScrollRect>();
    scroll->SetContent(&content);
    scroll->SetHorizontal(false);
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    // Without inertia the content stops where the drag ends, so its position can be compared with
    // the drag's length.
    scroll->SetInertia(false);
    std::vector<Vec2> moves;
    scroll->onValueChanged.AddListener([&](Vec2 p) { moves.push_back(p); });
    StepFrame();
    const Vec2 c = ScreenCenterOf(view);
    Drag(c, c + Vec2{30, 150}, 5);
    EXPECT_NEAR(crt->anchoredPosition().y, 150.0f, 0.5f);
    EXPECT_FLOAT_EQ(crt->anchoredPosition().x, 0.0f) << "horizontal scrolling is off";
    ASSERT_FALSE(moves.empty());
    // The normalized position is 1 at the top and 0 at the bottom. The content can travel 1200 -
    // 400 = 800, so 150 units down gives 0.8125.
    EXPECT_NEAR(moves.back().y, 1.0f - 150.0f / 800.0f, 0.01f);
    // Clamped at the end: at most content - view = 800.
    Drag(c, c + Vec2{0, 1500}, 5);
    EXPECT_NEAR(crt->anchoredPosition().y, 800.0f, 0.5f);
    scroll->SetVerticalNormalizedPosition(1.0f);
    EXPECT_NEAR(crt->anchoredPosition().y, 0.0f, 0.5f);
}

// The game's own effects plug in through the mesh-modifier hook.
struct Recolor : BaseMeshEffect {
    Color32 color{1, 2, 3, 4};
    // Goes up once for each mesh build, which lets a test tell a rebuild from a cached mesh.
    int calls = 0;
    void ModifyMesh(VertexHelper& mesh) override {
        ++calls;
        for (int i = 0; i < mesh.currentVertCount(); ++i) {
            UIVertex v;
            // Fills a local copy of the vertex, so the new colour counts only once SetUIVertex has
            // written it back.
            mesh.PopulateUIVertex(v, i);
            v.color = color;
            mesh.SetUIVertex(v, i);
        }
    }
};

TEST_F(UiWidgets, MeshEffectsChangeTheMeshWhenItIsRebuilt) {
    GameObject& label = SpawnUI("label", canvas);
    label.rectTransform()->SetSizeDelta({400, 100});
    auto* text = label.AddComponent<Text>();
    text->SetText("三个字");
    EXPECT_EQ(text->mesh().currentVertCount(), 12) << "a quad per glyph";
    // Three glyphs make 12 shared corners and two triangles each, 3 * 6 = 18 indices. The outline
    // works on unshared triangle corners, so its five copies have 18 vertices each.
    EXPECT_EQ(text->mesh().currentIndexCount(), 18);
    auto* outline = label.AddComponent<Outline>();
    EXPECT_EQ(text->mesh().currentVertCount(), 5 * 18) << "four copies and the text, as triangles";
    // Switched off so that only Recolor alters the mesh in the checks that follow.
    outline->SetEnabled(false);
    auto* effect = label.AddComponent<Recolor>();
    EXPECT_EQ(text->mesh().vertices()[0].color, effect->color);
    const int calls = effect->calls;
    // Called only for its effect on the count: asking for an unchanged mesh must not run the
    // modifiers again.
    text->mesh();
    EXPECT_EQ(effect->calls, calls) << "no rebuild without a change";
    effect->SetEnabled(false);
    EXPECT_NE(text->mesh().vertices()[0].color, effect->color);
}

TEST_F(UiWidgets, ImageMeshesForFillsSlicesAndMirrors) {
    GameObject& o = MakeImage("img", *canvas, {0, 0}, {200, 100});
    auto* img = o.GetComponent<Image>();
    // The slice counts below need a sprite with borders, so the test stops here if it does not
    // load.
    ASSERT_TRUE(img->SetSpritePath("ui/panel/light"));
    img->SetType(ImageType::Sliced);
    // Nine-slicing makes a 3 by 3 grid of quads with four vertices each; leaving out the centre
    // takes away one quad.
    EXPECT_EQ(img->mesh().currentVertCount(), 9 * 4);
    img->SetFillCenter(false);
    EXPECT_EQ(img->mesh().currentVertCount(), 8 * 4);

    img->SetType(ImageType::Filled);
    img->SetFillMethod(FillMethod::Horizontal);
    img->SetFillAmount(0.25f);
    // Starts far below any real vertex, so an empty mesh fails the check and does not pass by
    // accident.
    float maxX = -1e9f;
    for (const UIVertex& v : img->mesh().vertices()) maxX = std::max(maxX, v.position.x);
    // The rect runs from -100 to 100, and a quarter of its 200 units is 50, which puts the right
    // edge of the fill at -50.
    EXPECT_NEAR(maxX, -100 + 50.0f, 1e-3f);
    img->SetFillMethod(FillMethod::Radial360);
    img->SetFillAmount(0.5f);
    // Half a turn clockwise from the bottom: the left half of the rect.
    for (const UIVertex& v : img->mesh().vertices()) EXPECT_LE(v.position.x, 1e-3f);
    // The loop above would also pass on an empty mesh, so this asks for at least three triangles.
    EXPECT_GE(img->mesh().currentIndexCount(), 9);

    img->SetType(ImageType::Simple);
    o.AddComponent<Mirror>();
    EXPECT_EQ(img->mesh().currentVertCount(), 8) << "the picture and its mirror image";
}

TEST_F(UiWidgets, TemplatesBindWidgetRefsByPath) {
    WriteAsset("ui_prefab/test/Dialog.json", R"({
      "name": "Dialog",
      "components": [ { "type": "ToggleGroup", "allowSwitchOff": false } ],
      "children": [
        { "name": "a", "rect": { "pos": [-100, 0], "size": [100, 60] },
          "components": [ { "type": "Image", "color": "#336699" },
                          { "type": "Toggle", "isOn": true, "groupInParent": true, "refs": { "graphic": "check" } } ],
          "children": [ { "name": "check", "components": [ { "type": "Image" } ] } ] },
        { "name": "ok", "rect": { "pos": [100, 0], "size": [100, 60] },
          "components": [ { "type": "Image", "sprite": "ui/button/yellow", "imageType": "Sliced" },
                          { "type": "Button", "interactable": false, "refs": { "targetGraphic": "" } } ] }
      ] })");
    // The path given to Load leaves out the .json that the asset was written with.
    GameObject* d = Instantiate(Resources::Load<Template>("ui_prefab/test/Dialog"), canvas);
    ASSERT_TRUE(d);
    // One frame runs before the bindings are checked, so components can finish their start-up.
    StepFrame();
    auto* a = d->Find("a")->GetComponent<Toggle>();
    // groupInParent makes the toggle look for its group above itself, and it finds the one on the
    // dialog's root.
    EXPECT_EQ(a->group(), d->GetComponent<ToggleGroup>());
    // The path in "refs" starts at the object that holds the component, so "check" under "a" is
    // "a/check" from the root.
    EXPECT_EQ(a->graphic(), d->Find("a/check")->GetComponent<Image>());
    auto* ok = d->Find("ok")->GetComponent<Button>();
    EXPECT_FALSE(ok->interactable());
    EXPECT_EQ(ok->targetGraphic(), d->Find("ok")->GetComponent<Image>());
}

}  // namespace
