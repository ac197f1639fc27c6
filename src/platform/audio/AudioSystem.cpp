/*
 * Owns the OpenAL device and context, the buffers shared between sources, and the lists of live
 * sources and listeners. open() picks a sound device, a loopback device that records the mix, or
 * silence, and the rest of the code asks whether there is a context before using it. Sources
 * register themselves and ask here for voices, buffers and positions. endOfFrame() drives the
 * regular work: it renders the recording up to now, takes the listener's pose, syncs each source
 * and drops buffers no longer needed.
 */
#include "platform/audio/AudioSystem.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ContentError.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Transform.h"

namespace ws {

namespace {
ALCdevice* asDevice(void* d) { return static_cast<ALCdevice*>(d); }
ALCcontext* asContext(void* c) { return static_cast<ALCcontext*>(c); }
// Extension functions are looked up by name while the program runs, and a name the library lacks
// gives null, so callers test the result before use.
template <class Fn>
Fn alcFunction(const char* name) {
  return reinterpret_cast<Fn>(alcGetProcAddress(nullptr, name));
}
}  // namespace

AudioSystem::AudioSystem(Engine& engine) : engine_(engine) {}

AudioSystem::~AudioSystem() { close(); }

// Closes whatever was open first, so it can be called again to change outputs. The result is the
// output really in use: a device that fails to open leaves a warning and Silent, not an error.
AudioOutput AudioSystem::open(const AudioConfig& config) {
  close();
  outOfVoicesLogged_ = false;
  if (config.output == AudioOutput::Silent) return output_;
  std::string why;
  if (!openDevice(config, why)) {
    logWarning("Audio: {}; sounds play silently", why);
    return output_;
  }
  output_ = config.output;
  // Gain falls as reference over distance: at the default rolloff and a reference distance of 1, a
  // sound 4 units away plays at a quarter. Clamping keeps it level below the reference and beyond
  // the maximum distance.
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  alDopplerFactor(0);
  // The listener stays at the origin: voices are placed relative to it.
  alListenerf(AL_GAIN, volume_);
  if (output_ == AudioOutput::Recording)
    logInfo("Audio: recording the mix to {}", config.recordFile.string());
  else
    logInfo("Audio: playing on '{}'", deviceName_);
  return output_;
}

std::vector<std::string> AudioSystem::deviceNames() {
  // Every output when the library lists them all, else the ones it lists by default; each name
  // ends with a zero, the list with a second one.
  const bool all = alcIsExtensionPresent(nullptr, "ALC_ENUMERATE_ALL_EXT") == ALC_TRUE;
  const ALCchar* list = alcGetString(nullptr, all ? ALC_ALL_DEVICES_SPECIFIER : ALC_DEVICE_SPECIFIER);
  std::vector<std::string> names;
  // Steps over each name and its zero. For "A", "BB" and the closing zero the steps are 2 and 3
  // characters, landing on the empty name that ends the loop. A null list gives no names.
  for (const ALCchar* name = list; name && *name; name += names.back().size() + 1) names.emplace_back(name);
  return names;
}

// The members are set only once everything has worked. On failure the local device and context are
// undone here and device_ stays null, which close() reads as nothing to release.
bool AudioSystem::openDevice(const AudioConfig& config, std::string& why) {
  if (config.output == AudioOutput::Recording) return openLoopback(config, why);
  const char* name = config.deviceName.empty() ? nullptr : config.deviceName.c_str();
  ALCdevice* device = alcOpenDevice(name);
  if (!device) {
    why = name ? "cannot open the sound device '" + config.deviceName + "'" : "no default sound device can be opened";
    return false;
  }
#ifdef __EMSCRIPTEN__
  const ALCint* attributes = nullptr;  // the browser's OpenAL refuses the effect-send attribute
#else
  const ALCint attributes[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};  // the game uses no effect slots
#endif
  ALCcontext* context = alcCreateContext(device, attributes);
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    why = "the sound device opened but gave no playing context";
    return false;
  }
  device_ = device;
  context_ = context;
  const ALCchar* opened = alcGetString(device, ALC_DEVICE_SPECIFIER);
  deviceName_ = opened ? opened : "";
  return true;
}

// Opens a device that plays nowhere and hands over its mix when asked. Each step that fails undoes
// the ones before it, in reverse order, and puts the reason in why.
bool AudioSystem::openLoopback(const AudioConfig& config, std::string& why) {
  if (config.recordFile.empty()) {
    why = "a recording was asked for without a file to record to";
    return false;
  }
  auto openDevice = alcFunction<LPALCLOOPBACKOPENDEVICESOFT>("alcLoopbackOpenDeviceSOFT");
  auto supported = alcFunction<LPALCISRENDERFORMATSUPPORTEDSOFT>("alcIsRenderFormatSupportedSOFT");
  auto render = alcFunction<LPALCRENDERSAMPLESSOFT>("alcRenderSamplesSOFT");
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") || !openDevice || !supported || !render) {
    why = "cannot record the mix (this OpenAL has no loopback device)";
    return false;
  }
  const char* name = config.deviceName.empty() ? nullptr : config.deviceName.c_str();
  ALCdevice* device = openDevice(name);
  if (!device) {
    why = name ? "cannot record through the sound device '" + config.deviceName + "'" : "cannot open a device to record with";
    return false;
  }
  // OpenAL's limiter evens out loud moments (a shot over the music and the animals); asked for
  // here so a user's OpenAL settings cannot turn it off. It may still overshoot for a sample or
  // two at an onset, so the mix comes as floats and our own limiter makes the 16-bit file.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                               ALC_FREQUENCY, kRecordRate, ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE,
                               ALC_MAX_AUXILIARY_SENDS, 0, 0};
  // The device is asked about the format first; if it refuses, no context is made and the failure
  // path below closes the device.
  ALCcontext* context = supported(device, kRecordRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)
                            ? alcCreateContext(device, attributes)
                            : nullptr;
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    why = "the recording device gave no mixing context";
    return false;
  }
  // The file is opened last, so a device that cannot mix leaves no recorder open. The recorder
  // writes its own reason into why, which is then wrapped in the longer message.
  if (!recorder_.open(config.recordFile, 2, kRecordRate, why)) {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
    why = "cannot record the mix (" + why + ")";
    return false;
  }
  device_ = device;
  context_ = context;
  renderSamples_ = reinterpret_cast<void*>(render);
  // The recording starts at the current time, not at zero: opened 12 seconds into the run, it
  // counts from frame 12 × kRecordRate and has no silent lead-in.
  renderedFrames_ = std::llround(now() * kRecordRate);
  limiter_.emplace(2, kRecordRate);
  deviceName_ = "loopback";
  return true;
}

// Renders from where the last call ended up to the given time. The target comes from the absolute
// time rather than from adding up frame lengths, so rounding errors do not build up and the sound
// keeps pace with the clock. A time already reached renders nothing.
void AudioSystem::renderMixUntil(double until) {
  if (!recorder_.isOpen() || !renderSamples_) return;
  auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(renderSamples_);
  const int64_t target = std::llround(until * kRecordRate);
  // Long stretches are split so the streams can be refilled in between: 10000 frames are rendered
  // as 4096, 4096 and 1808.
  constexpr int64_t kChunk = 4096;
  std::vector<float> mix;
  std::vector<int16_t> samples;
  while (renderedFrames_ < target) {
    // However long the frame, streams never run dry inside it.
    for (AudioSource* s : sources_) s->refillStream();
    const int64_t frames = std::min(kChunk, target - renderedFrames_);
    mix.resize(static_cast<size_t>(frames * 2));
    render(asDevice(device_), mix.data(), static_cast<ALCsizei>(frames));
    samples.clear();
    limiter_->process(mix, samples);
    recorder_.write(samples);
    renderedFrames_ += frames;
  }
}

void AudioSystem::finishRecording() {
  // close() calls this for every kind of device, and an ordinary one has no recorder open.
  if (!recorder_.isOpen()) return;
  std::vector<int16_t> samples;
  // The limiter's remaining output must be written before the file is finished, or the recording
  // would lose its tail.
  if (limiter_) limiter_->finish(samples);
  recorder_.write(samples);
  limiter_.reset();
  std::string why;
  if (!recorder_.finish(why)) logError("Audio: the recorded mix could not be written: {}", why);
}

void AudioSystem::close() {
  if (!device_) {
    output_ = AudioOutput::Silent;
    return;
  }
  // What played up to now goes into the recording before the voices stop.
  renderMixUntil(now());
  // Voices and buffers belong to the context, so they are released while it is still current.
  releaseVoicesAndBuffers();
  // A context should not be current when it is destroyed, and its device can be closed only after
  // it is gone.
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(asContext(context_));
  alcCloseDevice(asDevice(device_));
  context_ = nullptr;
  device_ = nullptr;
  renderSamples_ = nullptr;
  finishRecording();
  output_ = AudioOutput::Silent;
  deviceName_.clear();
}

void AudioSystem::releaseVoicesAndBuffers() {
  // OpenAL refuses to delete a buffer that a source still uses, so the voices are dropped first.
  for (AudioSource* s : sources_) s->dropVoices();
  for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.id);
  buffers_.clear();
}

void AudioSystem::setVolume(float volume) {
  // The level is kept even without a device, and open() applies it to the next one.
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (context_) alListenerf(AL_GAIN, volume_);
}

void AudioSystem::setEffectsVolume(float volume) { effectsVolume_ = std::clamp(volume, 0.0f, 1.0f); }

double AudioSystem::now() const { return engine_.time().unscaledTimeAsDouble(); }

void AudioSystem::endOfFrame() {
  // The mix up to now is what the last frame left playing; this frame's changes sound from now on.
  renderMixUntil(now());
  // voicePosition() uses the stored pose, so it has to be current before the sources place their
  // voices.
  updateListenerPose();
  for (size_t i = 0; i < sources_.size(); ++i) sources_[i]->syncToOutput(*this);
  if (context_) dropUnusedBuffers();
}

void AudioSystem::updateListenerPose() {
  AudioListener* l = listener();
  // Without a listener, sounds are heard from the world's origin with no rotation.
  listenerPosition_ = l ? l->transform().position() : Vec3(0);
  listenerRotation_ = l ? l->transform().rotation() : Quat(1, 0, 0, 0);
}

// Frees a buffer when its clip no longer exists, or when it is long and no voice holds it. Short
// ones stay for as long as their clip, so frequent effects are not read from disk at every play. A
// finished voice still holds its buffer until it is given another or dropped.
void AudioSystem::dropUnusedBuffers() {
  std::vector<unsigned> held;
  // Held buffers matter only for long clips, so the sources are not asked when there are none.
  if (std::any_of(buffers_.begin(), buffers_.end(), [](const auto& b) { return b.second.longClip; }))
    for (AudioSource* s : sources_) s->collectHeldBuffers(held);
  auto unheldLong = [&held](const Buffer& b) {
    return b.longClip && std::find(held.begin(), held.end(), b.id) == held.end();
  };
  for (auto it = buffers_.begin(); it != buffers_.end();) {
    if (it->second.clip.expired() || unheldLong(it->second)) {
      alDeleteBuffers(1, &it->second.id);
      it = buffers_.erase(it);
    } else {
      ++it;
    }
  }
}

void AudioSystem::addSource(AudioSource& source) {
  // Adding a source twice leaves one entry, so it is synced once a frame.
  if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioSystem::removeSource(AudioSource& source) { std::erase(sources_, &source); }

void AudioSystem::addListener(AudioListener& listener) {
  // Removing it first puts a listener that is added again at the end of the list, where it becomes
  // the one in use. The pose is refreshed at once, so a sound started before the frame ends is
  // already placed correctly.
  removeListener(listener);
  listeners_.push_back(&listener);
  updateListenerPose();
}

void AudioSystem::removeListener(AudioListener& listener) {
  std::erase(listeners_, &listener);
  // If the listener in use goes, the one added before it takes over immediately.
  updateListenerPose();
}

AudioListener* AudioSystem::listener() const { return listeners_.empty() ? nullptr : listeners_.back(); }

std::optional<AudioVoice> AudioSystem::makeVoice() {
  if (!context_) return std::nullopt;
  auto voice = AudioVoice::create();
  // The warning is given once per open(), since a busy scene could otherwise repeat it for every
  // sound.
  if (!voice && !outOfVoicesLogged_) {
    logWarning("Audio: the sound device has no voice left; further sounds play silently");
    outOfVoicesLogged_ = true;
  }
  return voice;
}

// Returns the clip's buffer, uploading it on first use so that sources playing the same clip share
// one. A result of 0 means no sound, and callers carry on with it.
unsigned AudioSystem::bufferFor(const std::shared_ptr<const AudioClip>& clip) {
  if (!context_ || !clip) return 0;
  auto it = buffers_.find(clip.get());
  if (it != buffers_.end()) {
    // The map is keyed by address, which a new clip may reuse after an old one is freed. The weak
    // reference tells them apart: if it has expired, the entry belongs to the old clip.
    if (!it->second.clip.expired()) return it->second.id;
    alDeleteBuffers(1, &it->second.id);  // a clip that went, at the same address
    buffers_.erase(it);
  }
  std::vector<int16_t> samples;
  try {
    samples = clip->readSamples();
  } catch (const ContentError& e) {
    logError("Audio: the clip '{}' plays silently: {}", clip->name(), e.what());
    buffers_[clip.get()] = Buffer{clip, 0};  // said once, not at every play
    return 0;
  }
  // Clears any earlier error, so the check below reports only on creating and filling this buffer.
  alGetError();
  ALuint id = 0;
  alGenBuffers(1, &id);
  alBufferData(id, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
               static_cast<ALsizei>(samples.size() * sizeof(int16_t)), clip->frequency());
  if (ALenum err = alGetError(); err != AL_NO_ERROR) {
    logError("Audio: the clip '{}' could not be given to the sound device (OpenAL error {:#x})", clip->name(), err);
    if (id) alDeleteBuffers(1, &id);
    // Nothing is stored for a failed upload, so the next play tries again, unlike a file that
    // could not be read.
    return 0;
  }
  buffers_[clip.get()] = Buffer{clip, id, samples.size() * sizeof(int16_t) >= kLongClipBytes};
  return id;
}

bool AudioSystem::streams(const AudioClip& clip) const {
  // One minute of 44100 Hz stereo comes to 2646000 frames × 2 channels × 2 bytes, or 10584000
  // bytes. A clip made from samples has no file to stream from and goes into a single buffer
  // whatever its size.
  const auto bytes = static_cast<size_t>(clip.sampleFrames()) * static_cast<size_t>(clip.channels()) * sizeof(int16_t);
  return context_ && !clip.file().empty() && bytes >= kLongClipBytes;
}

Vec3 AudioSystem::voicePosition(Vec3 world, float spatialBlend) const {
  // Puts the position in the listener's own axes, then pulls it towards the listener. With an
  // unrotated listener at (10, 0, 0), a sound at (13, 0, 5) is at (3, 0, 5); a blend of 0.5 makes
  // that (1.5, 0, 2.5), and flipping z gives (1.5, 0, -2.5). A blend of 0 always lands on the
  // listener, so distance and direction have no effect.
  Vec3 local = glm::inverse(listenerRotation_) * (world - listenerPosition_);
  local *= std::clamp(spatialBlend, 0.0f, 1.0f);
  return {local.x, local.y, -local.z};  // OpenAL looks down -z
}

}  // namespace ws
