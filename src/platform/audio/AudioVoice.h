#pragma once
// One OpenAL source: what an audio source plays through while a device is open. Positions are
// relative to the listener, in OpenAL's axes (x right, y up, z backwards).
#include <optional>

#include "platform/core/Math.h"

namespace ws {

class AudioVoice {
 public:
  // None when the device has no voice left.
  static std::optional<AudioVoice> create();
  AudioVoice(AudioVoice&& other) noexcept;
  AudioVoice& operator=(AudioVoice&& other) noexcept;
  AudioVoice(const AudioVoice&) = delete;
  AudioVoice& operator=(const AudioVoice&) = delete;
  ~AudioVoice();

  void setBuffer(unsigned buffer);
  void setGain(float gain);
  void setPitch(float pitch);
  void setLooping(bool loop);
  void setPosition(Vec3 relativeToListener);
  void setDistances(float minDistance, float maxDistance);
  void play();
  void pause();
  void resume();
  void stop();
  bool playing() const;
  bool paused() const;
  float offset() const;
  void setOffset(float seconds);
  // The OpenAL source, for a stream that queues buffers on it.
  unsigned id() const { return id_; }

 private:
  explicit AudioVoice(unsigned id) : id_(id) {}
  int state() const;
  unsigned id_ = 0;
};

}  // namespace ws
