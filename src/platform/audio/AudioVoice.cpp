/*
 * Wraps one OpenAL source as a move-only owner: create() generates it, the setters and transport
 * calls pass their values on to OpenAL, and the destructor stops and deletes it. An id of 0 marks
 * a voice that was moved from and owns nothing.
 */
#include "platform/audio/AudioVoice.h"

#include <AL/al.h>

#include <algorithm>
#include <utility>

namespace ws {

std::optional<AudioVoice> AudioVoice::create() {
  // Clears any older error, so the check below sees only what alGenSources did.
  alGetError();
  ALuint id = 0;
  alGenSources(1, &id);
  if (alGetError() != AL_NO_ERROR || id == 0) return std::nullopt;
  // Every source is placed relative to the listener; the audio system works out where.
  alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
  alSourcef(id, AL_ROLLOFF_FACTOR, 1);
  return AudioVoice(id);
}

AudioVoice::AudioVoice(AudioVoice&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

AudioVoice& AudioVoice::operator=(AudioVoice&& other) noexcept {
  if (this != &other) {
    if (id_) alDeleteSources(1, &id_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

AudioVoice::~AudioVoice() {
  if (!id_) return;
  alSourceStop(id_);
  alDeleteSources(1, &id_);
}

void AudioVoice::setBuffer(unsigned buffer) {
  // OpenAL refuses a new buffer on a source that is playing or paused, so it is stopped first.
  alSourceStop(id_);
  alSourcei(id_, AL_BUFFER, static_cast<ALint>(buffer));
}

void AudioVoice::setGain(float gain) { alSourcef(id_, AL_GAIN, std::max(0.0f, gain)); }
void AudioVoice::setPitch(float pitch) { alSourcef(id_, AL_PITCH, std::max(0.0f, pitch)); }
void AudioVoice::setLooping(bool loop) { alSourcei(id_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE); }
void AudioVoice::setPosition(Vec3 p) { alSource3f(id_, AL_POSITION, p.x, p.y, p.z); }

void AudioVoice::setDistances(float minDistance, float maxDistance) {
  // Keeps 0 <= minimum <= maximum: distances of 5 and 2 are set as 5 and 5.
  minDistance = std::max(0.0f, minDistance);
  alSourcef(id_, AL_REFERENCE_DISTANCE, minDistance);
  alSourcef(id_, AL_MAX_DISTANCE, std::max(minDistance, maxDistance));
}

void AudioVoice::play() { alSourcePlay(id_); }
void AudioVoice::pause() { alSourcePause(id_); }
void AudioVoice::resume() {
  // alSourcePlay would restart a playing source from its beginning and start a stopped one anew,
  // so only a paused one is continued.
  if (paused()) alSourcePlay(id_);
}
void AudioVoice::stop() { alSourceStop(id_); }

int AudioVoice::state() const {
  ALint s = AL_STOPPED;
  alGetSourcei(id_, AL_SOURCE_STATE, &s);
  return s;
}

bool AudioVoice::playing() const { return state() == AL_PLAYING; }
bool AudioVoice::paused() const { return state() == AL_PAUSED; }

float AudioVoice::offset() const {
  ALfloat seconds = 0;
  alGetSourcef(id_, AL_SEC_OFFSET, &seconds);
  return seconds;
}

void AudioVoice::setOffset(float seconds) { alSourcef(id_, AL_SEC_OFFSET, std::max(0.0f, seconds)); }

}  // namespace ws
