#pragma once
// An engine with a small jointed model ("Walker" → "Body" → "LegL", "LegR") to animate.
#include <gtest/gtest.h>

#include <string>

#include "platform/anim/AnimComponents.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/scene/Engine.h"
#include "EngineWith.h"
#include "platform/anim/AnimationSystem.h"

namespace ws::test {

struct AnimTest : ::testing::Test {
  EngineWith<AnimationSystem> engine;
  GameObject* model = nullptr;

  AnimTest() {
    registerAnimComponents(engine.registry());
    model = engine.createObject("Walker");
    GameObject* body = engine.createObject("Body", &model->transform());
    engine.createObject("LegL", &body->transform());
    engine.createObject("LegR", &body->transform());
  }

  static std::shared_ptr<AnimatorController> controller(const std::string& json) {
    return AnimatorController::fromJson(Json::parse(json), "ctrl.json");
  }
  Animator* animate(const std::string& json) {
    auto* a = model->addComponent<Animator>();
    a->setController(controller(json));
    return a;
  }
  Transform& part(const std::string& path) { return *model->transform().find(path); }
  // Steps whole frames of `dt` seconds; `seconds` is rounded to a whole number of frames.
  void run(float seconds, float dt = 0.05f) {
    int n = static_cast<int>(seconds / dt + 0.5f);
    for (int i = 0; i < n; ++i) engine.step(dt);
  }
};

}  // namespace ws::test
