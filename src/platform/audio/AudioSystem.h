#pragma once
// Owns the sound output of one engine: the OpenAL device and context, the buffers made from
// clips, the listener volume, and the sources and listeners that are enabled. At the end of
// every frame it places each source relative to the listener and applies changed fields.
//
// A recording renders the mix on demand through OpenAL Soft's loopback device: at the end of
// every frame the mix is rendered up to the engine's unscaled time, so a recording covers
// exactly the game's own time, however fast or slow the frames came.
//
// Until open() succeeds it is silent: sources still play, pause, loop and end by their clocks
// (the engine's unscaled time), so the game behaves the same with or without a device.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioConfig.h"
#include "platform/audio/AudioVoice.h"
#include "platform/audio/PeakLimiter.h"
#include "platform/audio/WaveRecorder.h"
#include "platform/core/Math.h"
#include "platform/scene/EngineSystem.h"

namespace ws {

class Engine;
class AudioClip;
class AudioSource;
class AudioListener;

class AudioSystem : public EngineSystem {
 public:
  explicit AudioSystem(Engine& engine);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // Opens the output (closing any open one first). When it cannot be had, says why in one log
  // line and stays silent. Returns the output obtained.
  AudioOutput open(const AudioConfig& config);
  // Stops every voice and closes the device; a recording is finished and moved to its file.
  void close();
  AudioOutput output() const { return output_; }
  bool hasDevice() const { return device_ != nullptr; }
  // Clips the device holds a copy of.
  size_t deviceBufferCount() const { return buffers_.size(); }
  // Clips from this size (the music, the weather's beds) are held by the device only while a
  // voice holds them: a level's music would otherwise stay for the whole run.
  static constexpr size_t kLongClipBytes = 1 << 20;
  const std::string& deviceName() const { return deviceName_; }
  // The sound devices OpenAL can play on, by the names AudioConfig::deviceName takes.
  static std::vector<std::string> deviceNames();

  // The listener volume over every sound, 0 to 1.
  float volume() const { return volume_; }
  void setVolume(float volume);
  // The level of every source that is not music, 0 to 1, under the listener volume: the sound
  // effects have a slider of their own that must leave the music alone.
  float effectsVolume() const { return effectsVolume_; }
  void setEffectsVolume(float volume);

  // The engine's unscaled time: the clock sounds play by.
  double now() const;

  void endOfFrame() override;

  // Used by sources and listeners.
  void addSource(AudioSource& source);
  void removeSource(AudioSource& source);
  void addListener(AudioListener& listener);
  void removeListener(AudioListener& listener);
  // The listener in use: the one enabled last.
  AudioListener* listener() const;
  // A new voice, or none when silent or out of voices (that is logged once).
  std::optional<AudioVoice> makeVoice();
  // The OpenAL buffer holding a clip, made on first use; 0 when silent.
  unsigned bufferFor(const std::shared_ptr<const AudioClip>& clip);
  // Whether a clip plays as a stream from its file rather than from one buffer: the long ones.
  bool streams(const AudioClip& clip) const;
  // A world point as a voice position: relative to the listener, scaled towards it by
  // `spatialBlend` (0 is at the listener, heard without direction or distance).
  Vec3 voicePosition(Vec3 world, float spatialBlend) const;

 private:
  struct Buffer {
    std::weak_ptr<const AudioClip> clip;
    unsigned id = 0;
    bool longClip = false;  // let go whenever no voice holds it, and read again when next played
  };

  static constexpr int kRecordRate = 44100;

  bool openDevice(const AudioConfig& config, std::string& why);
  bool openLoopback(const AudioConfig& config, std::string& why);
  void releaseVoicesAndBuffers();
  // Renders the mix from where the recording stands up to the unscaled time `until`.
  void renderMixUntil(double until);
  // Writes what the limiter still holds and moves the file into place.
  void finishRecording();
  void dropUnusedBuffers();
  void updateListenerPose();

  Engine& engine_;
  AudioOutput output_ = AudioOutput::Silent;
  void* device_ = nullptr;   // ALCdevice
  void* context_ = nullptr;  // ALCcontext
  std::string deviceName_;
  WaveRecorder recorder_;
  std::optional<PeakLimiter> limiter_;  // while recording
  void* renderSamples_ = nullptr;  // alcRenderSamplesSOFT of the loopback device
  int64_t renderedFrames_ = 0;     // frames of the mix rendered, counted from unscaled time 0
  float volume_ = 1;
  float effectsVolume_ = 1;
  bool outOfVoicesLogged_ = false;
  Vec3 listenerPosition_{0};
  Quat listenerRotation_{1, 0, 0, 0};
  std::vector<AudioSource*> sources_;
  std::vector<AudioListener*> listeners_;
  std::unordered_map<const AudioClip*, Buffer> buffers_;
};

}  // namespace ws
