/*
 * Checks coroutine routines that the engine resumes frame by frame: waits on game time, real time,
 * the next frame, a child routine or a condition. Timers holds the routines and logs how far they
 * got; the tests start them, step the engine and compare the log.
 */
#include <gtest/gtest.h>

#include "Recorder.h"

namespace ws::test {
namespace {

class Timers : public Component {
 public:
  std::vector<std::string> log;
  Routine gameWait() {
    co_await Wait::seconds(1.0f);
    log.push_back("game");
  }
  Routine realWait() {
    co_await Wait::realSeconds(1.0f);
    log.push_back("real");
  }
  Routine frameWait() {
    log.push_back("before");
    co_await Wait::nextFrame();
    log.push_back("after");
  }
  Routine child() {
    co_await Wait::nextFrame();
    co_await Wait::nextFrame();
    log.push_back("child");
  }
  Routine parent() {
    co_await child();
    log.push_back("parent");
  }
  bool flag = false;
  Routine untilFlag() {
    // The condition reads the member through this at each test, so a later change of flag is seen.
    co_await Wait::until([this] { return flag; });
    log.push_back("flag");
  }
};

struct RoutineTest : EngineTest {
  Timers* timers = nullptr;
  RoutineTest() { timers = engine.createObject("T")->addComponent<Timers>(); }
};

TEST_F(RoutineTest, TimeScaleZeroFreezesGameSecondsButNotRealSeconds) {
  engine.time().setTimeScale(0);
  timers->startRoutine(timers->gameWait());
  timers->startRoutine(timers->realWait());
  frames(90);  // 1.5 s of real time
  EXPECT_EQ(timers->log, (std::vector<std::string>{"real"}));
  engine.time().setTimeScale(1);
  // One second is 60 frames; the extra one leaves room for rounding in the sum of the steps.
  frames(61);
  EXPECT_EQ(timers->log, (std::vector<std::string>{"real", "game"}));
}

// A session may stay open for hours: the clocks must still tell one frame from the next, and a
// wait must end on the frame it is due, as it does in the first minute.
TEST_F(RoutineTest, HoursIntoASessionFrameStepsAndWaitsStayExact) {
  frames(54000, Time::kMaxRealDelta);  // five hours of game and real time
  const Time& clock = engine.time();
  EXPECT_NEAR(clock.timeAsDouble(), 54000.0 * Time::kMaxRealDelta, 1e-3) << "the frames did not add up";
  EXPECT_NEAR(clock.unscaledTimeAsDouble(), 54000.0 * Time::kMaxRealDelta, 1e-3) << "the frames did not add up";
  const double gameBefore = clock.timeAsDouble(), realBefore = clock.unscaledTimeAsDouble();
  frames(1);
  // Near 18000 seconds neighbouring float values lie about 0.002 apart, far more than this
  // tolerance, so the clocks have to add up in double.
  EXPECT_NEAR(clock.timeAsDouble() - gameBefore, 1.0 / 60, 1e-7);
  EXPECT_NEAR(clock.unscaledTimeAsDouble() - realBefore, 1.0 / 60, 1e-7);

  timers->startRoutine(timers->gameWait());
  timers->startRoutine(timers->realWait());
  // 59 frames are about 0.983 seconds, just short of the wait.
  frames(59);
  EXPECT_TRUE(timers->log.empty()) << "a one-second wait ended early";
  frames(1);
  // Both waits fall due in the same frame and end in the order they were started.
  EXPECT_EQ(timers->log, (std::vector<std::string>{"game", "real"})) << "a one-second wait did not end on its 60th frame";
}

TEST_F(RoutineTest, PhysicsStepsStopAtTimeScaleZero) {
  struct Stepper : Component {
    int steps = 0;
    void fixedUpdate() override { ++steps; }
  };
  auto* s = engine.createObject("S")->addComponent<Stepper>();
  frames(1);
  // Counting begins after the first frame, so whatever it did does not matter.
  s->steps = 0;
  // Frames of 0.02 seconds give exactly one physics step each, hence 30 for 30.
  frames(30, 0.02f);
  EXPECT_EQ(s->steps, 30);
  engine.time().setTimeScale(0);
  frames(30, 0.02f);
  EXPECT_EQ(s->steps, 30);
}

TEST_F(RoutineTest, NextFrameResumesOnTheFollowingFrameOnly) {
  timers->startRoutine(timers->frameWait());
  // startRoutine runs the body at once, up to its first wait, before any frame.
  EXPECT_EQ(timers->log, (std::vector<std::string>{"before"}));
  frames(1);
  EXPECT_EQ(timers->log, (std::vector<std::string>{"before", "after"}));
}

TEST_F(RoutineTest, AwaitedChildRunsBeforeParentGoesOn) {
  timers->startRoutine(timers->parent());
  // The child waits for two frames, so after one neither routine has logged; three more are enough
  // for both.
  frames(1);
  EXPECT_TRUE(timers->log.empty());
  frames(3);
  EXPECT_EQ(timers->log, (std::vector<std::string>{"child", "parent"}));
}

TEST_F(RoutineTest, ConditionIsTestedEachFrame) {
  timers->startRoutine(timers->untilFlag());
  frames(3);
  EXPECT_TRUE(timers->log.empty());
  timers->flag = true;
  frames(1);
  EXPECT_EQ(timers->log, (std::vector<std::string>{"flag"}));
}

TEST_F(RoutineTest, DeactivationDestructionAndStopAllEndRoutines) {
  timers->startRoutine(timers->gameWait());
  // Deactivation ends the first routine for good: activating the object again does not bring it
  // back.
  timers->gameObject().setActive(false);
  timers->gameObject().setActive(true);
  // The function is called for each start by name, so every start gets a new routine.
  timers->defineRoutine("wait", [this] { return timers->gameWait(); });
  timers->startRoutine("wait");
  timers->stopAllRoutines();
  // Two seconds, well past the one-second wait, so a surviving routine would have logged.
  frames(120);
  EXPECT_TRUE(timers->log.empty());
  timers->startRoutine("wait");
  engine.destroy(&timers->gameObject());
  frames(120);
  // The component is destroyed by now and its log can no longer be read, so the engine's own count
  // is checked.
  EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(RoutineTest, StartByNameRuns) {
  timers->defineRoutine("frame", [this] { return timers->frameWait(); });
  EXPECT_NE(timers->startRoutine("frame"), 0u);
  frames(1);
  EXPECT_EQ(timers->log, (std::vector<std::string>{"before", "after"}));
}

}  // namespace
}  // namespace ws::test
