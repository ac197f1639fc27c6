/*
 * Registers the attribution tracker and the social starter by name, with no fields bound for
 * either.
 */
#include "services/ServicesComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "services/AttributionTracker.h"
#include "services/SocialSdkStarter.h"

namespace ws {

void registerServicesComponents(ComponentRegistry& r) {
  r.add<AttributionTracker>("AttributionTracker");
  r.add<SocialSdkStarter>("SocialSdkStarter");
}

}  // namespace ws
