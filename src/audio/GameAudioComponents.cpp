/*
 * Ties content field names to AudioMgr's members, so that content can supply its clips, pool size
 * and volume settings; running state such as the playing list and the pool is left out.
 */
#include "audio/GameAudioComponents.h"

#include "audio/AudioMgr.h"
#include "platform/scene/ComponentRegistry.h"

namespace ws {

void registerGameAudioComponents(ComponentRegistry& registry) {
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
