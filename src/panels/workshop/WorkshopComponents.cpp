// The workshop screens' component names.
#include "panels/workshop/WorkshopComponents.h"

#include "engine/object/ComponentType.h"
#include "panels/progression/getGoldPanel.h"
#include "panels/workshop/FactoryInfoDialog.h"
#include "panels/workshop/FactoryItem.h"
#include "panels/workshop/FactoryUpgradeDialog.h"
#include "panels/workshop/MineShopPanel.h"
#include "panels/workshop/MiningPanel.h"
#include "panels/workshop/OfflineIncomeDialog.h"
#include "panels/workshop/SelectWorkerDialog.h"
#include "panels/workshop/TapMine.h"
#include "panels/workshop/WorkerItem.h"
#include "panels/workshop/WorkerSlot.h"

// Ties each workshop component class to the name by which it is registered, once per run however
// often it is called.
void WorkshopComponents::RegisterAll() {
    // A function-local static is initialised once, even if several threads arrive together, so the
    // lambda's body does not run again on later calls. The value itself carries nothing; it exists
    // to drive that single run.
    static const bool done = [] {
        using engine::RegisterComponent;
        // The names are plain strings that the compiler cannot check against the classes, so
        // renaming a class leaves its registered name as it was.
        RegisterComponent<MiningPanel>("MiningPanel");
        RegisterComponent<FactoryItem>("FactoryItem");
        RegisterComponent<WorkerSlot>("WorkerSlot");
        RegisterComponent<TapMine>("TapMine");
        RegisterComponent<SelectWorkerDialog>("SelectWorkerDialog");
        RegisterComponent<WorkerItem>("WorkerItem");
        RegisterComponent<FactoryUpgradeDialog>("FactoryUpgradeDialog");
        RegisterComponent<FactoryInfoDialog>("FactoryInfoDialog");
        RegisterComponent<getGoldPanel>("getGoldPanel");
        RegisterComponent<OfflineIncomeDialog>("OfflineIncomeDialog");
        RegisterComponent<MineShopPanel>("MineShopPanel");
        RegisterComponent<MineShopCounter>("MineShopCounter");
        return true;
    }();
    (void)done;
}
