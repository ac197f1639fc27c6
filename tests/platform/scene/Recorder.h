/*
 * Supplies components that log their hooks, and a fixture with a fresh engine that knows them. The
 * header uses ::testing::Test without including gtest, so gtest must be included before it.
 */
#pragma once
// Test components that write their lifecycle calls into a shared journal.
#include <string>
#include <vector>

#include "platform/scene/Engine.h"

namespace ws::test {

// As a static in an inline function this is one list for the whole test program. It outlives each
// engine, so a test must start by clearing it.
inline std::vector<std::string>& journal() {
  static std::vector<std::string> j;
  return j;
}

class Recorder : public Component {
 public:
  // Read at the moment of each call: on an active object awake and enable are written as "r"
  // before a caller can set another label.
  std::string label = "r";
  Ref<GameObject> target;
  Ref<Recorder> peer;
  int hits = 0;
  void awake() override { journal().push_back(label + ".awake"); }
  void onEnable() override { journal().push_back(label + ".enable"); }
  void start() override { journal().push_back(label + ".start"); }
  void update() override { journal().push_back(label + ".update"); }
  void lateUpdate() override { journal().push_back(label + ".late"); }
  void onDisable() override { journal().push_back(label + ".disable"); }
  void onDestroy() override { journal().push_back(label + ".destroy"); }
};

// Has no per-frame hooks at all: the loop must not visit it.
class Idle : public Component {
 public:
  int value = 0;
};

inline void registerTestComponents(ComponentRegistry& r) {
  r.add<Recorder>("Recorder").field("label", &Recorder::label).field("target", &Recorder::target)
      .field("peer", &Recorder::peer).field("hits", &Recorder::hits);
  r.add<Idle>("Idle").field("value", &Idle::value);
}

struct EngineTest : ::testing::Test {
  Engine engine;
  EngineTest() {
    journal().clear();
    registerTestComponents(engine.registry());
  }
  // Sixty frames of the default length make one second.
  void frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) engine.step(dt);
  }
};

}  // namespace ws::test
