// The achievement screen: ArchivementPanel lists one ArchivementItemComponent row per
// achievement kind, each with its stage's description, progress, rewards and claim button.
#pragma once

#include <cstdint>
#include <optional>

#include "core/EventManager.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "tables/Achieve.h"

namespace engine {
class Button;
class ComponentDescriptor;
class GameObject;
class Image;
class Text;
}  // namespace engine

// One row, made from the template "ArchItem". Follows RefreshAchievementItem of its kind
// from Load until it is destroyed.
class ArchivementItemComponent : public engine::Component {
public:
    engine::Ref<engine::Text> descText;
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::Image> progressBar;  // filled by the stage's share reached
    engine::Ref<engine::GameObject> coinRoot;
    engine::Ref<engine::Text> coinText;
    engine::Ref<engine::GameObject> zorbitRoot;
    engine::Ref<engine::Image> zorbitIcon;
    engine::Ref<engine::Text> zorbitText;
    engine::Ref<engine::Button> getBtn;    // shown while the stage is reached and not claimed
    engine::Ref<engine::GameObject> overUI;  // every stage claimed

    Achieve kind{};

    // Binds the row to a running achievement and draws it; a kind that cannot be drawn
    // writes its description to the log.
    void Load(Achieve achievement);
    // Redraws the row; false when the kind has no running record or stage row.
    bool Refresh();
    void OnRefreshAchievementItem(Achieve changed);
    // Claims the current stage; the row redraws on the event the claim raises.
    void TouchGetBtn();

    // "3-15" for the level key 3015.
    static std::string ChapterLevelText(const std::string& levelKey);
    // Main-line levels passed by a level key (chapter × 1000 + level): chapter 2's level 0
    // comes after chapter 1's ten. Nothing for a key that is not such a number.
    static std::optional<std::int64_t> LevelsPassed(const std::string& levelKey);

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Core::Events::ScopedConnection m_onRefresh;
};

// A sub-screen of the fight page (with a FightSubScreen beside it).
class ArchivementPanel : public engine::Component {
public:
    static constexpr const char* kItemTemplate = "ArchItem";

    engine::Ref<engine::GameObject> content;

    static void Describe(engine::ComponentDescriptor& d);

protected:
    // One row per running kind, in kind order.
    void Start() override;
};
