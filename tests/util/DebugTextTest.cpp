/*
 * Checks that a DebugText component turns its object about the vertical axis towards a target, and
 * that its logging calls write the expected lines. The fixture builds watcher and target from a
 * JSON layout and keeps raw pointers to what the engine placed. The turning tests advance the
 * engine in fixed frames and read the watcher's Euler angles, while the logging test calls the
 * component directly and compares captured lines.
 */
#include "util/DebugText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StartedEngine.h"
#include "app/GameSetup.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneLoader.h"

namespace ws {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// A watcher at the origin facing north and a target placed by each test, loaded from content
// as a level would hold them.
class DebugTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameSetup::registerAllComponents(engine);
    Json layout = Json::parse(R"({"name": "Post", "children": [
      {"name": "Target", "position": [10, 5, 0]},
      {"name": "Watcher", "components": [{"type": "DebugText", "tar": "Target", "speed": 90}]}]})");
    GameObject* post = engine.place(SceneLoader(engine).buildTemplate(layout, "debug post"), nullptr);
    watcher = &post->transform().find("Watcher")->gameObject();
    target = &post->transform().find("Target")->gameObject();
    debug = watcher->getComponent<DebugText>();
    ASSERT_NE(debug, nullptr);
  }
  // Adding 0.5 rounds to the nearest whole frame, so a quotient that lands just under 30 for half
  // a second still gives 30 steps, not 29.
  void seconds(float s) {
    for (int i = 0, n = static_cast<int>(s / kDt + 0.5f); i < n; ++i) engine.step(kDt);
  }
  Vec3 angles() const { return watcher->transform().localEulerAngles(); }

  StartedEngine engine;
  GameObject* watcher = nullptr;
  GameObject* target = nullptr;
  DebugText* debug = nullptr;
};

TEST_F(DebugTextTest, TurnsOnlyAboutTheVerticalAxisAtItsSpeedUntilItFacesTheTarget) {
  EXPECT_EQ(debug->tar.get(), target);
  EXPECT_EQ(debug->speed, 90);
  seconds(3);
  EXPECT_NEAR(angles().y, 90, 0.5f);
  EXPECT_NEAR(math::deltaAngle(0, angles().x), 0, 1e-3) << "the target above never tilts it";
  EXPECT_NEAR(math::deltaAngle(0, angles().z), 0, 1e-3);
  // Level with it, the turn goes at 90 degrees a second.
  target->transform().setPosition(Vec3(0, 0, -10));
  // From 90 degrees, half a second at 90 a second adds 45 and gives 135. The full second after it
  // has only 45 degrees left to cover and must stop at 180.
  seconds(0.5f);
  EXPECT_NEAR(angles().y, 135, 0.5f);
  seconds(1);
  EXPECT_NEAR(angles().y, 180, 0.5f);
}

TEST_F(DebugTextTest, WithSpeedZeroItNeverTurns) {
  debug->speed = 0;
  seconds(2);
  EXPECT_NEAR(math::deltaAngle(0, angles().y), 0, 1e-3);
}

TEST_F(DebugTextTest, TheLoggingHookWritesItsLinesByNumber) {
  struct Case {
    int number;
    std::vector<std::string> lines;
  };
  const Case cases[] = {{1, {"[info] 111111", "[error] dsadsadsadsasd"}},
                        {2, {"[info] 222222"}},
                        {0, {"[error] dsadsadsadsasd"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    Log::startCapture();
    // Lines captured before this point are skipped below, so each case compares just what its own
    // two calls add.
    const size_t before = Log::captured().size();
    debug->dEBUG(c.number);
    debug->IntanceEneny();
    std::vector<std::string> lines;
    auto all = Log::captured();
    for (size_t i = before; i < all.size(); ++i) {
      std::string l = all[i];
      while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.pop_back();
      lines.push_back(l);
    }
    Log::stopCapture();
    EXPECT_EQ(lines, c.lines);
  }
}

}  // namespace
}  // namespace ws
