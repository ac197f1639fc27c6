/*
 * Registers the ad manager by name and binds no fields.
 */
#include "services/AdMgrComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "services/AdMgr.h"

namespace ws {

void registerAdMgrComponents(ComponentRegistry& registry) { registry.add<AdMgr>("AdMgr"); }

}  // namespace ws
