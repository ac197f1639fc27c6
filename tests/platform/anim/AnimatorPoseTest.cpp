#include <gtest/gtest.h>

#include "AnimFixture.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/ContentError.h"
#include "platform/scene/Resources.h"

namespace ws::test {
namespace {

float degreesBetween(Quat a, Quat b) { return math::angle(a, b); }

struct WalkerAnimator : AnimTest {
  std::shared_ptr<const AnimatorController> walker = AnimatorController::loadResource(engine.resources(), "Anim/Test/Walker");
  Animator* a = nullptr;
  WalkerAnimator() {
    a = model->addComponent<Animator>();
    a->setController(walker);
  }
};

TEST_F(WalkerAnimator, LocomotionBlendsIdlePosesWalkAndRunByTheirParameters) {
  // Body: standing at height 1, grazing at 0.5 (idle poses by Idel_ID, inside the locomotion
  // blend at ColliderVector 0); forward z 0 standing, 1 walking, 3 running.
  struct Case {
    float colliderVector;
    float idle;
    float bodyY;
    float bodyZ;
  };
  const Case cases[] = {{0, 0, 1, 0},          {0.25f, 0, 1, 0.5f}, {0.5f, 0, 1, 1}, {0.75f, 0, 1, 2},   {1, 0, 1, 3},
                        {1.5f, 0, 1, 3},       {0, 1, 0.5f, 0},     {0, 0.5f, 0.75f, 0},
                        {0.25f, 1, 0.75f, 0.5f}, {0.5f, 1, 1, 1}};
  for (const Case& c : cases) {
    a->setFloat(Animator::stringToHash("ColliderVector"), c.colliderVector);
    a->setFloat(Animator::stringToHash("Idel_ID"), c.idle);
    engine.step(0.05f);
    EXPECT_NEAR(part("Body").localPosition().z, c.bodyZ, 1e-4f) << "ColliderVector " << c.colliderVector << " Idel_ID " << c.idle;
    EXPECT_NEAR(part("Body").localPosition().y, c.bodyY, 1e-4f) << "ColliderVector " << c.colliderVector << " Idel_ID " << c.idle;
  }
}

TEST_F(WalkerAnimator, BlendedClipsPlayInStepOverTheirMeanLength) {
  struct Case {
    float colliderVector;
    float seconds;
    float legX;  // LegL's swing about X
    float normalized;
  };
  // Walk alone: 1 s a stride, a quarter stride swings from 20° to 0°. Run alone: 0.5 s a stride.
  // Half-way between: the stride lasts 0.75 s, and both clips sit at the same point of their stride.
  const Case cases[] = {{0.5f, 0.25f, 0, 0.25f}, {0.5f, 0.5f, -20, 0.5f}, {1, 0.25f, -40, 0.5f}, {0.75f, 0.375f, -30, 0.5f}};
  for (const Case& c : cases) {
    a->setFloat("ColliderVector", c.colliderVector);
    a->play("Move");
    int frames = static_cast<int>(c.seconds / 0.025f + 0.5f);
    for (int i = 0; i < frames; ++i) engine.step(0.025f);
    EXPECT_NEAR(a->normalizedTime(), c.normalized, 1e-4f) << "ColliderVector " << c.colliderVector;
    EXPECT_LT(degreesBetween(part("Body/LegL").localRotation(), math::euler(c.legX, 0, 0)), 0.05f)
        << "ColliderVector " << c.colliderVector << " at " << c.seconds << " s";
  }
}

TEST_F(WalkerAnimator, OneShotClipHoldsItsLastPoseAndAnyStateTriggerReachesIt) {
  a->setTrigger("Dead");
  engine.step(0.05f);
  EXPECT_TRUE(a->isInState("Die"));
  run(0.25f);
  EXPECT_NEAR(part("Body").localEulerAngles().z, 45, 0.05f);  // 0 → 90° over 0.5 s, at 0.25 s
  run(1.0f);
  EXPECT_NEAR(part("Body").localEulerAngles().z, 90, 0.05f);
  EXPECT_NEAR(a->normalizedTime(), 2.5f, 1e-3f);  // time goes on while the pose holds
  a->setTrigger("Dead");                           // no way from Die to Die: it plays on
  engine.step(0.05f);
  EXPECT_NEAR(a->normalizedTime(), 2.6f, 1e-3f);
}

// A part that is written marks everything below it moved (colliders re-sync, world matrices
// are recomputed), so a part the pose holds still must be left alone, and one it moves must not.
TEST_F(WalkerAnimator, OnlyThePartsThePoseMovesAreWritten) {
  struct Case {
    const char* part;
    bool movesWhileWalking;  // Walk swings LegL and holds Body at one spot; nothing moves LegR
  };
  const Case cases[] = {{"Body/LegL", true}, {"Body", false}, {"Body/LegR", false}};
  auto counts = [&] {
    std::vector<uint64_t> c;
    for (const Case& k : cases) c.push_back(part(k.part).changeCount());
    return c;
  };
  a->setFloat("ColliderVector", 0.5f);
  run(0.2f);
  const std::vector<uint64_t> walking = counts();
  run(0.2f);
  const std::vector<uint64_t> walked = counts();
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(walked[i] > walking[i], cases[i].movesWhileWalking) << cases[i].part << " while walking";

  a->setTrigger("Dead");
  run(1.0f);  // the fall lasts 0.5 s, then its last pose holds
  const std::vector<uint64_t> fallen = counts();
  run(0.5f);
  EXPECT_EQ(counts(), fallen) << "parts written while the fallen pose holds";
  EXPECT_NEAR(part("Body").localEulerAngles().z, 90, 0.05f);
}

// A model posed on one step in n still plays on time: its state and play position advance
// every step, and each pose it takes is the one of that moment. Two such models pose in turns.
TEST_F(WalkerAnimator, APoseIntervalSkipsPosesButNotTime) {
  GameObject* other = engine.instantiate(*model);
  Animator* b = other->getComponent<Animator>();
  ASSERT_NE(b, nullptr);
  Transform& otherLeg = *other->transform().find("Body/LegL");
  for (Animator* x : {a, b}) x->setFloat("ColliderVector", 0.5f);  // walking: LegL swings every step
  const int intervals[] = {1, 2, 4};
  for (int n : intervals) {
    for (Animator* x : {a, b}) x->setPoseInterval(n);
    int posed = 0, bothAtOnce = 0;
    const int steps = 12;
    for (int i = 0; i < steps; ++i) {
      const uint64_t before = part("Body/LegL").changeCount(), otherBefore = otherLeg.changeCount();
      const float timeBefore = a->normalizedTime();
      engine.step(0.025f);
      EXPECT_NEAR(a->normalizedTime() - timeBefore, 0.025f, 1e-5f) << "interval " << n;  // Walk: 1 s a stride
      const bool moved = part("Body/LegL").changeCount() != before, otherMoved = otherLeg.changeCount() != otherBefore;
      posed += moved;
      bothAtOnce += moved && otherMoved;
      if (moved) {
        const float stride = a->normalizedTime() - std::floor(a->normalizedTime());
        const float swing = AnimationCurve::linear(0, 20, 0.5f, -20).evaluate(stride <= 0.5f ? stride : 1 - stride);
        EXPECT_LT(degreesBetween(part("Body/LegL").localRotation(), math::euler(swing, 0, 0)), 0.1f) << "interval " << n;
      }
    }
    EXPECT_EQ(posed, steps / n) << "interval " << n;
    if (n > 1) EXPECT_EQ(bothAtOnce, 0) << "interval " << n << ": the two models posed on the same steps";
  }
}

TEST_F(WalkerAnimator, CrossfadeMixesTheTwoStatesOverItsDuration) {
  // Move (standing) → Look crossfades in 0.25 s; Look scales Body's Y from 1 up to 1.2 over 1 s.
  run(0.1f);
  a->setTrigger("Wait");
  engine.step(0.05f);
  ASSERT_TRUE(a->isInTransition());
  run(0.3f);
  EXPECT_FALSE(a->isInTransition());
  EXPECT_TRUE(a->isInState("Look"));
  float lookY = AnimationCurve({{0, 1, 0, 0}, {1, 1.2f, 0, 0}, {2, 1, 0, 0}}).evaluate(0.3f);
  EXPECT_NEAR(part("Body").localScale().y, lookY, 1e-4f);
  EXPECT_NEAR(part("Body").localScale().x, 1, 1e-6f);  // axes without a curve are left alone
  run(1.8f);
  EXPECT_TRUE(a->isInState("Move"));  // Look is a one-shot with exit time 1
}

TEST_F(AnimTest, CrossfadeBetweenTwoPosesPassesThroughTheirMix) {
  Animator* a = animate(R"({"parameters": [{"name": "Go", "type": "trigger"}],
    "clips": {"A": {"tracks": [{"path": "Body", "property": "position", "keys": [[0, 0, 0, 0]]}]},
              "B": {"tracks": [{"path": "Body", "property": "position", "keys": [[0, 2, 4, 0]]}]}},
    "layers": [{"states": [
      {"name": "A", "clip": "A", "transitions": [{"to": "B", "duration": 1, "conditions": [{"parameter": "Go", "mode": "If"}]}]},
      {"name": "B", "clip": "B"}]}]})");
  a->setTrigger("Go");
  for (int i = 0; i < 6; ++i) engine.step(0.1f);  // the fade starts on the first step
  EXPECT_NEAR(part("Body").localPosition().x, 1, 1e-4f);
  EXPECT_NEAR(part("Body").localPosition().y, 2, 1e-4f);
  for (int i = 0; i < 6; ++i) engine.step(0.1f);
  EXPECT_NEAR(part("Body").localPosition().x, 2, 1e-4f);
}

TEST_F(AnimTest, UpperLayerOverridesByItsWeight) {
  Animator* a = animate(R"({
    "clips": {"Low": {"tracks": [{"path": "Body", "property": "position", "keys": [[0, 0, 0, 0]]}]},
              "High": {"tracks": [{"path": "Body", "property": "position", "keys": [[0, 2, 0, 0]]}]}},
    "layers": [{"name": "Base", "states": [{"name": "Low", "clip": "Low"}]},
               {"name": "Arms", "weight": 0.5, "states": [{"name": "Rest"}, {"name": "High", "clip": "High"}]}]})");
  engine.step(0.05f);
  EXPECT_NEAR(part("Body").localPosition().x, 0, 1e-5f);  // the upper layer rests in an empty state
  EXPECT_TRUE(a->play("High"));                          // layer -1: found on layer 1
  EXPECT_TRUE(a->isInState("High", 1));
  EXPECT_TRUE(a->isInState("Low", 0));
  engine.step(0.05f);
  EXPECT_NEAR(part("Body").localPosition().x, 1, 1e-5f);
  a->setLayerWeight(a->layerIndex("Arms"), 1);
  engine.step(0.05f);
  EXPECT_NEAR(part("Body").localPosition().x, 2, 1e-5f);
}

TEST_F(AnimTest, ClipPosesPartsDirectly) {
  auto clip = AnimationClip::fromJson(Json::parse(R"({"tracks": [
      {"path": "Body/LegR", "property": "rotation", "keys": [[0, 0, 0, 0], [1, 0, 90, 0]]},
      {"path": "", "property": "localScale", "x": [[0, 1], [1, 3]]}]})"), "Kick", "kick.json", "");
  EXPECT_FLOAT_EQ(clip.length, 1);
  EXPECT_FALSE(clip.loop);
  clip.apply(model->transform(), 0.5f);
  EXPECT_NEAR(part("Body/LegR").localEulerAngles().y, 45, 1e-3f);
  EXPECT_EQ(model->transform().localScale(), Vec3(2, 1, 1));
  EXPECT_FLOAT_EQ(clip.clipTime(1.25f, true), 0.25f);
  EXPECT_FLOAT_EQ(clip.clipTime(1.25f, false), 1);
}

TEST_F(AnimTest, BindingRejectsAClipThatNamesAMissingPart) {
  Animator* a = animate(R"({"layers": [{"states": [{"name": "Idle"}]}]})");
  auto tail = controller(R"({"clips": {"Wag": {"tracks": [
      {"path": "Body", "property": "position", "keys": [[0, 0, 0, 0]]},
      {"path": "Body/Tail", "property": "rotation", "keys": [[0, 0, 0, 0]]}]}},
    "layers": [{"states": [{"name": "Wag", "clip": "Wag"}]}]})");
  try {
    a->setController(tail);
    ADD_FAILURE() << "a clip moving a missing part was bound";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.file(), "ctrl.json");
    EXPECT_EQ(e.where(), "/clips/Wag/tracks/1/path");
    EXPECT_NE(e.expected().find("\"Body/Tail\""), std::string::npos) << e.what();
    EXPECT_NE(e.expected().find("\"Walker\""), std::string::npos) << e.what();
  }
  EXPECT_TRUE(a->isInState("Idle"));  // the old controller stays
  ASSERT_NE(a->runtimeController(), tail.get());

  engine.createObject("Tail", &part("Body"));
  a->setController(tail);
  EXPECT_TRUE(a->isInState("Wag"));
}

TEST_F(AnimTest, RebindFollowsAReplacedPart) {
  Animator* a = animate(R"({"clips": {"Lift": {"tracks": [{"path": "Body/LegL", "property": "position", "keys": [[0, 0, 5, 0]]}]}},
    "layers": [{"states": [{"name": "Lift", "clip": "Lift"}]}]})");
  engine.destroy(&part("Body/LegL").gameObject());
  engine.step(0.05f);
  engine.step(0.05f);  // the destroyed leg is skipped
  GameObject* leg = engine.createObject("LegL", &part("Body"));
  a->rebind();
  engine.step(0.05f);
  EXPECT_EQ(leg->transform().localPosition(), Vec3(0, 5, 0));
}

}  // namespace
}  // namespace ws::test
