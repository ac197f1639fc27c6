/*
 * Drives particle systems and trails through a real engine, one fixed step at a time, and checks
 * particle counts, clocks and generated geometry rather than pixels. ParticleTest owns the engine,
 * and its make() must run before a test touches ps, which is null until then. Tests then adjust
 * fields, call play() or simulate(), and advance with frames(). Expected values follow from steps
 * of 0.02 s, so changing kFrame shifts many of the counts and times below. The trail tests build
 * their own engine and step it directly.
 */
#include <gtest/gtest.h>

#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/Engine.h"
#include "EngineWith.h"
#include "platform/render/RenderSystem.h"

namespace ws {
namespace {

constexpr float kFrame = 1.0f / 50.0f;

class ParticleTest : public ::testing::Test {
 protected:
  EngineWith<RenderSystem> engine;
  GameObject* go = engine.createObject("Sparks");
  ParticleSystem* ps = nullptr;

  ParticleSystem* make(bool playOnAwake = true) {
    // The object is hidden while the component is added and configured, so that showing it starts
    // play with these values already in place.
    go->setActive(false);
    ps = go->addComponent<ParticleSystem>();
    ps->playOnAwake = playOnAwake;
    ps->looping = false;
    ps->duration = 1;
    ps->startLifetime = 0.5f;
    ps->rateOverTime = 0;
    ps->burstCount = 12;
    go->setActive(true);
    return ps;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step(kFrame);
  }
};

TEST_F(ParticleTest, ABurstPlaysOnAwakeLivesItsLifetimeAndStops) {
  make();
  frames(1);
  EXPECT_EQ(ps->particleCount(), 12);
  EXPECT_TRUE(ps->isPlaying());
  frames(30);  // 0.62 s: past the lifetime, before the end of the duration
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isPlaying());
  // 56 frames make 1.12 s, past the 1 s duration, and with looping off the system stops by itself.
  frames(25);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleTest, WithoutPlayOnAwakeNothingHappensUntilPlay) {
  make(false);
  frames(3);
  EXPECT_EQ(ps->particleCount(), 0);
  ps->play();
  frames(1);
  EXPECT_EQ(ps->particleCount(), 12);
}

TEST_F(ParticleTest, StartDelayHoldsTheBurstBack) {
  make(false);
  ps->startDelay = 0.1f;
  ps->play();
  // Four frames reach 0.08 s and six reach 0.12 s, either side of the 0.1 s delay. The fifth lands
  // on the delay itself, where rounding would decide, so it is not checked.
  frames(4);
  EXPECT_EQ(ps->particleCount(), 0);
  frames(2);
  EXPECT_EQ(ps->particleCount(), 12);
}

TEST_F(ParticleTest, EmissionRateAddsUpOverTime) {
  make(false);
  ps->burstCount = 0;
  ps->rateOverTime = 100;
  // Far longer than the half second tested, so no particle dies and the count equals the number
  // emitted: 100 per second for 0.5 s is 50.
  ps->startLifetime = 10;
  ps->play();
  frames(25);  // half a second
  EXPECT_NEAR(ps->particleCount(), 50, 1);
}

TEST_F(ParticleTest, SimulateAdvancesWithoutRestartingAndLeavesItPaused) {
  make(false);
  ps->play();
  frames(5);
  float before = ps->time();
  ps->simulate(0.2f, false);
  EXPECT_NEAR(ps->time(), before + 0.2f, 1e-4);
  EXPECT_TRUE(ps->isPaused());
  frames(3);
  EXPECT_NEAR(ps->time(), before + 0.2f, 1e-4) << "paused after simulate";
  // Play resumes from the paused time instead of starting over, so one frame is added: about 0.1 +
  // 0.2 + 0.02 = 0.32 s.
  ps->play();
  frames(1);
  EXPECT_NEAR(ps->time(), before + 0.2f + kFrame, 1e-4);
  ps->simulate(0.1f, false, true);
  EXPECT_NEAR(ps->time(), 0.1f, 1e-4) << "restart goes back to the start first";
}

TEST_F(ParticleTest, SimulateReachesChildrenOnlyWhenAsked) {
  make(false);
  GameObject* kid = engine.createObject("Smoke", &go->transform());
  auto* child = kid->addComponent<ParticleSystem>();
  child->playOnAwake = false;
  // No frames run in this test, so the clocks move only through simulate(). The child misses the
  // first call and must read 0.3, not 0.6, after the second.
  ps->simulate(0.3f, false);
  EXPECT_EQ(child->time(), 0);
  ps->simulate(0.3f, true);
  EXPECT_NEAR(child->time(), 0.3f, 1e-4);
}

TEST_F(ParticleTest, UnscaledSystemsRunWhileTheClockIsStopped) {
  make(false);
  ps->rateOverTime = 50;
  ps->burstCount = 0;
  ps->startLifetime = 10;
  ps->useUnscaledTime = true;
  ps->play();
  engine.time().setTimeScale(0);
  // Ten frames are still 0.2 s of unscaled time, which at 50 per second gives about 10 particles.
  frames(10);
  EXPECT_GT(ps->particleCount(), 5);
  ps->useUnscaledTime = false;
  int count = ps->particleCount();
  frames(10);
  EXPECT_EQ(ps->particleCount(), count);
}

TEST_F(ParticleTest, ShowingAgainRestartsAndCodeMayMoveItOnWhileHidden) {
  make();
  frames(10);
  go->setActive(false);
  go->setActive(true);
  EXPECT_NEAR(ps->time(), 0, 1e-6) << "a muzzle flash restarts when shown again";
  go->setActive(false);
  // Moving the system by hand while it is hidden must suppress the restart that showing it
  // normally brings. No frame follows setActive(true), so the time read is the one simulate()
  // left.
  ps->simulate(0.3f, false);
  ps->play(false);
  go->setActive(true);
  EXPECT_NEAR(ps->time(), 0.3f, 1e-4) << "what code did while hidden is kept";
}

TEST_F(ParticleTest, StopLetsParticlesFadeAndClearRemovesThem) {
  make(false);
  ps->looping = true;
  ps->rateOverTime = 40;
  ps->startLifetime = 1;
  ps->play();
  frames(10);
  // By now about 8 particles from the rate have joined the burst of 12, all younger than their 1 s
  // life. Stopping only ends emission, so they are still there two frames later.
  ps->stop();
  int count = ps->particleCount();
  EXPECT_GT(count, 0);
  EXPECT_FALSE(ps->isEmitting());
  frames(2);
  EXPECT_LE(ps->particleCount(), count);
  EXPECT_GT(ps->particleCount(), 0);
  ps->clear();
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, ColourAndSizeChangeOverLife) {
  make(false);
  ps->startSpeed = 0;
  ps->startSize = 2;
  ps->endSizeScale = 0;
  ps->colorOverLifetime = true;
  ps->startColor = {1, 0, 0, 1};
  ps->endColor = {0, 0, 1, 0};
  ps->startLifetime = 1;
  ps->play();
  frames(1);  // emitted at the end of this frame, age 0
  // Half of the 1 s life: the size falls from 2 towards 0 and is 1, and the colour is midway at
  // {0.5, 0, 0.5, 0.5}.
  ps->simulate(0.5f, false);
  std::vector<Billboard> boards;
  ps->collectBillboards(boards);
  ASSERT_EQ(boards.size(), 12u);
  EXPECT_NEAR(boards[0].size, 1, 1e-3);
  EXPECT_NEAR(boards[0].color.r, 0.5f, 1e-3);
  EXPECT_NEAR(boards[0].color.b, 0.5f, 1e-3);
  EXPECT_NEAR(boards[0].color.a, 0.5f, 1e-3);
}

TEST_F(ParticleTest, WorldSpaceParticlesStayWhereTheyWereEmitted) {
  make(false);
  ps->startSpeed = 0;
  ps->startLifetime = 5;
  for (bool world : {true, false}) {
    ps->clear();
    ps->worldSpace = world;
    go->transform().setPosition({0, 0, 0});
    // The restart gives each pass a fresh burst at the origin. With zero speed, x then shows
    // whether the move that follows carried the particles along.
    ps->simulate(0.05f, false, true);
    go->transform().setPosition({10, 0, 0});
    std::vector<Billboard> boards;
    ps->collectBillboards(boards);
    ASSERT_FALSE(boards.empty());
    EXPECT_NEAR(boards[0].position.x, world ? 0 : 10, 1e-4) << (world ? "world" : "local");
  }
}

TEST(TrailTest, PointsFollowTheObjectAndAgeOut) {
  EngineWith<RenderSystem> engine;
  GameObject* bullet = engine.createObject("Bullet");
  auto* trail = bullet->addComponent<TrailRenderer>();
  trail->time = 0.1f;
  trail->minVertexDistance = 0.5f;
  // Each step moves 1 unit, more than the 0.5 minimum, so each frame adds a point, and after four
  // frames the oldest is still younger than 0.1 s.
  for (int i = 0; i < 4; ++i) {
    bullet->transform().setPosition({0, 0, static_cast<float>(i)});
    engine.step(0.02f);
  }
  EXPECT_EQ(trail->points().size(), 4u);
  std::vector<Vec3> pos;
  std::vector<Vec4> col;
  trail->buildRibbon({10, 0, 0}, pos, col);
  EXPECT_EQ(pos.size(), 3u * 6u) << "two triangles between each pair of points";
  for (int i = 0; i < 10; ++i) engine.step(0.02f);
  EXPECT_EQ(trail->points().size(), 1u) << "only the point laid down within the last 0.1 s of a still object";
  trail->clear();
  EXPECT_TRUE(trail->points().empty());
}

TEST(TrailTest, TheRibbonFacesTheEyeAndNarrowsWithAge) {
  EngineWith<RenderSystem> engine;
  GameObject* go = engine.createObject("Trail");
  auto* trail = go->addComponent<TrailRenderer>();
  trail->time = 0.1f;
  trail->startWidth = 2;
  trail->endWidth = 0;
  go->transform().setPosition({0, 0, 0});
  // This point is laid one step before the one at z = 5, so it is 0.02 s old out of 0.1 when the
  // ribbon is built, and its width is 2 * (1 - 0.2) = 1.6.
  engine.step(0.02f);
  go->transform().setPosition({0, 0, 5});
  engine.step(0.02f);
  std::vector<Vec3> pos;
  std::vector<Vec4> col;
  trail->buildRibbon({10, 0, 2.5f}, pos, col);
  ASSERT_EQ(pos.size(), 6u);
  // Seen from +X the ribbon spreads along Y; the newest end is the widest.
  for (const Vec3& p : pos) EXPECT_NEAR(p.x, 0, 1e-4);
  // Vertices 2 and 5 are the two edges at the newest point, 0 and 1 those at the older one, so
  // these checks depend on the corner order buildRibbon() writes.
  EXPECT_NEAR(std::abs(pos[2].y - pos[5].y), 2, 1e-3);
  EXPECT_NEAR(std::abs(pos[0].y - pos[1].y), 1.6f, 1e-3) << "the older point has aged a fifth of the trail's time";
}

}  // namespace
}  // namespace ws
