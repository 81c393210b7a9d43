/*
 * Turns JSON descriptions of object trees into parsed templates, and templates into live
 * GameObjects. Parsing reads the JSON recursively into TemplateNode and TemplateComponent; a fault
 * in the shape of the data throws ShapeError, which ends in one logged line and a null template.
 * Instantiating goes through TemplateBuilder in a fixed order: check the component types, create
 * objects and fill fields, bind references between objects, then bring the finished tree into the
 * world. A fault in the first three steps gives nullptr and leaves no half-built tree behind. The
 * parsed tree is only read while building, so one template can be instantiated many times.
 */
#include "engine/assets/Template.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "engine/assets/JsonMath.h"
#include "engine/assets/Resources.h"
#include "engine/object/Component.h"
#include "engine/object/ComponentType.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/World.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"

namespace engine {

// One entry of a node's "components" list. Only the keys common to all components are unpacked
// here; the type's own fields stay as JSON until Build knows the ComponentType that can read them.
struct TemplateComponent {
    std::string type;
    bool enabled = true;
    nlohmann::json data;  // the whole entry; fields are looked up in it
    // Field name and the object paths it points to. A single path is stored as a list of one, so
    // BindRefs handles both forms alike.
    std::vector<std::pair<std::string, std::vector<std::string>>> refs;
};

// One object of the tree. The defaults hold for every key the JSON leaves out, unless a used
// template has already set another value.
struct TemplateNode {
    std::string name;
    bool active = true;
    // Decides whether the object is created with a RectTransform; the anchors, pivot and size
    // matter only then.
    bool rect = false;
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 pos;
    Vec2 size{100.0f, 100.0f};
    float rot = 0.0f;
    Vec2 scale{1.0f, 1.0f};
    std::vector<TemplateComponent> components;
    std::vector<TemplateNode> children;
};

namespace {

// Carries the path of the faulty object along with the message, so that code deep in the recursion
// can just throw and FromJson can report where the fault lies.
struct ShapeError : std::runtime_error {
    ShapeError(std::string what, std::string at) : std::runtime_error(std::move(what)), path(std::move(at)) {}
    std::string path;
};

// Builds the slash-separated paths of error messages: "" and "Panel" give "Panel", then "Panel"
// and "Close" give "Panel/Close".
std::string Join(const std::string& path, const std::string& name) { return path.empty() ? name : path + "/" + name; }

// Overwrites only the keys that are present. With a used template this lets an entry move a
// control by giving "pos" alone, while its size, anchors and scale stay as the used template set
// them.
void ReadTransform(const nlohmann::json& j, TemplateNode& node, bool rect, const std::string& path) {
    if (!j.is_object()) throw ShapeError(rect ? "\"rect\" is not an object" : "\"transform\" is not an object", path);
    try {
        if (rect) {
            if (auto it = j.find("anchorMin"); it != j.end()) node.anchorMin = it->get<Vec2>();
            if (auto it = j.find("anchorMax"); it != j.end()) node.anchorMax = it->get<Vec2>();
            if (auto it = j.find("pivot"); it != j.end()) node.pivot = it->get<Vec2>();
            if (auto it = j.find("size"); it != j.end()) node.size = it->get<Vec2>();
        }
        if (auto it = j.find("pos"); it != j.end()) node.pos = it->get<Vec2>();
        if (auto it = j.find("rot"); it != j.end()) node.rot = it->get<float>();
        if (auto it = j.find("scale"); it != j.end()) node.scale = it->get<Vec2>();
    } catch (const std::exception& e) {
        // The JSON library's own errors carry no object path and would pass by the catch in
        // FromJson, so they are rethrown as ShapeError.
        throw ShapeError(std::string(rect ? "\"rect\"" : "\"transform\"") + ": " + e.what(), path);
    }
}

TemplateNode ReadNode(const nlohmann::json& j, const std::string& parentPath);

// A node built from another template ("use": its resource path): one definition of a control
// that many screens show (the close button), placed and named by each screen.
TemplateNode ReadUsed(const nlohmann::json& use, const std::string& parentPath) {
    if (!use.is_string()) throw ShapeError("\"use\" is not a text", parentPath);
    // Counts the nested "use" reads in progress on this thread. Eight may be open at once; a ninth
    // inside them is refused, which turns a template that uses itself into an error instead of
    // endless recursion.
    static thread_local int depth = 0;
    if (depth >= 8) throw ShapeError("\"use\" goes deeper than 8 templates (a template that uses itself?)", parentPath);
    const std::string path = use.get<std::string>();
    const auto file = Resources::Locate(path, ".json");
    const auto text = file ? Resources::ReadText(*file) : std::nullopt;
    if (!text) throw ShapeError("the used template \"" + path + "\" was not found", parentPath);
    const nlohmann::json used = nlohmann::json::parse(*text, nullptr, false);
    if (used.is_discarded()) throw ShapeError("the used template \"" + path + "\" is not valid JSON", parentPath);
    ++depth;
    try {
        TemplateNode node = ReadNode(used, parentPath);
        --depth;
        return node;
    } catch (...) {
        // The count must drop on failure too, or each failed parse would leave less depth for
        // later templates on this thread.
        --depth;
        throw;
    }
}

TemplateNode ReadNode(const nlohmann::json& j, const std::string& parentPath) {
    if (!j.is_object()) throw ShapeError("an object entry is not a JSON object", parentPath);
    // A used template's tree, which this entry's own name, rect, components and children
    // then name, place and add to.
    TemplateNode node;
    // Must come first: it replaces the whole node, so anything read before it would be lost.
    if (auto it = j.find("use"); it != j.end()) node = ReadUsed(*it, parentPath);
    if (auto it = j.find("name"); it != j.end()) {
        if (!it->is_string()) throw ShapeError("\"name\" is not a text", parentPath);
        node.name = it->get<std::string>();
    }
    // Taken after the name is settled, so later errors show the entry's own name and not that of
    // the used template.
    const std::string path = Join(parentPath, node.name);
    if (auto it = j.find("active"); it != j.end()) {
        if (!it->is_boolean()) throw ShapeError("\"active\" is not true or false", path);
        node.active = it->get<bool>();
    }
    // "rect" wins when both keys are present. "transform" does not clear node.rect, so a used
    // template built with a rect keeps it.
    if (auto it = j.find("rect"); it != j.end()) {
        node.rect = true;
        ReadTransform(*it, node, true, path);
    } else if (auto t = j.find("transform"); t != j.end()) {
        ReadTransform(*t, node, false, path);
    }
    if (auto it = j.find("components"); it != j.end()) {
        if (!it->is_array()) throw ShapeError("\"components\" is not a list", path);
        for (const auto& c : *it) {
            // The order of the tests matters: on a const JSON object, operator[] may only be used
            // with a key that exists.
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                throw ShapeError("a component has no \"type\" text", path);
            TemplateComponent tc;
            tc.type = c["type"].get<std::string>();
            if (auto e = c.find("enabled"); e != c.end()) {
                if (!e->is_boolean()) throw ShapeError("\"enabled\" of " + tc.type + " is not true or false", path);
                tc.enabled = e->get<bool>();
            }
            if (auto r = c.find("refs"); r != c.end()) {
                if (!r->is_object()) throw ShapeError("\"refs\" of " + tc.type + " is not an object", path);
                for (const auto& [field, target] : r->items()) {
                    std::vector<std::string> paths;
                    if (target.is_string()) {
                        paths.push_back(target.get<std::string>());
                    } else if (target.is_array()) {
                        for (const auto& p : target) {
                            if (!p.is_string()) throw ShapeError("ref \"" + field + "\" of " + tc.type + " holds a non-text path", path);
                            paths.push_back(p.get<std::string>());
                        }
                    } else {
                        throw ShapeError("ref \"" + field + "\" of " + tc.type + " is neither a path nor a list of paths", path);
                    }
                    tc.refs.emplace_back(field, std::move(paths));
                }
            }
            tc.data = c;
            // Appends, so components from a used template come first and this entry's follow; an
            // entry of the same type adds another one and does not alter the first. Children work
            // the same way.
            node.components.push_back(std::move(tc));
        }
    }
    if (auto it = j.find("children"); it != j.end()) {
        if (!it->is_array()) throw ShapeError("\"children\" is not a list", path);
        node.children.reserve(it->size());
        for (const auto& child : *it) node.children.push_back(ReadNode(child, path));
    }
    return node;
}

}  // namespace

Template::Template(std::unique_ptr<TemplateNode> root, std::string source) : m_root(std::move(root)), m_source(std::move(source)) {}
// Defined here because the unique_ptr needs the complete TemplateNode to delete it.
Template::~Template() = default;
Template::Template(Template&&) noexcept = default;

// Needs a root, so it must not be called on a Template that has been moved from.
const std::string& Template::name() const { return m_root->name; }

std::shared_ptr<const Template> Template::Parse(std::string_view text, std::string source) {
    // With exceptions switched off, the parser reports bad text through a discarded value.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        Log::Error("Template \"" + source + "\": not valid JSON");
        return nullptr;
    }
    return FromJson(json, std::move(source));
}

std::shared_ptr<const Template> Template::FromJson(const nlohmann::json& json, std::string source) {
    try {
        auto root = std::make_unique<TemplateNode>(ReadNode(json, ""));
        return std::shared_ptr<const Template>(new Template(std::move(root), std::move(source)));
    } catch (const ShapeError& e) {
        // source is still intact here: a ShapeError comes from ReadNode, before the line that
        // moves source away.
        Log::Error("Template \"" + source + "\": " + e.what() + " at \"" + e.path + "\"");
        return nullptr;
    }
}

// ---------------------------------------------------------------------------------------
// Building
// ---------------------------------------------------------------------------------------

struct TemplateBuilder {
    // Remembers a created component for BindRefs. entry points into the template's tree, which
    // outlives the builder's work and does not change during it.
    struct Built {
        Component* component;
        const ComponentType* type;
        const TemplateComponent* entry;
        GameObject* object;
        std::string path;
    };

    const Template& source;
    std::vector<Built> built;

    // Every type is checked before anything is made, so a fault builds nothing at all.
    bool CheckTypes(const TemplateNode& node, const std::string& path) {
        for (const auto& c : node.components) {
            const ComponentType* type = ComponentRegistry::Find(c.type);
            if (!type) return Fail("unknown component type \"" + c.type + "\"", path);
            if (!type->create) return Fail("component type \"" + c.type + "\" cannot be made from a template", path);
        }
        for (const auto& child : node.children)
            if (!CheckTypes(child, Join(path, child.name))) return false;
        return true;
    }

    // Logs and returns false, so callers can report and give up in one statement.
    bool Fail(const std::string& what, const std::string& path) const {
        Log::Error("Template \"" + source.source() + "\": " + what + " at \"" + path + "\"");
        return false;
    }

    static void ApplyTransform(const TemplateNode& node, GameObject& object) {
        Transform& t = object.transform();
        t.SetLocalRotation(node.rot);
        t.SetLocalScale(node.scale);
        if (RectTransform* r = t.AsRect()) {
            r->SetAnchorMin(node.anchorMin);
            r->SetAnchorMax(node.anchorMax);
            r->SetPivot(node.pivot);
            r->SetSizeDelta(node.size);
            r->SetAnchoredPosition(node.pos);
        } else {
            t.SetLocalPosition(node.pos);
        }
    }

    // Fills an object that already exists, then creates and fills its children, parents before
    // children. Stops at the first fault; clearing up the partial tree is left to Instantiate.
    bool Build(const TemplateNode& node, GameObject& object, const std::string& path) {
        ApplyTransform(node, object);
        object.m_activeSelf = node.active;
        for (const auto& entry : node.components) {
            const ComponentType* type = ComponentRegistry::Find(entry.type);
            Component* c = object.AddComponentOfType(*type);
            if (!c) return Fail("component type \"" + entry.type + "\" could not be made", path);
            c->m_enabled = entry.enabled;
            for (const auto& field : type->fields) {
                auto it = entry.data.find(field.name);
                // A field the entry does not mention keeps the value the new component came with.
                if (it == entry.data.end()) continue;
                try {
                    field.read(*c, *it);
                } catch (const std::exception& e) {
                    return Fail("field \"" + field.name + "\" of " + entry.type + ": " + e.what(), path);
                }
            }
            built.push_back({c, type, &entry, &object, path});
        }
        for (const auto& childNode : node.children) {
            GameObject* child = GameObject::CreateIn(childNode.name, &object, childNode.rect, false);
            if (!Build(childNode, *child, Join(path, childNode.name))) return false;
        }
        return true;
    }

    static GameObject* Instantiate(const Template& original, GameObject* parent);

    // Runs after the whole tree is built, because a path may lead to an object created later than
    // the component that refers to it. Paths are looked up from the component's own object, not
    // from the root.
    bool BindRefs() {
        for (const Built& b : built) {
            for (const auto& [field, paths] : b.entry->refs) {
                const RefInfo* info = b.type->FindRef(field);
                if (!info) return Fail(b.entry->type + " has no ref \"" + field + "\"", b.path);
                // A single ref needs exactly one path; a list ref takes any number, including
                // none.
                if (!info->isList && paths.size() != 1)
                    return Fail("ref \"" + field + "\" of " + b.entry->type + " takes one path", b.path);
                std::vector<GameObject*> targets;
                for (const auto& p : paths) {
                    GameObject* target = b.object->Find(p);
                    if (!target)
                        return Fail("ref \"" + field + "\" of " + b.entry->type + ": \"" + p + "\" not found", b.path);
                    targets.push_back(target);
                }
                if (!info->bind(*b.component, targets))
                    return Fail("ref \"" + field + "\" of " + b.entry->type + ": a target lacks the wanted component", b.path);
            }
        }
        return true;
    }
};

// Collects the text values of one key over all components, parents before children and siblings in
// file order, duplicates included. Only top-level keys of an entry are seen, and values that are
// not text are skipped.
std::vector<std::string> Template::FieldTexts(std::string_view field) const {
    std::vector<std::string> texts;
    std::vector<const TemplateNode*> stack{m_root.get()};
    while (!stack.empty()) {
        const TemplateNode* node = stack.back();
        stack.pop_back();
        for (const TemplateComponent& c : node->components) {
            if (!c.data.is_object()) continue;
            auto it = c.data.find(field);
            if (it != c.data.end() && it->is_string()) texts.push_back(it->get<std::string>());
        }
        // Pushed in reverse because the stack hands back the last one first: for children A and B,
        // B goes in before A, so A and everything under it is visited before B.
        for (auto child = node->children.rbegin(); child != node->children.rend(); ++child) stack.push_back(&*child);
    }
    return texts;
}

GameObject* Instantiate(const Template& original, GameObject* parent) { return TemplateBuilder::Instantiate(original, parent); }

// Throws only for a missing Application, which is a mistake of the caller; faults in the template
// are logged and give nullptr.
GameObject* TemplateBuilder::Instantiate(const Template& original, GameObject* parent) {
    Application* app = Application::Current();
    if (!app) throw std::logic_error("Instantiate: no running Application");
    const TemplateNode& node = original.root();
    TemplateBuilder builder{original, {}};
    if (!builder.CheckTypes(node, node.name)) return nullptr;
    // Only the created root gets the suffix; error paths keep the template's plain name.
    GameObject* root = GameObject::CreateIn(node.name + "(Clone)", parent, node.rect, true);
    // The short circuit keeps BindRefs from running on a partly built tree.
    if (!builder.Build(node, *root, node.name) || !builder.BindRefs()) {
        // Nothing has been awoken yet: it goes without a trace.
        app->world().DestroyImmediate(root);
        return nullptr;
    }
    // The order matters: the tree leaves its building state only once fields and refs are set,
    // then its active state is worked out, and then the world takes it in.
    root->m_building = false;
    root->RefreshActiveInHierarchy();
    app->world().SyncTree(root);
    return root;
}

GameObject* Instantiate(const std::shared_ptr<const Template>& original, GameObject* parent) {
    if (!original) {
        Log::Error("Instantiate: no template (not loaded)");
        return nullptr;
    }
    return Instantiate(*original, parent);
}

}  // namespace engine
