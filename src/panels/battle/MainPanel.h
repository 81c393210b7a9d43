// The main battle screen, as far as the battle itself needs it: the board's grid origin and
// cell size, the boss node, the two backgrounds and the parent layers of the actor views.
#pragma once

#include "engine/object/Ref.h"
#include "engine/runtime/Math.h"
#include "ui/panels/BaseUI.h"

namespace engine {
class ComponentDescriptor;
class GameObject;
class Image;
}  // namespace engine

// Opened by the name "MainPanel". Its ready callback runs at every opening, once the panel
// is built and its cell size is known; the battle builds its mode and board there.
// Template children (paths from the panel's root):
//   "bg" (Image: chapter and mining background), "BG" (Image: endless background),
//   "BattleRoot/gridBg/GridOrigin", "BattleRoot/gridBg/GridSize", "BattleRoot/BossNode",
//   "BattleRoot/MonsterRoot", "BattleRoot/gridBg/towerRoot", "BattleRoot/BulletRoot",
//   "BattleRoot/BossShadow", " 界面功能/zidanPiaozi", " 界面功能/zidanPiaoziBig".
// The board, the boss node and the three layers share one frame of local coordinates, so a
// cell position, a monster position and a bullet position compare directly.
class MainPanel : public BaseUI {
public:
    static constexpr const char* kName = "MainPanel";

    // The open battle screen's component, or nullptr.
    static MainPanel* GetOpen();

    // Local position of "BattleRoot/gridBg/GridOrigin", read once and then kept.
    engine::Vec2 GetGridOrigin();
    // Size of the rectangle of "BattleRoot/gridBg/GridSize", set when the panel is built.
    engine::Vec2 GetCellSize() const { return cellSize; }
    // "BattleRoot/BossNode": every mode places its monster at its local position.
    engine::GameObject* GetBossNode() const { return bossNode.Get(); }

    engine::Ref<engine::Image> bg;
    engine::Ref<engine::GameObject> BG;
    engine::Ref<engine::GameObject> gridOrigin;
    engine::Ref<engine::GameObject> gridSize;
    engine::Ref<engine::GameObject> bossNode;
    engine::Ref<engine::GameObject> monsterRoot;
    engine::Ref<engine::GameObject> towerRoot;
    engine::Ref<engine::GameObject> bulletRoot;
    engine::Ref<engine::GameObject> bossShadow;
    engine::Ref<engine::GameObject> zidanPiaozi;
    engine::Ref<engine::GameObject> zidanPiaoziBig;
    engine::Vec2 cellSize;

    static void Describe(engine::ComponentDescriptor& d);
    // Registers the panel's component name (called at start-up by the battle manager).
    static void Register();

    void OnUIOpen(UICallback callback, UIArgs args) override;

protected:
    void OnUICreate() override;

private:
    void MeasureCell();

    bool m_originRead = false;
    engine::Vec2 m_origin;
};
