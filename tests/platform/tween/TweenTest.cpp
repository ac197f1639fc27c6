/*
 * Drives tweens through a fixed-step engine and checks values, callbacks and handle states after
 * exact numbers of quarter-second frames. A test usually binds a tween to a local variable or a
 * transform, steps the engine, and compares the result with a value worked out by hand. Because
 * the tweens hold references to those locals, the engine must not be stepped after the locals have
 * gone while such a tween is still alive. Callback order is recorded as strings in the fixture's
 * event list, which some tests clear midway to look at later calls alone.
 */
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "platform/core/Math.h"

namespace ws::test {
namespace {

using Events = std::vector<std::string>;

TEST_F(TweenTest, DefaultIsOutQuadOnGameTime) {
  float v = 0;
  Tweens::to([&] { return v; }, [&](float x) { v = x; }, 10, 1);
  frames(2);
  EXPECT_FLOAT_EQ(v, 7.5f);  // OutQuad(0.5) = 0.75
  frames(2);
  EXPECT_FLOAT_EQ(v, 10);
}

// The second frame uses up the delay exactly and leaves no time to play, so the value is still 2.
// The third frame plays a quarter: 2 + 0.25 * 8 = 4.
TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
  float v = 0;
  Tween t = linear(v, 10, 1).setDelay(0.5f);
  frames(1);
  v = 2;  // changed during the delay: the tween starts from here
  frames(1);
  EXPECT_FLOAT_EQ(v, 2);
  frames(1);
  EXPECT_FLOAT_EQ(v, 4);  // a quarter of the way from 2 to 10
  frames(3);
  EXPECT_FLOAT_EQ(v, 10);
  EXPECT_FALSE(t.isActive());
}

// The frame lasts 0.25 s and the delay takes 0.1 s of it, so 0.15 s of a one-second tween is
// played at once instead of waiting for the next frame.
TEST_F(TweenTest, PartOfAFrameLeftAfterTheDelayStillPlays) {
  float v = 0;
  linear(v, 1, 1).setDelay(0.1f);
  frames(1);
  EXPECT_NEAR(v, 0.15f, 1e-6f);
}

TEST_F(TweenTest, UpdateRunsEveryStepAndCompleteOnceWithTheEndValueSet) {
  float v = 0;
  float seenAtComplete = -1;
  int updates = 0;
  Tween t = linear(v, 8, 1).onUpdate([&] { ++updates; }).onComplete([&] {
    seenAtComplete = v;
    events.push_back("complete after " + std::to_string(updates) + " updates");
  });
  // Runs well past the end, so a repeated completion or an update after the fourth frame would
  // show up in the counts.
  frames(10);
  EXPECT_EQ(updates, 4);
  EXPECT_EQ(events, (Events{"complete after 4 updates"}));
  EXPECT_FLOAT_EQ(seenAtComplete, 8);
  EXPECT_FALSE(t.isActive());
  EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_F(TweenTest, KillBeforeCompletionCallsNothingAndLeavesTheValue) {
  float v = 0;
  Tween t = linear(v, 8, 1).onUpdate(note("update")).onComplete(note("complete"));
  frames(1);
  // The first frame has already noted an update; dropping it means that whatever is found later
  // was called after the kill.
  events.clear();
  t.kill();
  frames(8);
  EXPECT_TRUE(events.empty());
  EXPECT_FLOAT_EQ(v, 2);
  EXPECT_FALSE(t.isActive());
  t.kill();  // dead handles and empty handles ignore every call
  t.restart();
  Tween().kill(true);
  EXPECT_FLOAT_EQ(v, 2);
}

TEST_F(TweenTest, KillWithCompleteAndCompleteJumpToTheEndAndCallBack) {
  for (bool viaKill : {false, true}) {
    SCOPED_TRACE(viaKill ? "kill(true)" : "complete()");
    events.clear();
    float v = 0;
    // The long delay means that the tween has not begun to play when it is finished by hand, so
    // the jump to 8 has to work from the waiting state too.
    Tween t = linear(v, 8, 1).setDelay(5).onComplete(note("complete"));
    frames(1);
    if (viaKill) t.kill(true);
    else t.complete();
    EXPECT_FLOAT_EQ(v, 8);
    EXPECT_EQ(events, (Events{"complete"}));
    frames(8);
    EXPECT_EQ(events, (Events{"complete"}));
    EXPECT_FALSE(t.isActive());
  }
}

// The accessors capture the raw holder pointer, so running them after the component is destroyed
// would touch freed memory. Passing the holder as the first argument ties the tween to its life;
// the move tween is tied to the transform it is given.
TEST_F(TweenTest, DestroyedTargetStopsItsTweenWithoutCallingBack) {
  struct Holder : Component {
    float value = 0;
  };
  GameObject* go = engine.createObject("Coin");
  auto* holder = go->addComponent<Holder>();
  Tween valueTween = Tweens::to(holder, [holder] { return holder->value; },
                                [holder](float v) { holder->value = v; }, 10, 1)
                         .onUpdate(note("value update"))
                         .onComplete(note("value complete"));
  Tween moveTween = Tweens::localMove(go->transform(), Vec3(5, 0, 0), 1).onComplete(note("move complete"));
  frames(1);
  engine.destroy(go);
  frames(1);  // destruction is carried out at the end of this frame
  // Callbacks may still run during the frame that carries out the destruction, so only the frames
  // after it have to be silent.
  events.clear();
  frames(6);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(valueTween.isActive());
  EXPECT_FALSE(moveTween.isActive());
  EXPECT_EQ(tweens().activeCount(), 0u);
}

// The chosen clock governs the delay as well as the playing. In one real second the delayed
// unscaled tween waits 0.5 s and plays 0.5 s, while both game-time tweens stand still. Once the
// scale is back at 1, half a second plays half of the plain tween but only uses up the delay of
// the other.
TEST_F(TweenTest, TimeScaleZeroFreezesGameTimeTweensWhileUnscaledOnesGoOn) {
  float game = 0, real = 0, gameDelayed = 0, realDelayed = 0;
  linear(game, 1, 1);
  linear(real, 1, 1).setUpdate(true);
  linear(gameDelayed, 1, 1).setDelay(0.5f);
  linear(realDelayed, 1, 1).setDelay(0.5f).setUpdate(true);
  engine.time().setTimeScale(0);
  frames(4);
  EXPECT_FLOAT_EQ(game, 0);
  EXPECT_FLOAT_EQ(gameDelayed, 0);
  EXPECT_FLOAT_EQ(real, 1);
  EXPECT_FLOAT_EQ(realDelayed, 0.5f);
  engine.time().setTimeScale(1);
  frames(2);
  EXPECT_FLOAT_EQ(game, 0.5f);
  EXPECT_FLOAT_EQ(gameDelayed, 0);
}

// One row of the loop table. Five frames are 1.25 loops, so Restart gives 0.25 and Yoyo, on its
// way back, gives 0.75. Nine Yoyo frames are 2.25 loops, and the third loop runs forward again,
// giving 0.25.
struct LoopCase {
  const char* name;
  LoopType type;
  int loops;
  int frames;  // of a quarter second, on a one-second linear tween from 0 to 1
  float expected;
  bool complete;
};

class TweenLoops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, PlayTheValueOverAndOver) {
  const LoopCase& c = GetParam();
  float v = 0;
  int completions = 0;
  Tween t = linear(v, 1, 1).setLoops(c.loops, c.type).onComplete([&] { ++completions; });
  frames(c.frames);
  EXPECT_FLOAT_EQ(v, c.expected);
  // Asked after the frames have run, so the handle must still report completion for a tween that
  // finished under default settings.
  EXPECT_EQ(t.isComplete(), c.complete);
  EXPECT_EQ(completions, c.complete ? 1 : 0);
}

// The even Yoyo count ends on the start value, 0, and still counts as complete. The endless row
// runs 41 frames, 10.25 loops, to show that no completion slips in at a loop boundary.
INSTANTIATE_TEST_SUITE_P(
    Cases, TweenLoops,
    ::testing::Values(LoopCase{"RestartSecondLoop", LoopType::Restart, 2, 5, 0.25f, false},
                      LoopCase{"RestartDone", LoopType::Restart, 2, 8, 1.0f, true},
                      LoopCase{"YoyoComingBack", LoopType::Yoyo, 2, 5, 0.75f, false},
                      LoopCase{"YoyoDoneBackAtStart", LoopType::Yoyo, 2, 8, 0.0f, true},
                      LoopCase{"YoyoThirdLoopForwardAgain", LoopType::Yoyo, 3, 9, 0.25f, false},
                      LoopCase{"EndlessNeverCompletes", LoopType::Restart, -1, 41, 0.25f, false}),
    [](const ::testing::TestParamInfo<LoopCase>& i) { return std::string(i.param.name); });

TEST_F(TweenTest, EndlessLoopsIgnoreCompleteButStopOnKill) {
  float v = 0;
  Tween t = linear(v, 1, 1).setLoops(-1).onComplete(note("complete"));
  frames(2);
  // With endless loops there is no last value to jump to, so the call leaves both the value and
  // the playing state alone.
  t.complete();
  EXPECT_FLOAT_EQ(v, 0.5f);
  EXPECT_TRUE(t.isPlaying());
  t.kill();
  frames(2);
  EXPECT_FLOAT_EQ(v, 0.5f);
  EXPECT_TRUE(events.empty());
}

// A loop of zero length would never use up any time, so the endless setting cannot be honoured
// here; the tween takes its end value and finishes instead.
TEST_F(TweenTest, ZeroDurationCompletesOnItsFirstStepEvenWithEndlessLoops) {
  float v = 0;
  Tween t = linear(v, 3, 0).setLoops(-1).onComplete(note("complete"));
  frames(1);
  EXPECT_FLOAT_EQ(v, 3);
  EXPECT_EQ(events, (Events{"complete"}));
  EXPECT_FALSE(t.isActive());
}

// One frame spans about 2.5 million loops of 1e-7 s, so stepping through them one at a time would
// be slow. Where in a loop the value lands depends on rounding, hence only the range from 0 to 1
// is checked.
TEST_F(TweenTest, TinyLoopsInALongFrameDoNotStallTheFrame) {
  float v = 0;
  Tween t = linear(v, 1, 1e-7f).setLoops(-1);
  frames(1);
  EXPECT_TRUE(t.isPlaying());
  EXPECT_GE(v, 0);
  EXPECT_LE(v, 1);
}

TEST_F(TweenTest, IntegersAreRoundedToTheNearestAndEndExactly) {
  int n = 0;
  std::vector<int> seen;
  Tweens::to([&] { return n; }, [&](int x) { n = x; }, 9, 1).setEase(Ease::Linear).onUpdate([&] {
    seen.push_back(n);
  });
  // The fifth frame adds nothing to the list because the tween has ended on the fourth.
  frames(5);
  EXPECT_EQ(seen, (std::vector<int>{2, 4, 7, 9}));  // 2.25, 4.5 (ties to even), 6.75, 9
}

TEST_F(TweenTest, VectorsAndColoursInterpolateEveryComponent) {
  Vec4 colour(1, 1, 1, 1);
  Vec2 point(0, 0);
  Tweens::to([&] { return colour; }, [&](Vec4 c) { colour = c; }, Vec4(0, 0.5f, 1, 0), 1).setEase(Ease::Linear);
  Tweens::to([&] { return point; }, [&](Vec2 p) { point = p; }, Vec2(4, -8), 1).setEase(Ease::Linear);
  frames(2);
  EXPECT_EQ(colour, Vec4(0.5f, 0.75f, 1, 0.5f));
  EXPECT_EQ(point, Vec2(2, -4));
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
  float v = 5;
  linear(v, 10, 1).setRelative();
  frames(4);
  EXPECT_FLOAT_EQ(v, 15);
}

TEST_F(TweenTest, RestartPlaysAgainFromTheStartValueAfterItsDelay) {
  float v = 0;
  // Without setAutoKill(false) the finished tween would be dropped and restart would have nothing
  // to act on.
  Tween t = linear(v, 4, 1).setDelay(0.5f).setAutoKill(false).onComplete(note("complete"));
  frames(6);
  EXPECT_FLOAT_EQ(v, 4);
  EXPECT_TRUE(t.isActive());
  EXPECT_FALSE(t.isPlaying());
  // The start value is written back at once, before another frame runs. Three frames then cover
  // the 0.5 s delay and a quarter of the way to 4, giving 1.
  t.restart();
  EXPECT_FLOAT_EQ(v, 0);
  frames(3);
  EXPECT_FLOAT_EQ(v, 1);
  // Passing false skips the delay, so a single frame reaches 1. This also cuts the second run
  // short, which is why only the first and third runs note a completion.
  t.restart(false);
  frames(1);
  EXPECT_FLOAT_EQ(v, 1);
  frames(3);
  EXPECT_EQ(events, (Events{"complete", "complete"}));
}

TEST_F(TweenTest, PausedTweenHoldsUntilPlayedForward) {
  float v = 0;
  Tween t = linear(v, 1, 1);
  frames(1);
  t.pause();
  EXPECT_FALSE(t.isPlaying());
  frames(4);
  EXPECT_FLOAT_EQ(v, 0.25f);
  t.playForward();
  frames(1);
  EXPECT_FLOAT_EQ(v, 0.5f);
}

// The new tween is added while the system is stepping. It must not receive the rest of the current
// frame, so its first quarter comes one frame later.
TEST_F(TweenTest, TweenStartedFromACallbackMovesFromTheNextFrame) {
  float first = 0, second = 0;
  linear(first, 1, 0.25f).onComplete([&] { linear(second, 1, 1); });
  frames(1);
  EXPECT_FLOAT_EQ(first, 1);
  EXPECT_FLOAT_EQ(second, 0);
  frames(1);
  EXPECT_FLOAT_EQ(second, 0.25f);
}

TEST_F(TweenTest, CallbackCanKillOtherTweensAndItself) {
  float a = 0, b = 0;
  Tween tb = linear(b, 1, 1).onUpdate(note("b"));
  // Declared before it is assigned so that the callback can capture it by reference and find the
  // real handle when it runs.
  Tween ta;
  ta = linear(a, 1, 1).onUpdate([&] {
    tb.kill();
    ta.kill();
  });
  frames(3);
  EXPECT_FLOAT_EQ(a, 0.25f);
  EXPECT_FLOAT_EQ(b, 0.25f);  // b was updated before a killed it
  EXPECT_EQ(events, (Events{"b"}));
  EXPECT_EQ(tweens().activeCount(), 0u);
}

// Each axis tween may write only its own component. If one wrote back a whole stored position it
// would undo the other, or lose the untouched z of 3.
TEST_F(TweenTest, AxisTweensOnOneTransformDoNotFight) {
  GameObject* go = engine.createObject("Tip");
  go->transform().setLocalPosition(Vec3(-1844, 0, 3));
  Tweens::localMoveX(go->transform(), 0, 1).setEase(Ease::Linear);
  Tweens::localMoveY(go->transform(), 100, 0.5f).setEase(Ease::Linear);
  frames(4);
  EXPECT_EQ(go->transform().localPosition(), Vec3(0, 100, 3));
}

TEST_F(TweenTest, TransformShortcutsReachTheirEnds) {
  GameObject* parent = engine.createObject("Canvas");
  parent->transform().setPosition(Vec3(10, 0, 0));
  GameObject* go = engine.createObject("Star", &parent->transform());
  Transform& t = go->transform();
  Tweens::move(t, Vec3(1, 2, 3), 0.5f);
  Tweens::scale(t, 0.8f, 0.7f);
  // Starts at 1 s, after the uniform scale has finished at 0.7 s, so y goes on to 2 while x and z
  // stay at 0.8.
  Tweens::scaleY(t, 2, 0.25f).setDelay(1);
  frames(6);
  EXPECT_NEAR(glm::distance(t.position(), Vec3(1, 2, 3)), 0, 1e-5f);
  // The parent stands at x = 10, so world x = 1 is local x = 1 - 10 = -9.
  EXPECT_NEAR(glm::distance(t.localPosition(), Vec3(-9, 2, 3)), 0, 1e-5f);
  EXPECT_EQ(t.localScale(), Vec3(0.8f, 2, 0.8f));
}

TEST_F(TweenTest, JumpHopsAboveTheStraightPathAndLands) {
  GameObject* go = engine.createObject("Coin");
  Transform& t = go->transform();
  // After the end point come the hop height, the number of hops and the duration. Halfway along,
  // the straight path is at (2, 0.5, 0) and the hop adds its full height of 2.
  Tweens::localJump(t, Vec3(4, 1, 0), 2, 1, 1).setEase(Ease::Linear);
  frames(2);
  EXPECT_NEAR(glm::distance(t.localPosition(), Vec3(2, 0.5f + 2, 0)), 0, 1e-5f);  // top of the hop
  frames(2);
  EXPECT_EQ(t.localPosition(), Vec3(4, 1, 0));

  t.setLocalPosition(Vec3(0));
  Tweens::jump(t, Vec3(0, 0, 8), 1, 2, 1).setEase(Ease::Linear);
  frames(1);
  EXPECT_NEAR(glm::distance(t.position(), Vec3(0, 1, 2)), 0, 1e-5f);  // top of the first of two hops
  frames(1);
  EXPECT_NEAR(glm::distance(t.position(), Vec3(0, 0, 4)), 0, 1e-5f);  // between the hops
}

// From 350 to 10 degrees the short way is 20 degrees forward, so the midpoint is 0, not 180. With
// Beyond360 the angle is taken literally: a quarter of 720 is 180.
TEST_F(TweenTest, RotationTakesTheShortWayUnlessAskedToGoBeyond) {
  GameObject* go = engine.createObject("Sun");
  Transform& t = go->transform();
  t.setLocalEulerAngles(Vec3(0, 350, 0));
  Tweens::localRotate(t, Vec3(0, 10, 0), 1).setEase(Ease::Linear);
  frames(2);
  EXPECT_LT(math::angle(t.localRotation(), math::euler(0, 0, 0)), 0.01f);
  frames(2);
  EXPECT_LT(math::angle(t.localRotation(), math::euler(0, 10, 0)), 0.01f);

  t.setLocalEulerAngles(Vec3(0));
  Tweens::localRotate(t, Vec3(0, 720, 0), 1, RotateMode::Beyond360).setEase(Ease::Linear);
  frames(1);
  EXPECT_LT(math::angle(t.localRotation(), math::euler(0, 180, 0)), 0.01f);
}

TEST_F(TweenTest, ControlByTargetTouchesOnlyThatObjectsTweens) {
  GameObject* a = engine.createObject("A");
  GameObject* b = engine.createObject("B");
  Tween ta = Tweens::localMoveX(a->transform(), 4, 1).onComplete(note("a"));
  Tween tb = Tweens::localMoveX(b->transform(), 4, 1).onComplete(note("b"));
  EXPECT_EQ(tweens().tweensOf(a).size(), 1u);
  EXPECT_EQ(tweens().pause(a), 1);
  frames(2);
  EXPECT_FLOAT_EQ(a->transform().localPosition().x, 0);
  // Killing with true finishes even a paused tween, so the value jumps to 4 and the callback runs.
  // A null target matches nothing, which keeps it distinct from killAll.
  EXPECT_EQ(tweens().kill(a, true), 1);
  EXPECT_FLOAT_EQ(a->transform().localPosition().x, 4);
  EXPECT_EQ(events, (Events{"a"}));
  EXPECT_TRUE(tb.isPlaying());
  EXPECT_EQ(tweens().kill(nullptr), 0);
  tweens().killAll();
  EXPECT_FALSE(tb.isActive());
  EXPECT_EQ(tweens().activeCount(), 0u);
}

// With game time frozen only the unscaled call can run. The other still has its whole half second
// to wait when the scale returns, and the extra frames show that neither runs twice.
TEST_F(TweenTest, DelayedCallRunsOnceAfterItsDelay) {
  Tweens::delayedCall(0.5f, note("called"));
  Tweens::delayedCall(0.5f, note("real"), true);
  engine.time().setTimeScale(0);
  frames(2);
  EXPECT_EQ(events, (Events{"real"}));
  engine.time().setTimeScale(1);
  frames(4);
  EXPECT_EQ(events, (Events{"real", "called"}));
}

}  // namespace
}  // namespace ws::test
