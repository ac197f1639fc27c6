#include "core/GameCoreComponents.h"

#include "audio/AudioMgr.h"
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
  registry.add<AudioMgr>("AudioMgr")
      .field("audioList", &AudioMgr::audioList)
      .field("sceneBgMusics", &AudioMgr::sceneBgMusics)
      .field("initAudioObjectCount", &AudioMgr::initAudioObjectCount)
      .field("tempVolume", &AudioMgr::tempVolume)
      .field("isMute", &AudioMgr::isMute)
      .field("hit", &AudioMgr::hit)
      .field("volumeScale", &AudioMgr::volumeScale);
}

}  // namespace ws
