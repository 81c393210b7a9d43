// Template: a screen-object tree described in JSON, loaded once and instantiated many times.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class GameObject;
struct TemplateNode;

// The JSON form:
//   { "name": "MainPanel", "active": true,
//     "rect": { "anchorMin": [0,0], "anchorMax": [1,1], "pivot": [0.5,0.5], "pos": [0,0],
//               "size": [0,0], "rot": 0, "scale": [1,1] },          (or "transform": {pos, rot, scale})
//     "components": [ { "type": "Image", "enabled": true, "sprite": "image/bg/G1" },
//                     { "type": "MainPanel", "refs": { "gridBg": "BattleRoot/gridBg" } } ],
//     "children": [ ... ] }
// A component's other members are its declared fields; "refs" bind its Ref fields to objects
// by path relative to the object carrying it ("" is that object; a list of paths binds a
// list of Refs).
class Template {
public:
    ~Template();
    Template(Template&&) noexcept;

    // nullptr (and one logged line naming `source`) on malformed JSON or shape.
    static std::shared_ptr<const Template> Parse(std::string_view text, std::string source);
    static std::shared_ptr<const Template> FromJson(const nlohmann::json& json, std::string source);

    // The root object's name.
    const std::string& name() const;
    // Where it came from (the resource path), for log lines.
    const std::string& source() const { return m_source; }
    const TemplateNode& root() const { return *m_root; }
    // Every text value that a component of the tree gives `field` ("sprite": the pictures the
    // tree shows), in tree order.
    std::vector<std::string> FieldTexts(std::string_view field) const;

private:
    Template(std::unique_ptr<TemplateNode> root, std::string source);
    std::unique_ptr<TemplateNode> m_root;
    std::string m_source;
};

// Builds the template's tree under `parent` (nullptr: a root of the active scene), the root
// named "<name>(Clone)". Refs are bound before any hook runs; then Awake/OnEnable run over
// the tree if it is active. An unknown component type, a field of the wrong kind or a ref
// whose path does not resolve builds nothing: nullptr and one logged line naming the
// template and the path.
GameObject* Instantiate(const Template& original, GameObject* parent = nullptr);
GameObject* Instantiate(const std::shared_ptr<const Template>& original, GameObject* parent = nullptr);

}  // namespace engine
