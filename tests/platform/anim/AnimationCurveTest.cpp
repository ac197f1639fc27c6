/*
 * Checks curve evaluation against formulas worked out by hand, then the reading and writing of
 * curves as JSON, and last a curve as a component field that passes through the registry, a
 * template and a clone. A key holds time, value, arriving slope and leaving slope, in that order.
 * Errors in content are checked by file and by the path of the faulty element.
 */
#include <gtest/gtest.h>

#include "platform/anim/AnimationCurve.h"
#include "platform/anim/AnimationCurveCodec.h"
#include "platform/core/ContentError.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneLoader.h"
#include "EngineWith.h"
#include "platform/anim/AnimationSystem.h"

namespace ws {
namespace {

struct CurvePoint {
  float time;
  float expected;
};

// The tolerance of 1e-5 absorbs float rounding; a failure names the time that was off.
void expectCurve(const AnimationCurve& c, std::initializer_list<CurvePoint> points) {
  for (const CurvePoint& p : points) EXPECT_NEAR(c.evaluate(p.time), p.expected, 1e-5f) << "at t = " << p.time;
}

TEST(AnimationCurve, HelpersMatchTheirClosedForms) {
  expectCurve(AnimationCurve::linear(0, 0, 2, 4), {{0, 0}, {0.5f, 1}, {1, 2}, {1.5f, 3}, {2, 4}});
  // Zero slopes at both ends: the smoothstep 3s² - 2s³.
  auto smooth = [](float s) { return 3 * s * s - 2 * s * s * s; };
  expectCurve(AnimationCurve::easeInOut(0, 0, 1, 1), {{0.25f, smooth(0.25f)}, {0.5f, 0.5f}, {0.8f, smooth(0.8f)}});
  // Time is first scaled to the segment: t = 1.5 between 1 and 3 gives s = 0.25, smooth gives
  // 0.15625, and the value is 11.5625.
  expectCurve(AnimationCurve::easeInOut(1, 10, 3, 20), {{2, 15}, {1.5f, 10 + 10 * smooth(0.25f)}});
  expectCurve(AnimationCurve::constant(0, 1, 7), {{-1, 7}, {0.3f, 7}, {5, 7}});
}

// At s = 0.5 the polynomial gives 0.375 - 1.5 + 1 + 1 = 0.875. Ignoring either slope would change
// that value.
TEST(AnimationCurve, HermiteSegmentUsesBothTangents) {
  // From (0, 1) leaving with slope 2 to (1, 0) arriving with slope -1: p(s) = 3s³ - 6s² + 2s + 1.
  AnimationCurve c({{0, 1, 0, 2}, {1, 0, -1, 0}});
  auto p = [](float s) { return 3 * s * s * s - 6 * s * s + 2 * s + 1; };
  expectCurve(c, {{0, 1}, {0.2f, p(0.2f)}, {0.5f, p(0.5f)}, {0.9f, p(0.9f)}, {1, 0}});
  // Over a two-second segment the tangents scale with the segment: slope 1 both ends is a line.
  expectCurve(AnimationCurve({{0, 0, 1, 1}, {2, 2, 1, 1}}), {{0.5f, 0.5f}, {1.5f, 1.5f}});
}

TEST(AnimationCurve, HoldsEndValuesOutsideItsKeysAndKeepsKeysInOrder) {
  // The keys are given out of order on purpose, as evaluation needs them sorted by time. addKey
  // inserts in order too and returns the new key's index.
  AnimationCurve c({{2, 5, 0, 0}, {1, 3, 0, 0}});
  EXPECT_EQ(c.keys().front().time, 1);
  expectCurve(c, {{-10, 3}, {1, 3}, {2, 5}, {10, 5}});
  EXPECT_EQ(c.addKey({1.5f, 9, 0, 0}), 1);
  EXPECT_FLOAT_EQ(c.evaluate(1.5f), 9);
  EXPECT_EQ(AnimationCurve().evaluate(3), 0);
  EXPECT_EQ(AnimationCurve({{1, 4, 0, 0}}).evaluate(-2), 4);
}

TEST(AnimationCurve, ReadsBothContentFormsAndWritesTheFullOne) {
  // Keys without tangents are joined by straight lines.
  auto pairs = AnimationCurve::fromJson(Json::parse("[[0, 0], [1, 2], [3, 2]]"), "c.json", "/curve");
  expectCurve(pairs, {{0.5f, 1}, {1, 2}, {2, 2}, {3, 2}});
  auto full = AnimationCurve::fromJson(Json::parse(R"({"keys": [[1, 0, 0, 0], [0, 1, 0, 2]]})"), "c.json", "/curve");
  EXPECT_EQ(full, AnimationCurve({{0, 1, 0, 2}, {1, 0, 0, 0}}));
  EXPECT_EQ(AnimationCurve::fromJson(full.toJson(), "c.json", ""), full);
}

// A key has two or four numbers, so three are refused, as is an unknown member such as wrap. The
// path starts with the prefix passed by the caller and goes down to the faulty element.
TEST(AnimationCurve, MalformedContentNamesTheKey) {
  struct Case {
    const char* json;
    const char* where;
  };
  const Case cases[] = {
      {"3", "/curve"},
      {R"({"points": []})", "/curve"},
      {R"({"keys": [], "wrap": "loop"})", "/curve/wrap"},
      {R"({"keys": 3})", "/curve/keys"},
      {"[[0, 1], [1]]", "/curve/1"},
      {R"([[0, 1, 2]])", "/curve/0"},
      {R"({"keys": [[0, "x"]]})", "/curve/keys/0/1"},
  };
  for (const Case& c : cases) {
    try {
      AnimationCurve::fromJson(Json::parse(c.json), "c.json", "/curve");
      ADD_FAILURE() << c.json << " was accepted";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.file(), "c.json");
      EXPECT_EQ(e.where(), c.where) << c.json;
    }
  }
}

class CurveHolder : public Component {
 public:
  AnimationCurve curve;
};

TEST(AnimationCurve, IsAComponentFieldOfContentFilesAndClones) {
  EngineWith<AnimationSystem> engine;
  engine.registry().add<CurveHolder>("CurveHolder").field("curve", &CurveHolder::curve);
  SceneLoader loader(engine);
  auto proto = loader.buildTemplate(
      Json::parse(R"({"name": "Carousel", "components": [{"type": "CurveHolder", "curve": [[0, -1], [1, 1]]}]})"), "t.json");
  GameObject* live = engine.instantiate(*proto);
  // The pairs form a line from -1 to 1, so 0.75 gives -1 + 2 x 0.75 = 0.5 on the clone.
  EXPECT_FLOAT_EQ(live->getComponent<CurveHolder>()->curve.evaluate(0.75f), 0.5f);
  EXPECT_EQ(engine.registry().dump(*live->getComponent<CurveHolder>())["curve"]["keys"].size(), 2u);
  try {
    loader.buildTemplate(Json::parse(R"({"name": "C", "components": [{"type": "CurveHolder", "curve": {"keys": 1}}]})"), "bad.json");
    ADD_FAILURE() << "a bad curve field was accepted";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.file(), "bad.json");
    // The loader passes its own position on as the prefix, so the curve's error points into the
    // whole template file.
    EXPECT_EQ(e.where(), "/components/0/curve/keys");
  }
}

}  // namespace
}  // namespace ws
