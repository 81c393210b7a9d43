// SelectWorkerDialog: chooses the Zorbit that works in one factory slot.
#pragma once

#include <vector>

#include "core/EventManager.h"
#include "engine/object/Ref.h"
#include "ui/panels/BaseUI.h"

namespace engine {
class Button;
class ComponentDescriptor;
class GameObject;
class Text;
}  // namespace engine

class WorkerItem;
struct RuntimeFactoryData;

// Opened by a worker slot with {factory id, slot (0-based)}; shown as
// "Dialog/UIRoot/HintBoxUI/SelectWorkerDialog". One row "WorkerItem(Clone)" under `content`
// per Zorbit kind from the player's best down to kind 1; a kind with no free Zorbit cannot be
// picked. Raises OpenWorkerSelectDialog once its rows exist, SelectWorker (the kind) when a
// row is picked and ChooseWorker when the choice is confirmed. The mine keeps the working
// counts: a Zorbit works in one slot at most.
class SelectWorkerDialog : public BaseUI {
public:
    static constexpr const char* kRowTemplate = "ui_prefab/panel/startpanel/WorkShop/WorkerItem";

    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> infoText;
    engine::Ref<engine::Button> chooseBtn;
    engine::Ref<engine::Button> removeBtn;
    engine::Ref<engine::Button> closeBtn;

    int factoryId = 0;
    int slot = 0;
    int selection = -1;  // the kind picked; -1 before a pick

    void OnUIOpen(UICallback callback, UIArgs args) override;
    void OnClickSelectWorker(WorkerItem* row);
    void OnClickChoose();
    void OnClickRemove();
    void OnClickClose();
    void OnRefreshSlot(RuntimeFactoryData factory);
    void Close(bool flag) override;

    // The kind at work in the slot now; -1 when it is empty.
    int CurrentWorker() const;

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void OnUICreate() override;
    void OnDestroy() override;

private:
    void BuildRows();
    void ShowInfo();
    void Unsubscribe();

    std::vector<engine::Ref<WorkerItem>> m_rows;
    Core::Events::ScopedConnection m_onRefreshSlot;
};
