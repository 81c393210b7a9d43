/*
 * Builds object trees from JSON templates and checks the result, or the single log line when a
 * template is faulty. A template is written as an asset file, loaded by a path without extension
 * and then instantiated, which creates objects, fills described fields and binds references.
 * Component types are found by the names registered in SetUp, so registration has to come before
 * any Instantiate. The last test reads raw files from a temporary directory and needs no engine
 * fixture.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/object/Component.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/object/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

using engine::GameObject;
using engine::Ref;
using engine::Resources;
using engine::Template;

namespace {

// The names given to Describe are the keys used in the JSON below, so the two must change
// together.
struct TestImage : engine::Component {
    std::string sprite;
    engine::Color color;
    static void Describe(engine::ComponentDescriptor& d) { d.Field("sprite", &TestImage::sprite).Field("color", &TestImage::color); }
};

// Covers the three kinds of reference a template can bind: an object, a component on an object,
// and a list of objects.
struct TestPanel : engine::Component {
    Ref<GameObject> gridBg;
    Ref<TestImage> bgImage;
    std::vector<Ref<GameObject>> slots;
    // Starts at 0, so the 3 expected later can only come from the template.
    int count = 0;
    bool awokeWithRefs = false;
    static void Describe(engine::ComponentDescriptor& d) {
        d.Field("count", &TestPanel::count);
        d.Ref("gridBg", &TestPanel::gridBg).Ref("bgImage", &TestPanel::bgImage).RefList("slots", &TestPanel::slots);
    }
    // Looks at the references at the moment of waking; binding them after Awake would leave the
    // flag false even though they are set by the time a test reads them.
    void Awake() override { awokeWithRefs = gridBg && bgImage; }
};

// Reference paths start at the object that holds the component, so they do not include
// "ProbePanel". The names carry a leading space, spaces inside, parentheses and non-ASCII
// characters, all of which must match exactly. "BattleRoot" has a "transform" entry where its
// siblings in the tree have "rect", and so becomes a plain transform.
constexpr const char* kPanel = R"JSON({
  "name": "ProbePanel", "active": true,
  "rect": { "anchorMin": [0,0], "anchorMax": [1,1], "pivot": [0.5,0.5], "pos": [0,0], "size": [0,0] },
  "components": [ { "type": "TestPanel", "count": 3,
                    "refs": { "gridBg": "BattleRoot/gridBg (2)", "bgImage": " 背景",
                              "slots": ["BattleRoot/a", "BattleRoot/b"] } } ],
  "children": [
    { "name": " 背景", "rect": { "pos": [0, 10], "size": [750, 1334] },
      "components": [ { "type": "TestImage", "sprite": "image/bg/G1", "color": "#FF000080" } ] },
    { "name": "BattleRoot", "transform": { "pos": [1, 2], "rot": 90, "scale": [2, 2] },
      "children": [ { "name": "gridBg (2)" }, { "name": "a" }, { "name": "b", "active": false } ] }
  ] })JSON";

}  // namespace

class Templates : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::RegisterComponent<TestImage>("TestImage");
        engine::RegisterComponent<TestPanel>("TestPanel");
    }
    std::size_t Roots() { return app().scenes().activeScene().rootCount(); }
};

TEST_F(Templates, BuildsTreeWithFieldsAndBoundRefsBeforeAwake) {
    WriteAsset("ui_prefab/test/ProbePanel.json", kPanel);
    auto tpl = Resources::Load<Template>("ui_prefab/test/ProbePanel");
    ASSERT_TRUE(tpl);
    // The same pointer comes back, so a second load shares the template already parsed.
    EXPECT_EQ(Resources::Load<Template>("ui_prefab/test/ProbePanel"), tpl);  // cached

    GameObject& canvas = SpawnUI("Canvas");
    // The panel is stretched over its parent with a size of 0 added, so this size is the one
    // expected of it below.
    canvas.rectTransform()->SetSizeDelta({750, 1334});
    GameObject* panel = engine::Instantiate(tpl, &canvas);
    ASSERT_NE(panel, nullptr) << logs().Dump();
    EXPECT_EQ(panel->name(), "ProbePanel(Clone)");
    EXPECT_EQ(panel->rectTransform()->rect().size(), (engine::Vec2{750, 1334}));

    auto* p = panel->GetComponent<TestPanel>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->count, 3);
    EXPECT_TRUE(p->awokeWithRefs);
    EXPECT_EQ(p->gridBg.Get(), panel->Find("BattleRoot/gridBg (2)"));
    // The path names an object, while the field wants a TestImage, so binding has to fetch the
    // component from the object found.
    EXPECT_EQ(p->bgImage.Get(), panel->Find(" 背景")->GetComponent<TestImage>());
    ASSERT_EQ(p->slots.size(), 2u);
    EXPECT_EQ(p->slots[1].Get(), panel->Find("BattleRoot/b"));
    // An inactive child can still be found by path, and was bound as the second slot above.
    EXPECT_FALSE(panel->Find("BattleRoot/b")->activeSelf());

    auto* img = p->bgImage.Get();
    EXPECT_EQ(img->sprite, "image/bg/G1");
    EXPECT_FLOAT_EQ(img->color.r, 1.0f);
    // The last two hex digits are the alpha: 80 is 128, and 128/255 is about 0.502.
    EXPECT_NEAR(img->color.a, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(panel->Find(" 背景")->rectTransform()->anchoredPosition(), (engine::Vec2{0, 10}));
    const auto& battle = panel->Find("BattleRoot")->transform();
    EXPECT_FALSE(battle.isRect());
    EXPECT_EQ(battle.localPosition(), (engine::Vec2{1, 2}));
    EXPECT_FLOAT_EQ(battle.localRotation(), 90.0f);
    EXPECT_EQ(logs().ProblemCount(), 0u) << logs().Dump();
}

// Every case is well-formed JSON, so loading succeeds and the fault shows only in Instantiate.
// That call must then be all or nothing: null is returned and no object is left behind.
TEST_F(Templates, FaultyTemplateBuildsNothingAndLogsOneLineNamingTemplateAndPath) {
    struct Case {
        const char* name;
        std::string json;
        // Pieces of text that must all be in the log: the template's path, and what was wrong or
        // where in the tree.
        std::vector<std::string> logged;
    };
    const Case cases[] = {
        {"unknown type", R"({"name":"P","children":[{"name":"Row","components":[{"type":"NoSuchWidget"}]}]})",
         {"ui_prefab/Bad", "\"NoSuchWidget\"", "\"P/Row\""}},
        {"unresolved ref", R"({"name":"P","components":[{"type":"TestPanel","refs":{"gridBg":"BattleRoot/gridBg"}}]})",
         {"ui_prefab/Bad", "\"BattleRoot/gridBg\"", "gridBg", "at \"P\""}},
        {"ref to missing component", R"({"name":"P","components":[{"type":"TestPanel","refs":{"bgImage":"X"}}],"children":[{"name":"X"}]})",
         {"ui_prefab/Bad", "bgImage", "at \"P\""}},
        {"unknown ref field", R"({"name":"P","components":[{"type":"TestPanel","refs":{"nope":""}}]})",
         {"ui_prefab/Bad", "nope"}},
        {"wrong field kind", R"({"name":"P","children":[{"name":"I","components":[{"type":"TestImage","color":"red"}]}]})",
         {"ui_prefab/Bad", "color", "\"P/I\""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logs().Clear();
        // All cases share one asset path, so without this the second round would get the first
        // round's template from the cache.
        Resources::ClearCache();
        WriteAsset("ui_prefab/Bad.json", c.json);
        auto tpl = Resources::Load<Template>("ui_prefab/Bad");
        ASSERT_TRUE(tpl);
        // Both counts are taken just before the call: one would show a half-built root left in the
        // scene, the other any object left alive outside it.
        const auto roots = Roots();
        const auto live = engine::ObjectRegistry::LiveCount();
        EXPECT_EQ(engine::Instantiate(tpl), nullptr);
        EXPECT_EQ(Roots(), roots);
        EXPECT_EQ(engine::ObjectRegistry::LiveCount(), live);
        // Exactly one problem, so a fault must not set off a chain of further messages.
        ASSERT_EQ(logs().ProblemCount(), 1u) << logs().Dump();
        for (const auto& part : c.logged) EXPECT_TRUE(logs().Contains(part)) << part << "\n" << logs().Dump();
    }
}

// One file is cut off in the middle and the other is valid JSON whose "children" is an object, not
// an array. Both are caught while loading, unlike unknown types and references, which wait for
// Instantiate.
TEST_F(Templates, MalformedFileIsLoggedAndLoadsNothing) {
    WriteAsset("ui_prefab/Broken.json", R"({"name": "P", "children": [ )");
    EXPECT_EQ(Resources::Load<Template>("ui_prefab/Broken"), nullptr);
    EXPECT_EQ(logs().Count(engine::LogLevel::Error, "ui_prefab/Broken"), 1u);
    WriteAsset("ui_prefab/Shape.json", R"({"name": "P", "children": {"name": "x"}})");
    EXPECT_EQ(Resources::Load<Template>("ui_prefab/Shape"), nullptr);
    EXPECT_EQ(logs().Count(engine::LogLevel::Error, "ui_prefab/Shape"), 1u);
}

TEST_F(Templates, UnsafePathsAreRefusedAndUnknownPathsReturnNothingQuietly) {
    WriteAsset("ui_prefab/Ok.json", R"({"name":"Ok"})");
    // The file named by these paths exists, and the second path even leads back to it, so a null
    // result comes from the form of the path and not from a missing file.
    for (const char* bad : {"../ui_prefab/Ok", "ui_prefab/../ui_prefab/Ok", "/ui_prefab/Ok", "ui_prefab\\Ok", ""}) {
        SCOPED_TRACE(bad);
        logs().Clear();
        EXPECT_EQ(Resources::Load<Template>(bad), nullptr);
        EXPECT_EQ(logs().Count(engine::LogLevel::Warning, "refused"), 1u);
    }
    logs().Clear();
    EXPECT_EQ(Resources::Load<Template>("ui_prefab/Missing"), nullptr);
    // A missing file leaves no record at any level, so callers can probe for optional assets
    // without filling the log.
    EXPECT_EQ(logs().records().size(), 0u);
    EXPECT_TRUE(Resources::Load<Template>("ui_prefab/Ok"));
}

// This JSON gives no references, so awokeWithRefs would be false either way; the test reads
// isActiveAndEnabled on both sides of the activation.
TEST_F(Templates, InactiveTemplateRootDefersAwake) {
    auto tpl = Template::Parse(R"({"name":"Tip","active":false,"components":[{"type":"TestPanel"}]})", "inline");
    ASSERT_TRUE(tpl);
    GameObject* tip = engine::Instantiate(tpl);
    ASSERT_NE(tip, nullptr);
    auto* panel = tip->GetComponent<TestPanel>();
    EXPECT_FALSE(panel->isActiveAndEnabled());
    tip->SetActive(true);
    EXPECT_TRUE(panel->isActiveAndEnabled());
}

TEST_F(Templates, NameTakenByAnotherTypeIsRefused) {
    struct Other : engine::Component {};
    EXPECT_FALSE(engine::RegisterComponent<Other>("TestImage"));
    // One type may hold several names, but a name belongs to one type. The type goes on displaying
    // the name it was first registered under.
    EXPECT_TRUE(engine::RegisterComponent<TestImage>("TestImageAlias"));
    EXPECT_EQ(engine::ComponentRegistry::Find("TestImageAlias"), &engine::ComponentTypeOf<TestImage>());
    EXPECT_EQ(engine::ComponentRegistry::Find("TestImage")->DisplayName(), "TestImage");
}

// A file is read whole, byte for byte, whatever its size (none, under and over a read's chunk,
// megabytes, NULs inside); a file that is not there reads as nothing.
TEST(ResourcesReadText, ReadsTheWholeFileByteForByte) {
    TempDir dir("zorbits-read-text");
    std::string mixed;
    // Since 131 is odd, each run of 256 bytes holds every byte value once, NUL and line endings
    // included, so any text translation or early stop would show. The largest product, about 412
    // million, still fits an int.
    for (int i = 0; i < (3 << 20); ++i) mixed.push_back(static_cast<char>((i * 131) % 256));
    // The length is given for the string with a NUL inside, because the constructor would
    // otherwise stop at it. The sizes 4095 and 4097 lie on either side of 4096.
    const std::string cases[] = {"", "{}", std::string(4095, 'a'), std::string(4097, 'b'), std::string("a\0b", 3), mixed};
    int n = 0;
    for (const std::string& contents : cases) {
        const auto file = dir.Write("file" + std::to_string(n++) + ".json", contents);
        const auto read = engine::Resources::ReadText(file);
        // An empty file must still read as present, with no contents; only a missing file gives a
        // false result.
        ASSERT_TRUE(read) << file;
        // Compared inside EXPECT_TRUE, so that a failure prints the sizes and not megabytes of
        // bytes.
        EXPECT_TRUE(*read == contents) << file << ": " << read->size() << " bytes read of " << contents.size();
    }
    EXPECT_FALSE(engine::Resources::ReadText(dir.path() / "missing.json"));
}
