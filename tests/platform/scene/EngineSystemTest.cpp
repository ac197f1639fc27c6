// Engine systems are started by whoever makes the engine; asking for one never makes it.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/scene/Engine.h"
#include "platform/scene/EngineSystem.h"

namespace ws {

namespace {

// Counts frames through tweenStep, which runs once in each engine step.
struct StepCounter : EngineSystem {
  explicit StepCounter(Engine&) {}
  void tweenStep() override { ++steps; }
  int steps = 0;
};

}  // namespace

TEST(EngineSystems, AskingForASystemThatWasNeverStartedThrowsAndNamesItsType) {
  Engine engine;
  EXPECT_EQ(engine.findSystem<StepCounter>(), nullptr);
  try {
    engine.system<StepCounter>();
    FAIL() << "an unstarted system was handed out";
  } catch (const std::logic_error& e) {
    // Only part of the message is compared, because the full name of a type in an unnamed
    // namespace is written differently by different compilers.
    EXPECT_NE(std::string(e.what()).find("StepCounter"), std::string::npos) << e.what();
  }
  EXPECT_EQ(engine.findSystem<StepCounter>(), nullptr) << "asking made the system after all";
}

TEST(EngineSystems, AStartedSystemTakesPartInEveryFrameFromTheFirst) {
  Engine engine;
  StepCounter& counter = engine.addSystem<StepCounter>();
  // Comparing addresses shows that a second addSystem hands back the running system and does not
  // replace it, so references taken earlier stay good.
  EXPECT_EQ(&engine.addSystem<StepCounter>(), &counter) << "starting twice made a second one";
  EXPECT_EQ(&engine.system<StepCounter>(), &counter);
  engine.step(1.0f / 60);
  engine.step(1.0f / 60);
  // The system was added before the first step, so neither frame may be missed.
  EXPECT_EQ(counter.steps, 2);
}

}  // namespace ws
