/*
 * Plays sound effects on objects borrowed from a pool and background music on one source of its
 * own. Waking registers the manager, and start builds the music source, the pool and the table of
 * clips by name, so effects need start to have run. Each effect is listed while its object is on
 * loan, and a timed routine returns the object after the clip's length. A scene unload cancels
 * those routines and returns the objects directly. Muting works on the listener's volume, apart
 * from the player's music and effects levels.
 */
#include "audio/AudioMgr.h"

#include <algorithm>

#include "core/PlayerSettings.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace ws {

EngineSlot<AudioMgr> AudioMgr::_instance;

namespace {
constexpr const char* kIdleName = "AudioObjectPool";
}

void AudioMgr::awake() {
  _instance = this;
  GameSounds::Attach(this);
  // The manager outlives scene changes, which is why it listens for unloads to end the sounds of
  // the old scene.
  engine().dontDestroyOnLoad(&gameObject());
}

void AudioMgr::onDestroy() {
  // The callback holds `this`, so it must be gone before the manager is.
  if (unloadListener_) engine().scenes().removeUnloadedListener(unloadListener_);
  GameSounds::Detach(this);
  // The slot is emptied only if it still points here; another manager may have taken it since.
  if (_instance == this) _instance = nullptr;
}

void AudioMgr::SetMusicVolume(float volume) {
  if (_bgAudio) _bgAudio->volume = volume;
}

void AudioMgr::start() {
  playaudioList.clear();
  unloadListener_ = engine().scenes().addUnloadedListener([this](const std::string&) { OnSceneUnloaded(); });
  GameObject* music = engine().createObject(kIdleName, &transform());
  auto* source = music->addComponent<AudioSource>();
  // Set before the pool is built, because the pool copies this object.
  source->playOnAwake = false;
  source->music = true;
  _bgAudio = source;
  const PlayerSettings player = PlayerSettings::Current(engine().settings());
  // Comes after _bgAudio is assigned; before that, the music level would have no source to go to
  // and be lost.
  SetPlayerVolumes(player.musicVolume, player.soundVolume);
  audioObjectPool = std::make_unique<AudioObjectPool>(music, initAudioObjectCount, &transform());
  for (const auto& clip : audioList) {
    if (!clip) continue;
    // Names are keys: a second clip of the same name is left out (the first one plays).
    if (!audioDic.emplace(clip->name(), clip).second)
      logWarning("AudioMgr: the clip list holds \"{}\" twice; the first one is used", clip->name());
  }
}

// The unnamed float is ignored. While muted, or without a clip, no object is taken from the pool.
void AudioMgr::PlayAudio(const std::shared_ptr<AudioClip>& audioClip_, Vec3 pos, float, float volume, bool isLoop) {
  if (isMute || !audioClip_) return;
  Play(audioObjectPool->GetInstance(), audioClip_, audioClip_->name(), pos, volume, isLoop);
}

void AudioMgr::PlayAudio(Vec3 audioPos, const std::string& audioName, float volume, bool isLoop) {
  if (isMute) return;
  auto it = audioDic.find(audioName);
  // An unknown name is passed over silently.
  if (it == audioDic.end()) return;
  Play(audioObjectPool->GetInstance(), it->second, audioName, audioPos, volume, isLoop);
}

void AudioMgr::Play(GameObject* go, const std::shared_ptr<AudioClip>& clip, const std::string& name, Vec3 pos,
                    float volume, bool isLoop) {
  go->transform().setPosition(pos);
  go->setName(name);
  auto* source = go->getComponent<AudioSource>();
  source->clip = clip;
  source->music = false;  // the pool's objects are copies of the music source
  source->volume = isMute ? 0 : volume;
  source->loop = isLoop;
  source->play();
  // From here on the sound is held by a Ref, which turns empty when the source is destroyed, where
  // a plain pointer would dangle.
  Ref<AudioSource> ref(source);
  playaudioList.push_back(ref);
  // A looping sound too is given back after one pass of its clip.
  startRoutine(DestroyAudioGo(ref, clip->length()));
}

// Waits for the clip's length and then returns the object. The source may be destroyed during the
// wait, so GiveBack checks the Ref first.
Routine AudioMgr::DestroyAudioGo(Ref<AudioSource> source, float delayTime) {
  co_await Wait::seconds(delayTime);
  GiveBack(source);
}

// The caller must have checked that the source still exists. Taking it off the list and restoring
// the defaults keeps the next sound from inheriting this one's loop, volume or clip.
void AudioMgr::ResetSource(const Ref<AudioSource>& source) {
  AudioSource* s = source.get();
  if (s->isPlaying()) s->stop();
  playaudioList.erase(std::remove(playaudioList.begin(), playaudioList.end(), source), playaudioList.end());
  s->playOnAwake = false;
  s->loop = false;
  s->volume = 1;
  s->clip.reset();
  s->gameObject().setName(kIdleName);
}

void AudioMgr::GiveBack(const Ref<AudioSource>& source) {
  // A source destroyed meanwhile is neither reset nor returned.
  if (!source) {
    // An empty Ref no longer tells which source it was, so all dead entries are swept out
    // together.
    playaudioList.erase(std::remove_if(playaudioList.begin(), playaudioList.end(),
                                       [](const Ref<AudioSource>& s) { return !s; }),
                        playaudioList.end());
    return;
  }
  // The reset comes first, so that the object is silent and off the list before the pool can lend
  // it again.
  ResetSource(source);
  audioObjectPool->ReleaseInstance(&source->gameObject());
}

void AudioMgr::PlayHit(const Transform& target) {
  // An empty list leaves no index to draw.
  if (hit.empty()) return;
  int index = engine().random().range(0, static_cast<int>(hit.size()));
  PlayAudio(hit[index], target.position(), 1, 1, false);
}

void AudioMgr::PlayBgAudio(const std::string& name, float volume, bool isLoop) {
  auto set = std::find_if(sceneBgMusics.begin(), sceneBgMusics.end(),
                          [&](const SceneBgMusic& m) { return m.name == name; });
  // An unknown set or one without clips leaves the current music playing.
  if (set == sceneBgMusics.end() || set->audioClips.empty()) return;
  int index = engine().random().range(0, static_cast<int>(set->audioClips.size()));
  const auto& clip = set->audioClips[index];
  AudioSource* music = _bgAudio.get();
  if (!clip || !music) return;
  music->clip = clip;
  music->loop = isLoop;
  music->volume = isMute ? 0 : volume;
  music->gameObject().setName(name);
  music->play();
}

void AudioMgr::StopAudio(AudioSource* source) {
  if (source) source->stop();
}

void AudioMgr::PauseAudio(AudioSource* source) {
  if (source) source->pause();
}

void AudioMgr::ResumeAudio(AudioSource* source) {
  if (source) source->unPause();
}

// Stops every listed effect of that name; the music is not in the list and plays on. Stopped
// sounds stay on loan until their routine returns them.
void AudioMgr::StopAudio(const std::string& name) {
  std::vector<AudioSource*> named;
  for (const auto& s : playaudioList)
    if (s && s->gameObject().name() == name) named.push_back(s.get());
  for (AudioSource* s : named) s->stop();
}

void AudioMgr::StopAllAudio() {
  if (AudioSource* music = _bgAudio.get()) music->stop();
  auto playing = playaudioList;
  for (const auto& s : playing)
    if (s) s->stop();
}

void AudioMgr::OnSceneUnloaded() {
  // The routines go first, so that none can later return an object that has already been given
  // back here.
  stopAllRoutines();
  StopAllAudio();
  // Their pending releases went with the routines: give the objects back now, or the pool
  // would lose them for good.
  auto playing = playaudioList;
  // Walks a copy, because GiveBack erases from playaudioList and would invalidate the loop's
  // iterators.
  for (const auto& s : playing) GiveBack(s);
  playaudioList.clear();
}

void AudioMgr::IsMute(bool value) {
  if (value == isMute) return;  // a second "mute" must not remember the silence as the volume
  if (value) {
    // The listener's volume is remembered before it is silenced: muted at 0.8, it comes back at
    // 0.8.
    tempVolume = AudioListener::volume();
    AudioListener::setVolume(0);
  } else {
    AudioListener::setVolume(tempVolume);
  }
  isMute = value;
}

void AudioMgr::VolumeScale(float value) {
  volumeScale = std::clamp(value, 0.0f, 1.0f);
  if (!isMute) AudioListener::setVolume(volumeScale);
}

void AudioMgr::SetPlayerVolumes(float music, float sound) {
  // mixVolume is separate from volume, so the player's level survives when PlayBgAudio sets the
  // volume of a new piece.
  if (AudioSource* source = _bgAudio.get()) source->mixVolume = std::clamp(music, 0.0f, 1.0f);
  engine().system<AudioSystem>().setEffectsVolume(sound);
}

}  // namespace ws
