/*
 * Checks that an animator state can carry a sound which plays on the animated object's own audio
 * source when the state is entered. The fixture writes a real WAV file, adds its folder to the
 * resources and registers the behaviour; controllers are then parsed from JSON and looked up
 * against both. A bad sound name is therefore reported while the controller is built, not when the
 * state is played.
 */
#include "audio/PlaySoundScript.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

#include "audio/AudioMgr.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ContentError.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "StartedEngine.h"

namespace ws {
namespace {

// A mono 16-bit WAV file of `frames` silent samples at 8 kHz.
void writeWav(const std::filesystem::path& file, uint32_t frames) {
  std::ofstream out(file, std::ios::binary);
  // The bytes are written as they lie in memory. WAV numbers are little-endian, so this depends on
  // a little-endian machine.
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The size leaves out the first 8 bytes of the 44-byte header: 8000 frames give 16000 bytes of
  // data and 16036 here.
  u32(36 + frames * 2);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(8000);
  // Bytes per second: 8000 samples of 2 bytes. The next two fields, 2 bytes per frame and 16 bits
  // per sample, must agree with it.
  u32(16000);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(frames * 2);
  for (uint32_t i = 0; i < frames; ++i) u16(static_cast<uint16_t>(i % 64));
}

class SoundOnState : public testing::Test {
 protected:
  void SetUp() override {
    auto root = std::filesystem::path(testing::TempDir()) / "wildscope-state-sounds";
    std::filesystem::create_directories(root / "Sounds");
    writeWav(root / "Sounds/TestReload.wav", 8000);
    // The folder and the behaviour have to be in place before a test parses a controller, because
    // parsing resolves both.
    engine.resources().addRoot(root);
    PlaySoundScript::Register(engine);
    rifle = engine.createObject("Rifle");
    source = rifle->addComponent<AudioSource>();
    // With this off, only entering a state can start the source.
    source->playOnAwake = false;
    animator = rifle->addComponent<Animator>();
  }
  // "Idle" comes first and has no behaviours, so setting the controller makes no sound. The
  // behaviour under test sits in the state at index 1, which the error paths below name.
  std::shared_ptr<AnimatorController> controller(const std::string& behaviour) {
    return AnimatorController::fromJson(
        Json::parse(R"({"layers": [{"states": [{"name": "Idle"}, {"name": "Reload", "behaviours": [)" + behaviour +
                    "]}]}]}"),
        "rifle.json", &engine.resources());
  }
  StartedEngine engine;
  GameObject* rifle = nullptr;
  AudioSource* source = nullptr;
  Animator* animator = nullptr;
};

TEST_F(SoundOnState, EnteringTheStatePlaysItsClipOnTheObjectsSourceEvenWhenMuted) {
  auto* mgr = engine.createObject("AudioMgr")->addComponent<AudioMgr>();
  // One frame lets the manager start before it is muted.
  engine.step(1.0f / 60);
  mgr->IsMute(true);
  animator->setController(controller(R"({"type": "PlaySoundScript", "soundClip": "TestReload"})"));
  EXPECT_FALSE(source->isPlaying());
  animator->play("Reload");
  EXPECT_TRUE(source->isPlaying());
  ASSERT_TRUE(source->clip);
  EXPECT_EQ(source->clip->name(), "TestReload");
  // 8000 samples at 8 kHz.
  EXPECT_FLOAT_EQ(source->clip->length(), 1.0f);
}

TEST_F(SoundOnState, ControllerFilesMustNameAnExistingSound) {
  // A missing name, a value of the wrong type and an unknown sound all report the same place, even
  // where the key itself is absent.
  for (const char* behaviour : {R"({"type": "PlaySoundScript"})", R"({"type": "PlaySoundScript", "soundClip": 3})",
                                R"({"type": "PlaySoundScript", "soundClip": "NoSuchSound"})"}) {
    try {
      animator->setController(controller(behaviour));
      // Does not end the test, so the remaining cases still run.
      ADD_FAILURE() << behaviour << " was accepted";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.file(), "rifle.json");
      EXPECT_EQ(e.where(), "/layers/0/states/1/behaviours/0/soundClip") << behaviour;
    }
  }
}

// The behaviour is shared by whatever object uses the controller, so a missing source must be
// tolerated on entry.
TEST_F(SoundOnState, AnObjectWithoutASourceStaysQuiet) {
  GameObject* other = engine.createObject("Bare");
  auto* bare = other->addComponent<Animator>();
  bare->setController(controller(R"({"type": "PlaySoundScript", "soundClip": "TestReload"})"));
  EXPECT_NO_THROW(bare->play("Reload"));
}

}  // namespace
}  // namespace ws
