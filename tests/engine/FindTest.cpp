/*
 * Tests how objects are found, ordered, moved and copied in the object tree. Lookups go by exact
 * path from a starting object or from the scene's roots, and a miss gives null. Copies made by
 * Instantiate take over only the fields a component describes, and references that point inside
 * the copied tree are turned to the matching parts of the copy. Refused operations are checked
 * twice: the tree stays as it was, and one error is logged.
 */
#include <gtest/gtest.h>

#include "engine/object/Component.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "support/EngineFixture.h"
#include "HookRecorder.h"

using engine::GameObject;
using engine::Ref;

namespace {

// Has one reference of each kind that copying must tell apart: to an object, to another component,
// and to something outside the copied tree.
struct Linked : engine::Component {
    Ref<GameObject> target;
    Ref<Linked> peer;
    Ref<GameObject> outside;
    int level = 0;
    std::string label;
    // Left out of Describe on purpose of the test: the original holds 99, the copy keeps the
    // default 0.
    int notCopied = 0;
    static void Describe(engine::ComponentDescriptor& d) {
        d.Field("level", &Linked::level).Field("label", &Linked::label);
        d.Ref("target", &Linked::target).Ref("peer", &Linked::peer).Ref("outside", &Linked::outside);
    }
};

// Without a default constructor there is no way to make a second one without knowing the argument,
// so an object holding it cannot be copied.
struct NeedsArgument : engine::Component {
    explicit NeedsArgument(int) {}
};

}  // namespace

class Finding : public EngineFixture {};

TEST_F(Finding, FindsByExactPathWhateverTheNamesHold) {
    GameObject& root = Spawn("Root");
    const std::vector<std::vector<std::string>> chains = {
        {" 界面功能", "AuraView"},
        {"BattleRoot", "gridBg (2)"},
        {"面板 一", "按钮(关闭)", "文字"},
        {"a", "b", "c", "d", "e"},
    };
    for (const auto& chain : chains) {
        GameObject* parent = &root;
        std::string path;
        for (const auto& name : chain) {
            parent = &Spawn(name, parent);
            // Builds the path level by level, with no leading slash: "a", then "a/b", then
            // "a/b/c". Each prefix is looked up as a child of Root.
            path += (path.empty() ? "" : "/") + name;
        }
        SCOPED_TRACE(path);
        EXPECT_EQ(root.Find(path), parent);
        EXPECT_EQ(GameObject::FindGlobal("Root/" + path), parent);
        EXPECT_EQ(parent->Path(), "Root/" + path);
    }
    // Exact means exact: no trimming, no partial names, no case folding.
    for (const char* miss : {"界面功能/AuraView", " 界面功能/auraview", "BattleRoot/gridBg", "BattleRoot/gridBg (2)/", "a/b/c/d/e/f", "x"}) {
        SCOPED_TRACE(miss);
        EXPECT_EQ(root.Find(miss), nullptr);
    }
}

TEST_F(Finding, RequiredLookupNamesPathAndStart) {
    // The innermost call runs first, so the chain is Dialog, NormalUI, MainPanel from the root
    // down.
    GameObject& panel = Spawn("MainPanel", &Spawn("NormalUI", &Spawn("Dialog")));
    EXPECT_EQ(panel.FindRequired("BattleRoot/gridBg"), nullptr);
    EXPECT_TRUE(logs().Contains(R"(Find: "BattleRoot/gridBg" not found (relative to "Dialog/NormalUI/MainPanel"))"))
        << logs().Dump();
}

TEST_F(Finding, ChildrenByIndexAndSiblingOrder) {
    GameObject& root = Spawn("Root");
    for (const char* n : {"a", "b", "c"}) Spawn(n, &root);
    // Moves a from the front to the back: a, b, c becomes b, c, a. An index equal to the count
    // gives null.
    root.GetChild(0)->SetAsLastSibling();
    ASSERT_EQ(root.childCount(), 3u);
    EXPECT_EQ(root.GetChild(0)->name(), "b");
    EXPECT_EQ(root.GetChild(2)->name(), "a");
    EXPECT_EQ(root.GetChild(3), nullptr);
    // Takes a back to the front, giving a, b, c again, so b is at index 1.
    root.GetChild(2)->SetSiblingIndex(0);
    EXPECT_EQ(root.GetChild(0)->name(), "a");
    EXPECT_EQ(root.GetChild(1)->GetSiblingIndex(), 1);
}

TEST_F(Finding, SetParentMovesAndRefusesCycles) {
    GameObject& a = Spawn("A");
    GameObject& b = Spawn("B", &a);
    GameObject& c = Spawn("C");
    b.SetParent(&c);
    EXPECT_EQ(c.Find("B"), &b);
    EXPECT_EQ(a.childCount(), 0u);
    // B already hangs under C, so this would close a loop. C must stay a root, with one error
    // logged.
    c.SetParent(&b);
    EXPECT_EQ(c.parent(), nullptr);
    EXPECT_EQ(logs().Count(engine::LogLevel::Error), 1u);
}

TEST_F(Finding, InstantiateCopiesTreeNamesCloneAndRedirectsInnerRefs) {
    GameObject& outside = Spawn("Outside");
    GameObject& item = Spawn("Item");
    GameObject& icon = Spawn("Icon", &item);
    icon.transform().SetLocalPosition({3, 4});
    GameObject& hidden = Spawn("Hidden", &item);
    hidden.SetActive(false);
    auto* link = item.AddComponent<Linked>();
    auto* iconLink = icon.AddComponent<Linked>();
    // Target and peer lie inside Item's tree, outside does not. The copy must point to its own
    // Icon for the first two and share the third.
    link->target = &icon;
    link->peer = iconLink;
    link->outside = &outside;
    link->level = 7;
    link->label = "七";
    link->notCopied = 99;

    GameObject* copy = engine::Instantiate(item, &outside);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Item(Clone)");
    EXPECT_EQ(copy->parent(), &outside);
    ASSERT_NE(copy->Find("Icon"), nullptr);
    EXPECT_EQ(copy->Find("Icon")->transform().localPosition(), (engine::Vec2{3, 4}));
    EXPECT_FALSE(copy->Find("Hidden")->activeSelf());

    auto* copied = copy->GetComponent<Linked>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->level, 7);
    EXPECT_EQ(copied->label, "七");
    EXPECT_EQ(copied->notCopied, 0);
    EXPECT_EQ(copied->target.Get(), copy->Find("Icon"));
    EXPECT_EQ(copied->peer.Get(), copy->Find("Icon")->GetComponent<Linked>());
    EXPECT_EQ(copied->outside.Get(), &outside);  // outside the copied tree: the same object
    StepFrame();
}

TEST_F(Finding, InstantiatedInactiveCopyAwakesAtFirstActivation) {
    Journal().clear();
    GameObject& original = Spawn("Tip");
    // Inactive before the recorder is added, so neither the original nor its copy has been awoken
    // when the journal is checked.
    original.SetActive(false);
    original.AddComponent<HookRecorder>();
    GameObject* copy = engine::Instantiate(original);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(Journal().empty());
    copy->SetActive(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Tip(Clone).Awake", "Tip(Clone).OnEnable"}));
}

TEST_F(Finding, InstantiateRefusesComponentsThatCannotBeCopied) {
    GameObject& original = Spawn("Odd");
    original.AddComponent<NeedsArgument>(1);
    // An unchanged root count after the refusal shows that no half-made copy stays behind in the
    // scene.
    const auto roots = app().scenes().activeScene().rootCount();
    EXPECT_EQ(engine::Instantiate(original), nullptr);
    EXPECT_EQ(app().scenes().activeScene().rootCount(), roots);
    EXPECT_EQ(logs().Count(engine::LogLevel::Error), 1u);
}
