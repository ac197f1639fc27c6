#pragma once
// Plays clips at its object's position. Fields changed between calls (volume, pitch, loop,
// distances, spatial blend) take effect at the end of the frame; play() applies them at once.
// Giving it another clip while it plays stops it, as play() with the new clip would restart it.
//
// With a device, "playing" is what the device is doing; without one it follows the clip's
// length on the engine's unscaled clock (sounds go on while game time is frozen).
#include <memory>
#include <optional>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioStream.h"
#include "platform/audio/AudioVoice.h"
#include "platform/audio/PlaybackClock.h"
#include "platform/scene/Component.h"

namespace ws {

class AudioSystem;

class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  float volume = 1;          // 0 to 1
  bool loop = false;
  float pitch = 1;           // playback speed, 0 to 3
  bool playOnAwake = true;   // play the clip whenever the source is enabled
  float spatialBlend = 0;    // 0: heard as is, at the listener; 1: placed in the world
  float minDistance = 1;     // full volume up to here, then falling with distance
  float maxDistance = 500;   // no further fall beyond here
  // The player's level for this kind of sound (the music's slider), over `volume`.
  float mixVolume = 1;
  // Music plays at its own level; every other source also follows the effects volume.
  bool music = false;

  // Plays the clip from its start. Nothing happens without a clip.
  void play();
  void pause();
  void unPause();
  // Stops the clip and every one-shot, back to the start.
  void stop();
  // True while the clip or a one-shot plays (not while paused).
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // The gain the clip plays at before the listener volume: volume × mixVolume, and × the
  // effects volume unless this is music.
  float outputGain() const;
  // Plays a clip once over whatever plays, at volume × volumeScale, without changing `clip`.
  void playOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);
  // Seconds into the clip.
  float time() const;
  void setTime(float seconds);

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  // Called by the audio system.
  void syncToOutput(AudioSystem& system);
  void dropVoices();
  // Appends the device buffers its voices hold.
  void collectHeldBuffers(std::vector<unsigned>& out) const;
  // Queues more of a streamed clip.
  void refillStream();

 private:
  struct OneShot {
    std::shared_ptr<const AudioClip> clip;
    float volumeScale = 1;
    PlaybackClock clock;
    std::optional<AudioVoice> voice;
    unsigned buffer = 0;  // what the voice plays
  };

  AudioSystem* system() const;
  double now() const;
  float appliedPitch() const;
  void applySettings(AudioVoice& voice, float volumeScale, bool looping) const;
  bool mainPlaying() const;
  bool oneShotPlaying(const OneShot& shot) const;
  void startMainVoice(AudioSystem& system);
  void followFieldChanges();
  void dropFinishedOneShots();
  void dropStream();

  std::shared_ptr<const AudioClip> playing_;  // the clip play() started
  PlaybackClock clock_;
  bool paused_ = false;
  // Before the voice, so the voice lets go of the stream's buffers before they go.
  std::unique_ptr<AudioStream> stream_;
  std::optional<AudioVoice> voice_;
  unsigned voiceBuffer_ = 0;
  std::vector<OneShot> oneShots_;
  float clockPitch_ = 1;
  bool clockLoop_ = false;
  bool registered_ = false;
};

}  // namespace ws
