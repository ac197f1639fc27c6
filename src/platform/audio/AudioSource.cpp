/*
 * Plays one main clip and overlapping one-shots, each timed by a PlaybackClock and, when the
 * device has a voice to give, heard through an AudioVoice. A sound with a voice counts as playing
 * for as long as the voice does; without one, the clock decides. play() and playOneShot() start
 * sounds at once, and syncToOutput() later applies field changes, clears finished sounds and
 * refills the stream. onEnable() registers the source with the audio system, which makes those
 * sync calls; onDisable() stops it, frees its voices and takes it off the list.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Transform.h"

namespace ws {

AudioSystem* AudioSource::system() const { return &engine().system<AudioSystem>(); }

double AudioSource::now() const { return engine().time().unscaledTimeAsDouble(); }

float AudioSource::appliedPitch() const { return std::clamp(pitch, 0.0f, 3.0f); }

// With volume 0.5, mixVolume 0.8 and an effects volume of 0.5, music gets 0.4 and any other source
// 0.2.
float AudioSource::outputGain() const {
  float gain = std::clamp(volume, 0.0f, 1.0f) * std::clamp(mixVolume, 0.0f, 1.0f);
  return music ? gain : gain * system()->effectsVolume();
}

void AudioSource::applySettings(AudioVoice& voice, float volumeScale, bool looping) const {
  voice.setGain(outputGain() * std::max(0.0f, volumeScale));
  voice.setPitch(appliedPitch());
  voice.setLooping(looping);
  voice.setDistances(minDistance, maxDistance);
}

bool AudioSource::mainPlaying() const {
  if (!playing_ || paused_) return false;
  if (voice_) return voice_->playing();
  return clock_.playing(now(), playing_->length(), clockLoop_);
}

bool AudioSource::oneShotPlaying(const OneShot& shot) const {
  if (shot.clock.paused()) return false;
  if (shot.voice) return shot.voice->playing();
  return shot.clock.playing(now(), shot.clip->length(), false);
}

// playing_ keeps the clip that was started apart from the public clip field, which is how
// followFieldChanges() notices a swap. The clock is started with a device too, so the sound goes
// on in time if its voice is missing or dropped later.
void AudioSource::play() {
  if (!clip || !isActiveAndEnabled()) return;
  AudioSystem& sys = *system();
  playing_ = clip;
  paused_ = false;
  clockPitch_ = appliedPitch();
  clockLoop_ = loop;
  clock_.setRate(now(), clockPitch_);
  clock_.start(now());
  if (sys.hasDevice()) startMainVoice(sys);
}

void AudioSource::startMainVoice(AudioSystem& sys) {
  // The voice is kept from one play to the next. If none can be had, the clip runs silently on its
  // clock.
  if (!voice_) voice_ = sys.makeVoice();
  if (!voice_) return;
  if (sys.streams(*playing_)) {
    dropStream();
    // A source cannot queue pieces while a whole buffer is attached. Clearing voiceBuffer_ as well
    // makes a later unstreamed clip attach its buffer again.
    voice_->setBuffer(0);
    voiceBuffer_ = 0;
    stream_ = std::make_unique<AudioStream>(playing_, voice_->id());
    stream_->start(0, loop);
  } else {
    unsigned buffer = sys.bufferFor(playing_);
    voice_->stop();  // a paused voice would otherwise resume where it was
    if (buffer != voiceBuffer_) {
      voice_->setBuffer(buffer);
      voiceBuffer_ = buffer;
    }
    stream_.reset();  // the voice has let go of its buffers
  }
  applySettings(*voice_, 1, loop && !stream_);  // a stream loops by reading its file again
  voice_->setPosition(sys.voicePosition(transform().position(), spatialBlend));
  voice_->play();
}

void AudioSource::pause() {
  if (paused_ || (!mainPlaying() && oneShots_.empty())) return;
  paused_ = true;
  clock_.pause(now());
  if (voice_) voice_->pause();
  for (OneShot& shot : oneShots_) {
    shot.clock.pause(now());
    if (shot.voice) shot.voice->pause();
  }
}

void AudioSource::unPause() {
  if (!paused_) return;
  paused_ = false;
  clock_.resume(now());
  if (voice_) voice_->resume();
  for (OneShot& shot : oneShots_) {
    shot.clock.resume(now());
    if (shot.voice) shot.voice->resume();
  }
}

void AudioSource::stop() {
  paused_ = false;
  clock_.stop();
  if (voice_) voice_->stop();
  dropStream();
  oneShots_.clear();
}

bool AudioSource::isPlaying() const {
  if (mainPlaying()) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(), [this](const OneShot& s) { return oneShotPlaying(s); });
}

void AudioSource::playOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
  if (!oneShot || !isActiveAndEnabled()) return;
  AudioSystem& sys = *system();
  OneShot shot;
  shot.clip = std::move(oneShot);
  shot.volumeScale = volumeScale;
  shot.clock.setRate(now(), appliedPitch());
  shot.clock.start(now());
  if (sys.hasDevice()) shot.voice = sys.makeVoice();
  if (shot.voice) {
    shot.buffer = sys.bufferFor(shot.clip);
    shot.voice->setBuffer(shot.buffer);
    applySettings(*shot.voice, volumeScale, false);
    shot.voice->setPosition(sys.voicePosition(transform().position(), spatialBlend));
    shot.voice->play();
  }
  // A shot without a voice is kept too, so isPlaying() counts it until its clock runs out.
  oneShots_.push_back(std::move(shot));
}

float AudioSource::time() const {
  if (!playing_) return 0;
  // A voice that is neither playing nor paused has finished or been stopped, which reads as the
  // start.
  if (voice_ && !voice_->playing() && !voice_->paused()) return 0;
  if (stream_) return stream_->position();
  if (voice_) return voice_->offset();
  return clock_.position(now(), playing_->length(), clockLoop_);
}

void AudioSource::setTime(float seconds) {
  if (!playing_ || !clock_.started()) return;
  // Keeps the target at least one frame before the end: a 2-second clip at 1000 Hz can be set to
  // 1.999 at most.
  seconds = std::clamp(seconds, 0.0f, std::max(0.0f, playing_->length() - 1.0f / playing_->frequency()));
  clock_.seek(now(), seconds);
  if (stream_ && voice_) {
    // The state is read first because restarting the stream leaves the source stopped. A paused
    // voice is played and paused again, so that a later resume carries on from the new place.
    const bool wasPaused = voice_->paused(), wasPlaying = voice_->playing();
    stream_->start(seconds, loop);
    if (wasPlaying || wasPaused) voice_->play();
    if (wasPaused) voice_->pause();
  } else if (voice_) {
    voice_->setOffset(seconds);
  }
}

// Brings the clock in line with fields the game has changed. The end of the clip is checked first,
// while the clock still has the old pitch and loop setting that the clip was playing with.
void AudioSource::followFieldChanges() {
  if (clock_.started() && !paused_ && !mainPlaying()) clock_.stop();  // the clip came to its end
  if (clock_.started() && clip != playing_) {  // another clip was given: this one stops
    clock_.stop();
    if (voice_) voice_->stop();
    dropStream();
  }
  float p = appliedPitch();
  if (p != clockPitch_) {
    clock_.setRate(now(), p);
    for (OneShot& shot : oneShots_) shot.clock.setRate(now(), p);
    clockPitch_ = p;
  }
  // Seeking to the position within the current pass forgets the passes already played. A 2-second
  // clip looped for 5 seconds is 1 second into its pass; when the loop is turned off it has 1
  // second left, instead of counting as long over.
  if (loop != clockLoop_) {
    // The pass under way plays to its end, wherever the loop was.
    if (clock_.started() && playing_) clock_.seek(now(), clock_.position(now(), playing_->length(), clockLoop_));
    clockLoop_ = loop;
  }
}

void AudioSource::dropFinishedOneShots() {
  // oneShotPlaying() is false for a paused shot, so pausing is tested separately, or a paused shot
  // would be erased and never resume.
  std::erase_if(oneShots_, [this](const OneShot& s) { return !s.clock.paused() && !oneShotPlaying(s); });
}

void AudioSource::syncToOutput(AudioSystem& sys) {
  // Refilling comes first because it restarts a stream that ran dry. Otherwise
  // followFieldChanges() would find the voice stopped and take the clip for finished.
  refillStream();
  followFieldChanges();
  dropFinishedOneShots();
  if (!voice_ && oneShots_.empty()) return;
  Vec3 at = sys.voicePosition(transform().position(), spatialBlend);
  if (voice_) {
    applySettings(*voice_, 1, loop && !stream_);
    voice_->setPosition(at);
  }
  for (OneShot& shot : oneShots_)
    if (shot.voice) {
      applySettings(*shot.voice, shot.volumeScale, false);
      shot.voice->setPosition(at);
    }
}

void AudioSource::refillStream() {
  if (stream_ && !paused_) stream_->refill(loop);
}

// The voice lets go of the stream's buffers first.
void AudioSource::dropStream() {
  if (!stream_) return;
  if (voice_) voice_->setBuffer(0);
  stream_.reset();
}

// Voices go before the stream, whose buffers must be released by their source first. Clocks and
// one-shots stay, so sounds still under way when the device closes run on silently.
void AudioSource::dropVoices() {
  voice_.reset();
  stream_.reset();
  voiceBuffer_ = 0;
  for (OneShot& shot : oneShots_) shot.voice.reset();
}

// A streamed clip adds nothing here: voiceBuffer_ is 0 while streaming, and the stream owns its
// own buffers.
void AudioSource::collectHeldBuffers(std::vector<unsigned>& out) const {
  if (voice_ && voiceBuffer_) out.push_back(voiceBuffer_);
  for (const OneShot& shot : oneShots_)
    if (shot.voice && shot.buffer) out.push_back(shot.buffer);
}

void AudioSource::onEnable() {
  system()->addSource(*this);
  registered_ = true;
  if (playOnAwake && clip) play();
}

void AudioSource::onDisable() {
  stop();
  dropVoices();
  // onDestroy() comes through here as well, so a second call must not deregister again. The audio
  // system is looked up with a call that may find none.
  if (!registered_) return;
  registered_ = false;
  if (auto* sys = engine().findSystem<AudioSystem>()) sys->removeSource(*this);
}

void AudioSource::onDestroy() { onDisable(); }

}  // namespace ws
