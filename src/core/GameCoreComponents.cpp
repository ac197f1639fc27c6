#include "core/GameCoreComponents.h"

#include "core/GameManager.h"
#include "core/MyGame.h"
#include "core/Resource.h"
#include "core/SaveManangr.h"
#include "platform/scene/ComponentRegistry.h"
#include "ui/home/UIEventListener.h"

namespace ws {

void registerGameCoreComponents(ComponentRegistry& registry) {
  registry.add<MyGame>("MyGame");
  registry.add<SaveManangr>("SaveManangr");
  registry.add<GameManager>("GameManager");
  registry.add<Resource>("Resource")
      .field("gunObjs", &Resource::gunObjs)
      .field("showGun", &Resource::showGun)
      .field("isopen", &Resource::isopen);
  registry.add<UIEventListener>("UIEventListener");
}

}  // namespace ws
