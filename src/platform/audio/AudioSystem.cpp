#include "platform/audio/AudioSystem.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/OpenAlProcess.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Transform.h"

namespace ws {

namespace {
ALCdevice* asDevice(void* d) { return static_cast<ALCdevice*>(d); }
ALCcontext* asContext(void* c) { return static_cast<ALCcontext*>(c); }
}  // namespace

AudioSystem::AudioSystem(Engine& engine) : engine_(engine) {}

AudioSystem::~AudioSystem() { close(); }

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
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  alDopplerFactor(0);
  // The listener stays at the origin: voices are placed relative to it.
  alListenerf(AL_GAIN, volume_);
  if (output_ == AudioOutput::Recording)
    logInfo("Audio: recording the mix to {}", recordFile_.string());
  else
    logInfo("Audio: playing on '{}'", deviceName_);
  return output_;
}

bool AudioSystem::openDevice(const AudioConfig& config, std::string& why) {
  if (config.output == AudioOutput::Recording) {
    if (config.recordFile.empty()) {
      why = "a recording was asked for without a file to record to";
      return false;
    }
    if (!OpenAlProcess::useWaveWriter(waveFile_, why)) {
      why = "cannot record the mix (" + why + ")";
      return false;
    }
  } else if (!OpenAlProcess::useSystemDevices()) {
    why = "no sound device: this process records its mix instead";
    return false;
  }
  const char* name = config.deviceName.empty() ? nullptr : config.deviceName.c_str();
  ALCdevice* device = alcOpenDevice(name);
  if (!device) {
    why = name ? "cannot open the sound device '" + config.deviceName + "'" : "no default sound device can be opened";
    return false;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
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
  recordFile_ = config.output == AudioOutput::Recording ? config.recordFile : std::filesystem::path();
  return true;
}

void AudioSystem::close() {
  if (!device_) {
    output_ = AudioOutput::Silent;
    return;
  }
  releaseVoicesAndBuffers();
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(asContext(context_));
  alcCloseDevice(asDevice(device_));  // the wave writer completes its file here
  context_ = nullptr;
  device_ = nullptr;
  if (output_ == AudioOutput::Recording) finishRecording();
  output_ = AudioOutput::Silent;
  deviceName_.clear();
}

void AudioSystem::releaseVoicesAndBuffers() {
  for (AudioSource* s : sources_) s->dropVoices();
  for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.id);
  buffers_.clear();
}

void AudioSystem::finishRecording() {
  std::error_code ec;
  if (recordFile_.has_parent_path()) std::filesystem::create_directories(recordFile_.parent_path(), ec);
  std::filesystem::rename(waveFile_, recordFile_, ec);
  if (ec) {  // another file system: copy it over
    ec.clear();
    std::filesystem::copy_file(waveFile_, recordFile_, std::filesystem::copy_options::overwrite_existing, ec);
    std::error_code ignored;
    std::filesystem::remove(waveFile_, ignored);
  }
  if (ec)
    logError("Audio: the recorded mix could not be written to {}: {}", recordFile_.string(), ec.message());
  recordFile_.clear();
}

void AudioSystem::setVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (context_) alListenerf(AL_GAIN, volume_);
}

float AudioSystem::now() const { return engine_.time().unscaledTime(); }

void AudioSystem::endOfFrame() {
  updateListenerPose();
  for (size_t i = 0; i < sources_.size(); ++i) sources_[i]->syncToOutput(*this);
  if (context_) dropUnusedBuffers();
}

void AudioSystem::updateListenerPose() {
  AudioListener* l = listener();
  listenerPosition_ = l ? l->transform().position() : Vec3(0);
  listenerRotation_ = l ? l->transform().rotation() : Quat(1, 0, 0, 0);
}

void AudioSystem::dropUnusedBuffers() {
  for (auto it = buffers_.begin(); it != buffers_.end();) {
    if (it->second.clip.expired()) {
      alDeleteBuffers(1, &it->second.id);
      it = buffers_.erase(it);
    } else {
      ++it;
    }
  }
}

void AudioSystem::addSource(AudioSource& source) {
  if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioSystem::removeSource(AudioSource& source) { std::erase(sources_, &source); }

void AudioSystem::addListener(AudioListener& listener) {
  removeListener(listener);
  listeners_.push_back(&listener);
  updateListenerPose();
}

void AudioSystem::removeListener(AudioListener& listener) {
  std::erase(listeners_, &listener);
  updateListenerPose();
}

AudioListener* AudioSystem::listener() const { return listeners_.empty() ? nullptr : listeners_.back(); }

std::optional<AudioVoice> AudioSystem::makeVoice() {
  if (!context_) return std::nullopt;
  auto voice = AudioVoice::create();
  if (!voice && !outOfVoicesLogged_) {
    logWarning("Audio: the sound device has no voice left; further sounds play silently");
    outOfVoicesLogged_ = true;
  }
  return voice;
}

unsigned AudioSystem::bufferFor(const std::shared_ptr<const AudioClip>& clip) {
  if (!context_ || !clip) return 0;
  auto it = buffers_.find(clip.get());
  if (it != buffers_.end()) {
    if (!it->second.clip.expired()) return it->second.id;
    alDeleteBuffers(1, &it->second.id);  // a clip that went, at the same address
    buffers_.erase(it);
  }
  alGetError();
  ALuint id = 0;
  alGenBuffers(1, &id);
  const auto& samples = clip->samples();
  alBufferData(id, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
               static_cast<ALsizei>(samples.size() * sizeof(int16_t)), clip->frequency());
  if (ALenum err = alGetError(); err != AL_NO_ERROR) {
    logError("Audio: the clip '{}' could not be given to the sound device (OpenAL error {:#x})", clip->name(), err);
    if (id) alDeleteBuffers(1, &id);
    return 0;
  }
  buffers_[clip.get()] = Buffer{clip, id};
  return id;
}

Vec3 AudioSystem::voicePosition(Vec3 world, float spatialBlend) const {
  Vec3 local = glm::inverse(listenerRotation_) * (world - listenerPosition_);
  local *= std::clamp(spatialBlend, 0.0f, 1.0f);
  return {local.x, local.y, -local.z};  // OpenAL looks down -z
}

}  // namespace ws
