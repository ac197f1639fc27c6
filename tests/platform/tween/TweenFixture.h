#pragma once
// An engine in fixed-step mode for tween tests; quarter-second frames keep the arithmetic exact.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/tween/Tweens.h"
#include "EngineWith.h"
#include "platform/tween/TweenSystem.h"

namespace ws::test {

struct TweenTest : ::testing::Test {
  static constexpr float kFrame = 0.25f;

  EngineWith<TweenSystem> engine;
  std::vector<std::string> events;

  void frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) engine.step(dt);
  }
  TweenSystem& tweens() { return engine.system<TweenSystem>(); }
  // A callback that notes `what` in `events`.
  std::function<void()> note(std::string what) {
    return [this, what = std::move(what)] { events.push_back(what); };
  }
  // A linear tween of `value` to `end` over `duration` seconds.
  Tween linear(float& value, float end, float duration) {
    return Tweens::to([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
        .setEase(Ease::Linear);
  }
};

}  // namespace ws::test
