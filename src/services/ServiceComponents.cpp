/*
 * Binds each service component class to a fixed name string; a class may be renamed, but its
 * string must keep matching the templates.
 */
#include "services/ServiceComponents.h"

#include "engine/object/ComponentType.h"
#include "services/AdvertOverlay.h"
#include "services/ClockManager.h"
#include "services/RewardVideoService.h"

void ServiceComponents::RegisterAll() {
    using engine::RegisterComponent;
    RegisterComponent<RewardVideoService>("RewardVideoService");
    RegisterComponent<ClockManager>("ClockManager");
    RegisterComponent<AdvertOverlay>("AdvertOverlay");
}
