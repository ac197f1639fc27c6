/*
 * Binds the names used in content files to the components' members; the clip codec header is
 * included so that the clip field can be read, written and copied.
 */
#include "platform/audio/AudioComponents.h"

#include "platform/audio/AudioClipCodec.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/ComponentRegistry.h"

namespace ws {

void registerAudioComponents(ComponentRegistry& registry) {
  // mixVolume is left out, so content files cannot set it.
  registry.add<AudioSource>("AudioSource")
      .field("clip", &AudioSource::clip)
      .field("volume", &AudioSource::volume)
      .field("loop", &AudioSource::loop)
      .field("pitch", &AudioSource::pitch)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .field("spatialBlend", &AudioSource::spatialBlend)
      .field("minDistance", &AudioSource::minDistance)
      .field("maxDistance", &AudioSource::maxDistance);
  registry.add<AudioListener>("AudioListener");
}

}  // namespace ws
