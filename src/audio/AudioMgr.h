#pragma once
// Plays the game's one-shot sounds on pooled sound objects and the music of the hunting
// grounds on one music source; a global mute and master volume. One instance, reached through
// AudioMgr::_instance, kept across scene loads. The clip list and music sets are content
// (Resources/Audio/AudioMgr). The game core reaches it as its GameSounds.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioObjectPool.h"
#include "audio/SceneBgMusic.h"
#include "core/GameSounds.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/EngineSlot.h"

namespace ws {

class Transform;

class AudioMgr : public Component, public GameSounds {
 public:
  static EngineSlot<AudioMgr> _instance;

  std::vector<std::shared_ptr<AudioClip>> audioList;  // clips that can be played by name
  std::vector<Ref<AudioSource>> playaudioList;        // sources playing and not yet given back
  std::vector<SceneBgMusic> sceneBgMusics;
  int32_t initAudioObjectCount = 5;
  float tempVolume = 1;  // master volume remembered while muted
  bool isMute = false;
  std::vector<std::shared_ptr<AudioClip>> hit;
  float volumeScale = 1;
  std::map<std::string, std::shared_ptr<AudioClip>> audioDic;
  std::unique_ptr<AudioObjectPool> audioObjectPool;
  Ref<AudioSource> _bgAudio;  // the music source; callers set its volume directly

  // `pitch` is accepted and not applied.
  void PlayAudio(const std::shared_ptr<AudioClip>& audioClip_, Vec3 pos, float pitch, float volume, bool isLoop);
  // By name from the clip list; a name not in it plays nothing.
  void PlayAudio(Vec3 audioPos, const std::string& audioName, float volume, bool isLoop) override;
  void PlayHit(const Transform& target);
  // The music set named `name` (a scene name); nothing changes when there is none.
  void PlayBgAudio(const std::string& name, float volume, bool isLoop);
  void SetMusicVolume(float volume) override;
  void StopAudio(AudioSource* source);
  void PauseAudio(AudioSource* source);
  void ResumeAudio(AudioSource* source);
  // Stops every playing pooled source whose object bears that name.
  void StopAudio(const std::string& name);
  void StopAllAudio();

  bool IsMute() const { return isMute; }
  void IsMute(bool value);
  float VolumeScale() const { return volumeScale; }
  void VolumeScale(float value);
  // The player's sliders: music is the music source's own level, sound the level of every other
  // sound; neither touches the other or the master volume.
  void SetPlayerVolumes(float music, float sound);

  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  Routine DestroyAudioGo(Ref<AudioSource> source, float delayTime);
  void ResetSource(const Ref<AudioSource>& source);
  void GiveBack(const Ref<AudioSource>& source);
  void OnSceneUnloaded();
  void Play(GameObject* go, const std::shared_ptr<AudioClip>& clip, const std::string& name, Vec3 pos, float volume,
            bool isLoop);

  int unloadListener_ = 0;
};

}  // namespace ws
