/*
 * Registers the ad page as "AdsPage" and binds its title, countdown and close button to the field
 * names content uses.
 */
#include "platform/services/AdsComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/services/AdsPage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace ws {

void registerAdsComponents(ComponentRegistry& registry) {
  registry.add<AdsPage>("AdsPage")
      .field("title", &AdsPage::title)
      .field("countdown", &AdsPage::countdown)
      .field("closeButton", &AdsPage::closeButton);
}

}  // namespace ws
