/*
 * Checks two components that drive the particle systems on an object and below it. One advances
 * them by real time while game time is frozen; the other starts them halfway through their life
 * when the effect is shown. The fixture's helper builds systems with known delay, lifetime and
 * rate, and the tests then step fixed frames or toggle the object's active state and compare each
 * system's clock with a computed time.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/render/ParticleSystem.h"
#include "platform/scene/Engine.h"
#include "util/RealTimeParticle.h"
#include "util/SetTimeParticle.h"
#include "StartedEngine.h"

namespace ws {
namespace {

constexpr float kDt = 1.0f / 60.0f;

class EffectParticles : public ::testing::Test {
 protected:
  StartedEngine engine;

  // At 30 particles a second, even the slowest half second in these tests (0.25 s of game time)
  // emits several, which the count checks rely on.
  ParticleSystem* system(GameObject* parent, const std::string& name, float delay = 0, float lifetime = 5) {
    GameObject* go = engine.createObject(name, parent ? &parent->transform() : nullptr);
    auto* p = go->addComponent<ParticleSystem>();
    p->startDelay = delay;
    p->startLifetime = lifetime;
    p->rateOverTime = 30;
    return p;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step(kDt);
  }
};

TEST_F(EffectParticles, RealTimeEffectsRunOnRealTimeOnlyWhileTheClockStands) {
  struct Case {
    const char* what;
    float timeScale, speed;
    float secondsPerFrame;  // how far each system gets in one frame
  };
  // The component's speed counts only in the stopped cases: 30 frames at speed 2 give 1 s there,
  // but with the clock at full scale the same speed gives 0.5 s. A scale of 1e-7 must be treated
  // as stopped, since scaled time would hardly move at all.
  const Case cases[] = {
      {"clock stopped", 0, 1, kDt},
      {"clock stopped, twice the speed", 0, 2, 2 * kDt},
      {"clock all but stopped", 1e-7f, 1, kDt},
      {"clock running: left to itself", 1, 2, kDt},
      {"clock at half speed: left to itself", 0.5f, 3, kDt / 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The previous case left its own scale behind, so each effect is built with the clock running
    // and gets its case's scale afterwards.
    engine.time().setTimeScale(1);
    GameObject* effect = engine.createObject("Impact");
    ParticleSystem* sparks = system(effect, "Sparks");
    ParticleSystem* dust = system(&sparks->gameObject(), "Dust");  // a grandchild
    auto* realTime = effect->addComponent<RealTimeParticle>();
    realTime->speed = c.speed;
    ASSERT_EQ(realTime->_particle.size(), 2u) << "systems on the object and all its children";
    engine.time().setTimeScale(c.timeScale);
    frames(1);  // its clock of the previous frame starts when it is made
    float sparksBefore = sparks->time(), dustBefore = dust->time();
    frames(30);
    EXPECT_NEAR(sparks->time() - sparksBefore, 30 * c.secondsPerFrame, 1e-3f);
    EXPECT_NEAR(dust->time() - dustBefore, 30 * c.secondsPerFrame, 1e-3f);
    EXPECT_TRUE(sparks->isPlaying());
    EXPECT_GT(sparks->particleCount(), 0);
    engine.destroy(effect);
    frames(1);
  }
}

TEST_F(EffectParticles, OneShotImpactInFrozenTimeBurstsOnce) {
  GameObject* effect = engine.createObject("Impact");
  ParticleSystem* burst = system(effect, "Burst", 0, 0.3f);
  burst->looping = false;
  burst->duration = 0.1f;
  burst->rateOverTime = 0;
  burst->burstCount = 12;
  effect->addComponent<RealTimeParticle>();
  engine.time().setTimeScale(0);
  frames(3);
  // Three frames are 0.05 s, inside both the 0.1 s duration and the 0.3 s lifetime, so all twelve
  // particles are still alive.
  EXPECT_EQ(burst->particleCount(), 12);
  frames(60);  // a second of frozen time: long past the burst's life
  EXPECT_TRUE(burst->isStopped());
  frames(5);
  EXPECT_EQ(burst->particleCount(), 0) << "a finished burst must not start over";
}

TEST_F(EffectParticles, RealTimeEffectResetPlaysItsStoppedSystems) {
  GameObject* effect = engine.createObject("Muzzle");
  ParticleSystem* flash = system(effect, "Flash");
  auto* realTime = effect->addComponent<RealTimeParticle>();
  flash->stop(true, true);
  ASSERT_FALSE(flash->isPlaying());
  realTime->PlayerReset();
  EXPECT_TRUE(flash->isPlaying());
}

TEST_F(EffectParticles, ShownAgainAnEffectStartsMidLifeExceptItsSmoke) {
  GameObject* effect = engine.createObject("Impact");
  ParticleSystem* sparks = system(effect, "Sparks", 0.2f, 1.0f);
  ParticleSystem* smoke = system(effect, "DustSmoke", 0.4f, 3.0f);
  effect->addComponent<SetTimeParticle>();
  frames(1);
  // First showing: nothing was collected yet, so everything starts from the beginning.
  EXPECT_NEAR(sparks->time(), kDt, 1e-5f);
  EXPECT_NEAR(smoke->time(), kDt, 1e-5f);

  frames(20);
  // Showing the object again is what sets the clocks. They are read before another frame runs, so
  // the values are the exact starting times.
  effect->setActive(false);
  effect->setActive(true);
  // Half of delay plus lifetime: (0.2 + 1.0) / 2 = 0.6 s.
  EXPECT_NEAR(sparks->time(), (0.2f + 1.0f) * 0.5f, 1e-4f);
  EXPECT_GT(sparks->particleCount(), 0);
  EXPECT_TRUE(sparks->isPlaying());
  // The same formula would put the smoke at (0.4 + 3.0) / 2 = 1.7 s, but it must start from zero.
  EXPECT_NEAR(smoke->time(), 0, 1e-6f);
  frames(1);
  EXPECT_NEAR(sparks->time(), 0.6f + kDt, 1e-4f);
  EXPECT_NEAR(smoke->time(), kDt, 1e-5f);
}

TEST_F(EffectParticles, SystemsGivenInAdvanceStartMidLifeAtTheFirstShowing) {
  GameObject* effect = engine.createObject("Impact");
  effect->setActive(false);
  ParticleSystem* sparks = system(effect, "Sparks", 0, 2.0f);
  auto* mid = effect->addComponent<SetTimeParticle>();
  // The list has to be filled while the object is inactive, because activation reads it at once:
  // (0 + 2.0) / 2 = 1 s without a single frame.
  mid->_particle.emplace_back(sparks);
  effect->setActive(true);
  EXPECT_NEAR(sparks->time(), 1.0f, 1e-4f);
}

}  // namespace
}  // namespace ws
