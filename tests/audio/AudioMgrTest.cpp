/*
 * Checks how the audio manager lends pooled sound objects, plays music by scene name and applies
 * mute and master volume. The tests call the manager directly and then step a real engine, because
 * a finished sound goes back to the pool by elapsed game time. A sound moves from the idle pool to
 * playaudioList and back, so most checks compare those two sizes. Clip lengths and frame counts
 * are chosen together at 60 frames a second. The last test uses the shipped manager content
 * instead of the hand-made clips.
 */
#include "audio/AudioMgr.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "audio/GameAudioComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Template.h"
#include "StartedEngine.h"

namespace ws {
namespace {

// A clip of `seconds` of quiet noise.
std::shared_ptr<AudioClip> clip(const std::string& name, float seconds) {
  // With one channel at 8000 samples a second the sample count alone sets the length: 0.25 s gives
  // 2000 samples, 1 s gives 8000.
  int rate = 8000;
  std::vector<int16_t> samples(static_cast<size_t>(seconds * rate), 100);
  return std::make_shared<AudioClip>(name, 1, rate, std::move(samples));
}

class Sounds : public testing::Test {
 protected:
  // The lists must be filled before the first frame, because the manager builds its lookup by name
  // when it starts.
  void SetUp() override {
    mgr = engine.createObject("AudioMgr")->addComponent<AudioMgr>();
    mgr->audioList = {clip("UIClick", 0.25f), clip("Buy", 0.5f), clip("shootmiss", 1.0f)};
    mgr->hit = {clip("Hit_Flesh_1", 0.2f), clip("Hit_Flesh_2", 0.2f)};
    // The repeated "Scene_1" shows that the first match wins, and the lower-case "scene_4" that
    // names are told apart by case.
    mgr->sceneBgMusics = {{"Scene_1", {clip("Music_Scene_1", 20)}},
                          {"scene_4", {clip("Music_scene_4", 20)}},
                          {"Scene_1", {clip("Music_Other", 20)}}};
    frames(1);  // the manager starts: music source, pool, clips by name
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step(1.0f / 60.0f);
  }
  // Sound objects under the manager other than the music source.
  std::vector<GameObject*> pooledObjects() const {
    // Takes idle and playing objects alike, since both stay children of the manager. The music
    // source is left out by address, because it starts with the same name as the idle objects.
    std::vector<GameObject*> out;
    for (Transform* t : mgr->transform().children())
      if (&t->gameObject() != &mgr->_bgAudio->gameObject()) out.push_back(&t->gameObject());
    return out;
  }
  size_t idle() const { return mgr->audioObjectPool->pool.size(); }

  StartedEngine engine;
  // Not owned by the fixture: it must not be followed once the manager's object has been
  // destroyed.
  AudioMgr* mgr = nullptr;
};

TEST_F(Sounds, StartsWithAMusicSourceAndFiveIdleObjects) {
  EXPECT_EQ(AudioMgr::_instance, mgr);
  ASSERT_TRUE(mgr->_bgAudio);
  // The music object carries the pool's name only until music plays; PlayBgAudio then renames it
  // after the scene.
  EXPECT_EQ(mgr->_bgAudio->gameObject().name(), "AudioObjectPool");
  EXPECT_FALSE(mgr->_bgAudio->playOnAwake);
  EXPECT_EQ(idle(), 5u);
  for (GameObject* go : pooledObjects()) EXPECT_FALSE(go->activeSelf());
  // Three is the length of audioList: the two hit clips do not get entries of their own here.
  EXPECT_EQ(mgr->audioDic.size(), 3u);
  // Being in the persistent scene is what lets the manager outlive a scene change.
  EXPECT_EQ(mgr->gameObject().scene(), &engine.persistentScene());
}

TEST_F(Sounds, ASixthSoundInOneFrameGrowsThePoolForGood) {
  // No frame runs between the calls, so nothing can come back in time: five calls empty the pool
  // and the sixth has to create an object.
  for (int i = 0; i < 6; ++i) mgr->PlayAudio(Vec3(i, 0, 0), "UIClick", 1, false);
  EXPECT_EQ(idle(), 0u);
  EXPECT_EQ(mgr->playaudioList.size(), 6u);
  EXPECT_EQ(pooledObjects().size(), 6u);
  for (auto& s : mgr->playaudioList) {
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->gameObject().name(), "UIClick");
    EXPECT_TRUE(s->gameObject().activeSelf());
  }
  frames(20);  // 0.33 s: the 0.25 s clips are over
  // Six, not five: the additional object joins the pool instead of being destroyed.
  EXPECT_EQ(idle(), 6u);
  EXPECT_TRUE(mgr->playaudioList.empty());
  for (GameObject* go : pooledObjects()) {
    // A returned object has to look unused, or the next sound to borrow it would inherit the old
    // name, clip, volume or loop flag.
    EXPECT_EQ(go->name(), "AudioObjectPool");
    EXPECT_FALSE(go->activeSelf());
    auto* s = go->getComponent<AudioSource>();
    EXPECT_FALSE(s->clip);
    EXPECT_EQ(s->volume, 1);
    EXPECT_FALSE(s->loop);
  }
}

TEST_F(Sounds, IdleObjectsAreReusedInTheOrderTheyBecameIdle) {
  // The pool is a queue: objects are taken from the front and returned to the back.
  GameObject* first = mgr->audioObjectPool->pool.front().get();
  mgr->PlayAudio(Vec3(1, 2, 3), "Buy", 0.4f, false);
  AudioSource* s = mgr->playaudioList.back().get();
  EXPECT_EQ(&s->gameObject(), first);
  EXPECT_EQ(s->transform().position(), Vec3(1, 2, 3));
  EXPECT_FLOAT_EQ(s->volume, 0.4f);
  // 40 frames are 0.67 s, enough for the 0.5 s clip to end and its object to be queued last.
  frames(40);
  EXPECT_EQ(mgr->audioObjectPool->pool.back().get(), first);
}

TEST_F(Sounds, AClipPassedDirectlyPlaysUnderItsOwnName) {
  // This clip is in none of the manager's lists, so playing it directly needs no entry by name.
  auto roar = clip("Bear_Hurt", 0.3f);
  mgr->PlayAudio(roar, Vec3(0), 0.5f, 1, false);
  ASSERT_EQ(mgr->playaudioList.size(), 1u);
  EXPECT_EQ(mgr->playaudioList[0]->gameObject().name(), "Bear_Hurt");
  EXPECT_EQ(mgr->playaudioList[0]->clip, roar);
  EXPECT_FLOAT_EQ(mgr->playaudioList[0]->pitch, 1);  // pitch is not applied
}

TEST_F(Sounds, UnknownNamesAndMutedRequestsTakeNothingFromThePool) {
  mgr->PlayAudio(Vec3(0), "NoSuchClip", 1, false);
  EXPECT_EQ(idle(), 5u);
  // While muted, a request by name, one with a clip and a hit all return without borrowing an
  // object, so nothing would be heard late after unmuting.
  mgr->IsMute(true);
  mgr->PlayAudio(Vec3(0), "UIClick", 1, false);
  mgr->PlayAudio(clip("Direct", 1), Vec3(0), 1, 1, false);
  mgr->PlayHit(mgr->transform());
  EXPECT_EQ(idle(), 5u);
  EXPECT_TRUE(mgr->playaudioList.empty());
}

TEST_F(Sounds, MuteRemembersTheVolumeInForceAndUnmuteRestoresIt) {
  // Three different volumes show which one is remembered. VolumeScale(0.9) also moves the listener
  // to 0.9, then 0.7 is set behind the manager's back. Mute must save the listener's 0.7, not the
  // stored 0.9.
  AudioListener::setVolume(0.6f);
  mgr->VolumeScale(0.9f);  // master volume 0.9
  AudioListener::setVolume(0.7f);
  mgr->IsMute(true);
  EXPECT_TRUE(mgr->IsMute());
  EXPECT_EQ(AudioListener::volume(), 0);
  // If the second call saved again it would store the muted volume 0, and unmuting would stay
  // silent.
  mgr->IsMute(true);  // muting again keeps the remembered volume
  mgr->IsMute(false);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.7f);
  EXPECT_FLOAT_EQ(mgr->VolumeScale(), 0.9f);
}

TEST_F(Sounds, VolumeScaleIsClampedAndOnlyStoredWhileMuted) {
  struct Case {
    float set, stored;
  };
  // While not muted, the clamped value goes both to the stored scale and to the listener. The last
  // case leaves both at 0.3, which the muted part below relies on.
  for (Case c : {Case{1.5f, 1}, Case{-0.5f, 0}, Case{0.3f, 0.3f}}) {
    mgr->VolumeScale(c.set);
    EXPECT_FLOAT_EQ(mgr->VolumeScale(), c.stored) << c.set;
    EXPECT_FLOAT_EQ(AudioListener::volume(), c.stored) << c.set;
  }
  mgr->IsMute(true);
  // While muted, 1.5 is clamped and stored as 1 but the listener stays at 0. Unmuting then brings
  // back the 0.3 saved at mute time, not the new scale.
  mgr->VolumeScale(1.5f);
  EXPECT_FLOAT_EQ(mgr->VolumeScale(), 1);
  EXPECT_EQ(AudioListener::volume(), 0);
  mgr->IsMute(false);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.3f);
}

TEST_F(Sounds, MusicPlaysTheFirstSetNamedAfterTheScene) {
  // Two sets bear this name; the one listed first supplies the clip.
  mgr->PlayBgAudio("Scene_1", 0.7f, true);
  AudioSource* music = mgr->_bgAudio.get();
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(music->clip->name(), "Music_Scene_1");
  EXPECT_EQ(music->gameObject().name(), "Scene_1");
  EXPECT_TRUE(music->loop);
  EXPECT_FLOAT_EQ(music->volume, 0.7f);

  mgr->PlayBgAudio("Scene_9", 0.7f, true);  // no such set: nothing changes
  EXPECT_EQ(music->clip->name(), "Music_Scene_1");
  EXPECT_TRUE(music->isPlaying());

  mgr->PlayBgAudio("scene_4", 0.5f, false);  // the lake is its own scene
  EXPECT_EQ(music->clip->name(), "Music_scene_4");
  // Music can be started under mute, but its source gets volume 0 instead of the requested 0.7.
  mgr->IsMute(true);
  mgr->PlayBgAudio("Scene_1", 0.7f, true);
  EXPECT_EQ(music->volume, 0);
}

TEST_F(Sounds, AnEmptyClipSlotPlaysNothing) {
  // The set is found but its only clip is null, a different path from an unknown name.
  mgr->sceneBgMusics.push_back({"Scene_2", {nullptr}});
  mgr->PlayBgAudio("Scene_2", 1, true);
  EXPECT_FALSE(mgr->_bgAudio->isPlaying());
}

TEST_F(Sounds, StopByNameStopsThoseSoundsWhichStayUntilTheirRelease) {
  mgr->PlayAudio(Vec3(0), "shootmiss", 0.3f, false);
  mgr->PlayAudio(Vec3(0), "Buy", 1, false);
  // Stopping silences the source but leaves its entry in the list, so the object cannot be
  // borrowed again before its timed release.
  mgr->StopAudio("shootmiss");
  EXPECT_FALSE(mgr->playaudioList[0]->isPlaying());
  EXPECT_TRUE(mgr->playaudioList[1]->isPlaying());
  EXPECT_EQ(mgr->playaudioList.size(), 2u);
  frames(40);  // Buy (0.5 s) is back, shootmiss (1 s) not yet
  EXPECT_EQ(mgr->playaudioList.size(), 1u);
  // 70 frames in all, 1.17 s, pass the full second of the stopped clip: the release follows the
  // clip's length, not the moment of stopping.
  frames(30);
  EXPECT_TRUE(mgr->playaudioList.empty());
}

TEST_F(Sounds, StopAllStopsMusicAndSounds) {
  mgr->PlayBgAudio("Scene_1", 0.7f, true);
  mgr->PlayAudio(Vec3(0), "Buy", 1, false);
  mgr->StopAllAudio();
  EXPECT_FALSE(mgr->_bgAudio->isPlaying());
  EXPECT_FALSE(mgr->playaudioList[0]->isPlaying());
}

TEST_F(Sounds, ALoopingSoundIsCutAfterOnePass) {
  // The release comes after one clip length whether or not the sound loops: 20 frames are 0.33 s
  // against 0.25 s. The pointer stays usable because the object goes back to the pool.
  mgr->PlayAudio(Vec3(0), "UIClick", 1, true);
  AudioSource* s = mgr->playaudioList[0].get();
  EXPECT_TRUE(s->loop);
  frames(20);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_FALSE(s->loop);
  EXPECT_EQ(idle(), 5u);
}

TEST_F(Sounds, ReleasesWaitOnGameTime) {
  engine.time().setTimeScale(0);
  mgr->PlayAudio(Vec3(0), "UIClick", 1, false);
  // 120 frames would be two seconds, far beyond the 0.25 s clip, but at time scale 0 no game time
  // passes and the sound is kept.
  frames(120);
  EXPECT_EQ(mgr->playaudioList.size(), 1u);
  engine.time().setTimeScale(1);
  frames(20);
  EXPECT_TRUE(mgr->playaudioList.empty());
}

TEST_F(Sounds, ADestroyedSourceIsNeitherResetNorReturned) {
  mgr->PlayAudio(Vec3(0), "UIClick", 1, false);
  // The object vanishes while its release is still pending. The release must drop the list entry
  // without touching the source, which leaves four of the five objects.
  engine.destroy(&mgr->playaudioList[0]->gameObject());
  frames(30);
  EXPECT_EQ(idle(), 4u);
  EXPECT_TRUE(mgr->playaudioList.empty());
  // The pool makes up for it when needed.
  for (int i = 0; i < 5; ++i) mgr->PlayAudio(Vec3(0), "UIClick", 1, false);
  EXPECT_EQ(mgr->playaudioList.size(), 5u);
}

TEST_F(Sounds, HitsPlayOneOfTheHitClipsAtTheTarget) {
  GameObject* deer = engine.createObject("Deer");
  deer->transform().setPosition({5, 0, 9});
  // Ten hits in one frame also outgrow the pool of five. Either hit clip is accepted, as the
  // choice is not fixed.
  for (int i = 0; i < 10; ++i) mgr->PlayHit(deer->transform());
  ASSERT_EQ(mgr->playaudioList.size(), 10u);
  for (auto& s : mgr->playaudioList) {
    EXPECT_EQ(s->transform().position(), Vec3(5, 0, 9));
    EXPECT_TRUE(s->gameObject().name() == "Hit_Flesh_1" || s->gameObject().name() == "Hit_Flesh_2");
  }
}

TEST_F(Sounds, LeavingASceneStopsEverythingAndGivesTheObjectsBack) {
  auto dir = std::filesystem::path(testing::TempDir()) / "wildscope-audio-scenes";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "A.json") << R"({"name": "A", "objects": []})";
  std::ofstream(dir / "B.json") << R"({"name": "B", "objects": []})";
  engine.scenes().registerScene(dir / "A.json");
  engine.scenes().registerScene(dir / "B.json");
  // The first scene is loaded before any sound starts, so only the change to B can stop them.
  engine.scenes().loadScene("A");
  mgr->PlayBgAudio("Scene_1", 0.7f, true);
  mgr->PlayAudio(Vec3(0), "shootmiss", 1, false);
  mgr->PlayAudio(Vec3(0), "Buy", 1, false);
  // No frames are stepped before the checks: the objects come back with the scene change itself,
  // although the 1 s and 0.5 s clips have not run out.
  engine.scenes().loadScene("B");
  EXPECT_FALSE(mgr->_bgAudio->isPlaying());
  EXPECT_TRUE(mgr->playaudioList.empty());
  EXPECT_EQ(idle(), 5u);
  EXPECT_EQ(AudioMgr::_instance, mgr);
}

TEST_F(Sounds, ADuplicateClipNameKeepsTheFirstClip) {
  AudioMgr* other = engine.createObject("Other")->addComponent<AudioMgr>();
  auto first = clip("Buy", 0.5f);
  // Both clips are named "Buy", so the check compares pointers to tell which one was kept.
  other->audioList = {first, clip("Buy", 2)};
  // Capturing has to begin before the frame, because the manager reads its list and warns when it
  // starts.
  Log::startCapture();
  frames(1);
  EXPECT_EQ(other->audioDic.at("Buy"), first);
  bool warned = false;
  for (auto& l : Log::captured()) warned = warned || l.find("\"Buy\" twice") != std::string::npos;
  EXPECT_TRUE(warned);
  Log::stopCapture();
}

TEST_F(Sounds, TheInstanceGoesWithItsObject) {
  engine.destroy(&mgr->gameObject());
  frames(1);
  EXPECT_EQ(AudioMgr::_instance, nullptr);
}

// Does without the fixture so that the manager comes from the content template with its real
// lists.
TEST(ShippedSounds, TheAudioManagerContentHasEverySoundTheGameAsksFor) {
  StartedEngine engine;
  // The component types must be registered before the template that uses them is loaded.
  registerAudioComponents(engine.registry());
  registerGameAudioComponents(engine.registry());
  // An empty result means neither file type was found; the test then skips, since the sounds are
  // built separately.
  if (engine.resources().find("Sounds/UIClick", {".wav", ".ogg"}).empty())
    GTEST_SKIP() << "the generated sound set is not built (target generated_assets)";
  auto tpl = engine.resources().loadTemplate("Audio/AudioMgr");
  auto* mgr = tpl->root().getComponent<AudioMgr>();
  ASSERT_NE(mgr, nullptr);
  std::set<std::string> names;
  for (auto& c : mgr->audioList) names.insert(c->name());
  for (const char* wanted : {"UIClick", "shootmiss", "Buy", "UI_BUY", "UI_SwitchIn", "click_1", "LevelUp"})
    EXPECT_TRUE(names.count(wanted)) << wanted;
  for (auto& c : mgr->hit) EXPECT_TRUE(names.count(c->name())) << c->name() << " must also play by name";
  std::set<std::string> grounds;
  for (auto& m : mgr->sceneBgMusics) grounds.insert(m.name);
  // "Scene_4" and "scene_4" are separate grounds, and each needs its own music set.
  for (const char* g : {"Scene_1", "Scene_2", "Scene_3", "Scene_4", "scene_4"}) EXPECT_TRUE(grounds.count(g)) << g;
}

}  // namespace
}  // namespace ws
