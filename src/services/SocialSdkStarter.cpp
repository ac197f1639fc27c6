/*
 * Brings up the social service and keeps its object across scene loads. If the service is already
 * running, awake() only activates the app; otherwise activation waits for onInitComplete().
 */
#include "services/SocialSdkStarter.h"

#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/services/PlatformServices.h"

namespace ws {

void SocialSdkStarter::awake() {
  engine().dontDestroyOnLoad(&gameObject());
  SocialSdk& sdk = engine().system<PlatformServices>().social();
  if (sdk.isInitialized()) {
    sdk.activateApp();
    return;
  }
  // The callbacks may come after this component is gone; the Ref then reads as empty and they do
  // nothing.
  Ref<SocialSdkStarter> self(this);
  sdk.init([self] { if (self) self->onInitComplete(); },
           [self](bool shown) { if (self) self->onGameShown(shown); });
}

void SocialSdkStarter::onInitComplete() {
  SocialSdk& sdk = engine().system<PlatformServices>().social();
  if (sdk.isInitialized())
    sdk.activateApp();
  else
    logInfo("The social service failed to start; the game runs on without it");
}

void SocialSdkStarter::onGameShown(bool isGameShown) { engine().time().setTimeScale(isGameShown ? 1.0f : 0.0f); }

}  // namespace ws
