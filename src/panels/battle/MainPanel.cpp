// MainPanel: the battle screen's board geometry and layers.
#include "panels/battle/MainPanel.h"

#include "engine/object/ComponentDescriptor.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Image.h"
#include "ui/UIManager.h"

MainPanel* MainPanel::GetOpen() {
    engine::GameObject* object = UIManager::Instance().GetOpenUI(kName);
    return object ? object->GetComponent<MainPanel>() : nullptr;
}

void MainPanel::Describe(engine::ComponentDescriptor& d) {
    d.Ref("bg", &MainPanel::bg)
        .Ref("BG", &MainPanel::BG)
        .Ref("gridOrigin", &MainPanel::gridOrigin)
        .Ref("gridSize", &MainPanel::gridSize)
        .Ref("bossNode", &MainPanel::bossNode)
        .Ref("monsterRoot", &MainPanel::monsterRoot)
        .Ref("towerRoot", &MainPanel::towerRoot)
        .Ref("bulletRoot", &MainPanel::bulletRoot)
        .Ref("bossShadow", &MainPanel::bossShadow)
        .Ref("zidanPiaozi", &MainPanel::zidanPiaozi)
        .Ref("zidanPiaoziBig", &MainPanel::zidanPiaoziBig);
}

void MainPanel::Register() { engine::RegisterComponent<MainPanel>(kName); }

void MainPanel::OnUICreate() { MeasureCell(); }

void MainPanel::MeasureCell() {
    engine::GameObject* size = gridSize.Get();
    engine::RectTransform* rect = size ? size->rectTransform() : nullptr;
    if (!rect) {
        engine::Log::Error("MainPanel: \"BattleRoot/gridBg/GridSize\" has no rectangle; the board cells have no size");
        return;
    }
    cellSize = rect->size();
}

engine::Vec2 MainPanel::GetGridOrigin() {
    if (!m_originRead) {
        if (engine::GameObject* origin = gridOrigin.Get()) {
            m_origin = origin->transform().localPosition();
            m_originRead = true;
        }
    }
    return m_origin;
}

void MainPanel::OnUIOpen(UICallback callback, UIArgs) {
    if (callback) callback();
}
