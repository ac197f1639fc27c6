/*
 * Registers the rating prompt and binds its three button references by name, so content can supply
 * the objects start() wires up.
 */
#include "services/RatingComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "services/GoogleInAppReview.h"

namespace ws {

void registerRatingComponents(ComponentRegistry& r) {
  r.add<GoogleInAppReview>("GoogleInAppReview")
      .field("_get", &GoogleInAppReview::_get)
      .field("_close", &GoogleInAppReview::_close)
      .field("app", &GoogleInAppReview::app);
}

}  // namespace ws
