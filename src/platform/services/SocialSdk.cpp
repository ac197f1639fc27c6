/*
 * Completes start-up inside init() itself and passes app events to the shared event log.
 */
#include "platform/services/SocialSdk.h"

namespace ws {

void LocalSocialSdk::init(std::function<void()> onInitComplete, std::function<void(bool)> onGameShown) {
  onHide_ = std::move(onGameShown);
  // Set before the callback, which runs even after a failed init and can read isInitialized().
  initialized_ = !failInit_;
  if (onInitComplete) onInitComplete();
}

void LocalSocialSdk::activateApp() {
  ++activations_;
  events_->append("social", "activateApp", {});
}

void LocalSocialSdk::logAppEvent(const std::string& name) { events_->append("social", name, {}); }

void LocalSocialSdk::setGameShown(bool shown) {
  if (onHide_) onHide_(shown);
}

}  // namespace ws
