/*
 * Tests how an animator controller gets from JSON into a playing Animator, and what happens when
 * the JSON or the model is wrong. The first tests load the Walker resource and check blend tree
 * weights in memory. Two table-driven tests then feed faulty text to AnimatorController::fromJson
 * and compare the file, path and wording carried by the ContentError. The ControllerFiles fixture
 * writes resources to a temporary folder, so that clip sharing and errors that cross files can be
 * tested through the real loader. The last tests instantiate templates and check that animators
 * share a controller but keep their own parameter values.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "AnimFixture.h"
#include "platform/core/ContentError.h"
#include "platform/core/Log.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneLoader.h"

namespace ws::test {
namespace {

namespace fs = std::filesystem;

TEST_F(AnimTest, LoadsTheWalkerControllerOncePerEngine) {
  auto c = AnimatorController::loadResource(engine.resources(), "Anim/Test/Walker");
  // Compares pointers, not contents: the second load has to hand back the same object.
  EXPECT_EQ(AnimatorController::loadResource(engine.resources(), "Anim/Test/Walker"), c);
  ASSERT_EQ(c->parameters.size(), 6u);
  EXPECT_EQ(c->parameters[0].id, Animator::stringToHash("ColliderVector"));
  // findParameter gives an index into parameters, which is how blend trees and conditions can
  // refer to a parameter without its name.
  EXPECT_EQ(c->parameters[c->findParameter("Attack")].type, ParameterType::Int);
  EXPECT_EQ(c->findParameterById(Animator::stringToHash("Dead")), c->findParameter("Dead"));
  const AnimatorLayer& base = c->layers.at(0);
  EXPECT_EQ(base.name, "Base Layer");
  EXPECT_EQ(base.states[base.defaultState].name, "Move");
  const AnimatorState& move = base.states[base.findState("Move")];
  // The ASSERTs here stop the test before the lines below dereference an empty optional or a null
  // nested tree.
  ASSERT_TRUE(move.blendTree.has_value());
  EXPECT_EQ(move.blendTree->children.size(), 3u);
  ASSERT_NE(move.blendTree->children[0].tree, nullptr);  // the idle poses blend inside the locomotion
  EXPECT_EQ(move.blendTree->children[0].tree->parameter, c->findParameter("Idel_ID"));
  EXPECT_TRUE(move.loop);
  EXPECT_FALSE(base.states[base.findState("Look")].loop);  // the state overrides its clip
  // Transition targets are stored as state indexes, so the destination is compared with findState
  // and not with a name.
  EXPECT_EQ(base.anyStateTransitions.at(0).destination, base.findState("Die"));
  EXPECT_NE(c->file.find("Walker.json"), std::string::npos);
}

TEST(BlendTree, WeighsTheTwoNeighboursOfTheValue) {
  BlendTree tree;
  // The clip numbers are mere labels here, as mix takes nothing but the value and works from the
  // thresholds.
  auto child = [](int clip, float threshold) {
    BlendChild c;
    c.clip = clip;
    c.threshold = threshold;
    return c;
  };
  tree.children = {child(0, 0), child(1, 0.5f), child(2, 1)};
  struct Case {
    float value;
    std::vector<float> weights;
  };
  // Values outside the thresholds clamp to the end child: -1 gives child 0 full weight and 4 gives
  // it to child 2. In between, the weight is the distance along the gap: 0.6 lies 0.1 into the 0.5
  // wide gap from 0.5 to 1, so child 2 gets 0.2 and child 1 the other 0.8.
  const Case cases[] = {{-1, {1, 0, 0}}, {0, {1, 0, 0}}, {0.25f, {0.5f, 0.5f, 0}}, {0.5f, {0, 1, 0}},
                        {0.6f, {0, 0.8f, 0.2f}}, {1, {0, 0, 1}}, {4, {0, 0, 1}}};
  for (const Case& c : cases) {
    const BlendMix m = tree.mix(c.value);
    std::vector<float> w(tree.children.size(), 0.0f);
    // The mix lists just the children that take part, count of them. Spreading them over a zeroed
    // vector makes a child that is left out compare as weight 0.
    for (int k = 0; k < m.count; ++k) w[m.child[k]] = m.weight[k];
    ASSERT_EQ(w.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(w[i], c.weights[i], 1e-6f) << "value " << c.value << " child " << i;
  }
}

// Each case breaks one thing in an otherwise sound controller.
struct BadController {
  const char* name;
  const char* states;       // the layer's "states"
  // Pasted straight after the states array, so it must be empty or begin with a comma.
  const char* extraLayer;   // more keys of the layer
  // Slash-separated path to the faulty value, with indexes from 0. It is compared exactly.
  const char* where;
  const char* mentions;     // a name the message must carry
};

// Pastes the case's text between a fixed head and tail without escaping, so states must be a
// complete JSON array. The head declares one parameter of each type used in the cases and a single
// clip, Walk; a case that needs a wrong type or a missing name picks against that list. The tail
// closes the layer, the layers array and the root.
std::string controllerText(const BadController& c) {
  return std::string(R"({"parameters": [{"name": "Speed", "type": "float"}, {"name": "Aim", "type": "bool"},
      {"name": "Shots", "type": "int"}, {"name": "Dead", "type": "trigger"}],
    "clips": {"Walk": {"tracks": [{"path": "Body", "property": "position", "keys": [[0, 0, 0, 0], [1, 0, 0, 1]]}]}},
    "layers": [{"name": "Base", "states": )") + c.states + c.extraLayer + "}]}";
}

TEST(AnimatorControllerErrors, NameTheFileThePlaceAndTheMissingName) {
  // The path tells which side of a mismatch is blamed. An unknown parameter is reported at
  // "parameter", but a known one whose type does not suit the comparison is reported at "mode". A
  // duplicate or an out-of-order threshold is blamed on the later entry, hence states/1 and
  // children/1, and a required key that is absent is still named at the end of the path.
  const BadController cases[] = {
      {"transition to a missing state", R"([{"name": "Idle", "transitions": [{"to": "Run"}]}])", "",
       "/layers/0/states/0/transitions/0/to", "\"Run\""},
      {"condition on a missing parameter",
       R"([{"name": "Idle", "transitions": [{"to": "Idle", "conditions": [{"parameter": "Sped", "mode": "Greater", "threshold": 1}]}]}])",
       "", "/layers/0/states/0/transitions/0/conditions/0/parameter", "\"Sped\""},
      {"any-state transition to a missing state", R"([{"name": "Idle"}])",
       R"(, "anyStateTransitions": [{"to": "Death", "conditions": [{"parameter": "Dead", "mode": "If"}]}])",
       "/layers/0/anyStateTransitions/0/to", "\"Death\""},
      {"missing default state", R"([{"name": "Idle"}])", R"(, "defaultState": "Walk")", "/layers/0/defaultState", "\"Walk\""},
      {"blend tree on a missing parameter",
       R"([{"name": "Move", "blendTree": {"parameter": "Pace", "children": [{"clip": "Walk", "threshold": 0}]}}])", "",
       "/layers/0/states/0/blendTree/parameter", "\"Pace\""},
      {"blend tree on an int parameter",
       R"([{"name": "Move", "blendTree": {"parameter": "Shots", "children": [{"clip": "Walk", "threshold": 0}]}}])", "",
       "/layers/0/states/0/blendTree/parameter", "\"Shots\""},
      {"missing clip", R"([{"name": "Move", "clip": "Trot"}])", "", "/layers/0/states/0/clip", "\"Trot\""},
      {"blend child with a clip and a tree",
       R"([{"name": "Move", "blendTree": {"parameter": "Speed", "children": [{"clip": "Walk", "blendTree": {}}]}}])", "",
       "/layers/0/states/0/blendTree/children/0", "{\"blendTree\", \"threshold\"}"},
      {"nested tree on a missing parameter",
       R"([{"name": "Move", "blendTree": {"parameter": "Speed", "children": [{"blendTree": {"parameter": "Mood", "children": [{"clip": "Walk"}]}}]}}])",
       "", "/layers/0/states/0/blendTree/children/0/blendTree/parameter", "\"Mood\""},
      {"a comparison on a bool",
       R"([{"name": "Idle", "transitions": [{"to": "Idle", "conditions": [{"parameter": "Aim", "mode": "Greater", "threshold": 0}]}]}])",
       "", "/layers/0/states/0/transitions/0/conditions/0/mode", "\"Aim\""},
      {"If on a float", R"([{"name": "Idle", "transitions": [{"to": "Idle", "conditions": [{"parameter": "Speed", "mode": "If"}]}]}])",
       "", "/layers/0/states/0/transitions/0/conditions/0/mode", "\"Speed\""},
      {"comparison without a threshold",
       R"([{"name": "Idle", "transitions": [{"to": "Idle", "conditions": [{"parameter": "Shots", "mode": "Equals"}]}]}])", "",
       "/layers/0/states/0/transitions/0/conditions/0/threshold", "threshold"},
      {"unknown mode", R"([{"name": "Idle", "transitions": [{"to": "Idle", "conditions": [{"parameter": "Aim", "mode": "IsTrue"}]}]}])",
       "", "/layers/0/states/0/transitions/0/conditions/0/mode", "IfNot"},
      {"state named twice", R"([{"name": "Idle"}, {"name": "Idle"}])", "", "/layers/0/states/1/name", "\"Idle\""},
      {"misspelt key", R"([{"name": "Idle", "transitions": [{"to": "Idle", "hasExitTim": true}]}])", "",
       "/layers/0/states/0/transitions/0/hasExitTim", "hasExitTime"},
      {"no states", "[]", "", "/layers/0/states", "at least one state"},
      {"negative crossfade", R"([{"name": "Idle", "transitions": [{"to": "Idle", "duration": -1}]}])", "",
       "/layers/0/states/0/transitions/0/duration", "0 or more"},
      {"thresholds out of order",
       R"([{"name": "Move", "blendTree": {"parameter": "Speed", "children": [{"clip": "Walk", "threshold": 1}, {"clip": "Walk", "threshold": 0}]}}])",
       "", "/layers/0/states/0/blendTree/children/1/threshold", "rising"},
  };
  for (const BadController& c : cases) {
    try {
      AnimatorController::fromJson(Json::parse(controllerText(c)), "Anim/Bad.json");
      // Reached when nothing was thrown. The failure is not fatal, so the remaining cases still
      // run; an exception other than ContentError would leave the loop.
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.file(), "Anim/Bad.json") << c.name;
      EXPECT_EQ(e.where(), c.where) << c.name << ": " << e.what();
      EXPECT_NE(e.expected().find(c.mentions), std::string::npos) << c.name << ": " << e.what();
    }
  }
}

TEST(AnimatorControllerErrors, ParametersAreCheckedToo) {
  struct Case {
    const char* parameters;
    const char* where;
  };
  // The second "Speed" is refused although its type differs, because names alone must be unique.
  // An int default has to be whole, and a trigger may not have a default.
  const Case cases[] = {
      {R"([{"name": "Speed", "type": "float"}, {"name": "Speed", "type": "int"}])", "/parameters/1/name"},
      {R"([{"name": "Speed", "type": "double"}])", "/parameters/0/type"},
      {R"([{"name": "Shots", "type": "int", "default": 1.5}])", "/parameters/0/default"},
      {R"([{"name": "Go", "type": "trigger", "default": true}])", "/parameters/0/default"},
      {R"([{"type": "bool"}])", "/parameters/0/name"},
  };
  for (const Case& c : cases) {
    // The layer is the smallest one that loads, a single state without a clip, so that the
    // parameter list is the one thing that can fail.
    std::string text = std::string(R"({"parameters": )") + c.parameters + R"(, "layers": [{"states": [{"name": "A"}]}]})";
    try {
      AnimatorController::fromJson(Json::parse(text), "p.json");
      ADD_FAILURE() << c.parameters << ": accepted";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.where(), c.where) << c.parameters;
    }
  }
}

// Controllers and clips as resources in a folder of their own.
struct ControllerFiles : AnimTest {
  // The process id and test name keep test processes running side by side out of each other's
  // folder. current_test_info() is null outside a running test, so this fixture can be built only
  // inside one.
  fs::path dir = fs::temp_directory_path() /
                 ("ws-anim-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  ControllerFiles() {
    fs::create_directories(dir);
    // The new root adds to the existing ones: Anim/Test/Walker still loads from this fixture.
    engine.resources().addRoot(dir);
  }
  ~ControllerFiles() override { fs::remove_all(dir); }
  // Takes a resource name without extension: "Anim/Clips/Trot" becomes Anim/Clips/Trot.json under
  // dir. Parent folders are created first because ofstream does not make them.
  void write(const std::string& resource, const std::string& text) {
    fs::path p = dir / (resource + ".json");
    fs::create_directories(p.parent_path());
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // test loads it.
    std::ofstream(p) << text;
  }
  // Returns the message of the ContentError, or "no error". The path goes into the JSON unescaped,
  // so it must hold no quotes or backslashes. The template is built but never instantiated, which
  // limits the result to errors found at build time.
  std::string templateError(const std::string& controllerPath) {
    try {
      SceneLoader(engine).buildTemplate(
          Json::parse(R"({"name": "Deer", "components": [{"type": "Animator", "controller": ")" + controllerPath + R"("}]})"), "Npc/Deer.json");
    } catch (const ContentError& e) {
      return e.what();
    }
    return "no error";
  }
};

TEST_F(ControllerFiles, ClipsMayBeSharedResources) {
  write("Anim/Clips/Trot", R"({"loop": true, "tracks": [{"path": "Body", "property": "position", "keys": [[0, 0, 0, 0], [2, 0, 0, 4]]}]})");
  // The states name the clip by its resource path; the controller has no "clips" of its own.
  write("Anim/Pony", R"({"layers": [{"states": [{"name": "Trot", "clip": "Anim/Clips/Trot"}, {"name": "Also", "clip": "Anim/Clips/Trot"}]}]})");
  auto c = AnimatorController::loadResource(engine.resources(), "Anim/Pony");
  ASSERT_EQ(c->clips.size(), 1u);  // read once, used twice
  // The clip gives no length, so it comes from the last key, at 2 s.
  EXPECT_FLOAT_EQ(c->layers[0].states[0].length, 2);
  EXPECT_TRUE(c->layers[0].states[1].loop);

  // A part missing under the animator is reported against the clip's own file.
  auto* a = model->addComponent<Animator>();
  // Body goes before a controller is bound, so its absence has to show up in setController.
  engine.destroy(&part("Body").gameObject());
  engine.step(0.05f);
  try {
    a->setController(c);
    ADD_FAILURE() << "bound without a Body";
  } catch (const ContentError& e) {
    EXPECT_NE(e.file().find("Trot.json"), std::string::npos) << e.what();
    // The path starts at the root of the clip file. A clip written inside a controller would be
    // reported under /clips and its name instead.
    EXPECT_EQ(e.where(), "/tracks/0/path");
  }
}

TEST_F(ControllerFiles, AnimatorFieldLoadsTheControllerWithTheFileThatNamesIt) {
  write("Anim/Broken", R"({"layers": [{"states": [{"name": "Idle", "transitions": [{"to": "Gallop"}]}]}]})");
  // A controller that cannot be found is blamed on the template that names it, while one that is
  // found but faulty is blamed on its own file, as checked next.
  EXPECT_NE(templateError("Anim/Missing").find("Npc/Deer.json: /components/0/controller: an animator controller resource path (\"Anim/Missing\" names no file)"),
            std::string::npos);
  std::string broken = templateError("Anim/Broken");
  EXPECT_NE(broken.find("Broken.json: /layers/0/states/0/transitions/0/to"), std::string::npos) << broken;
  EXPECT_NE(broken.find("\"Gallop\""), std::string::npos) << broken;
  // Passes although this Deer has no Body: building a template checks the controller itself, and
  // parts are matched when the template is instantiated.
  EXPECT_EQ(templateError("Anim/Test/Walker"), "no error");
}

TEST_F(AnimTest, AnimatorsFromATemplatePlayApartOnOneController) {
  auto proto = SceneLoader(engine).buildTemplate(Json::parse(R"({"name": "Deer",
      "components": [{"type": "Animator", "controller": "Anim/Test/Walker", "speed": 2}],
      "children": [{"name": "Body", "children": [{"name": "LegL"}, {"name": "LegR"}]}]})"), "Npc/Deer.json");
  GameObject* first = engine.instantiate(*proto);
  GameObject* second = engine.instantiate(*proto);
  auto* a = first->getComponent<Animator>();
  auto* b = second->getComponent<Animator>();
  EXPECT_EQ(a->runtimeController(), b->runtimeController());
  EXPECT_EQ(b->speed, 2);
  EXPECT_EQ(engine.registry().dump(*a)["controller"], "Anim/Test/Walker");
  // Set on the first animator alone. At 1 the locomotion is fully at the run, which puts Body at z
  // 3; the second stays at 0 because parameter values live in the Animator, not in the shared
  // controller.
  a->setFloat("ColliderVector", 1);
  engine.step(0.05f);
  EXPECT_NEAR(first->transform().find("Body")->localPosition().z, 3, 1e-4f);
  EXPECT_NEAR(second->transform().find("Body")->localPosition().z, 0, 1e-4f);
  EXPECT_EQ(b->getFloat("ColliderVector"), 0);
}

TEST_F(AnimTest, TemplateWhoseModelLacksAPartLogsAndStaysStill) {
  auto proto = SceneLoader(engine).buildTemplate(Json::parse(R"({"name": "Stump",
      "components": [{"type": "Animator", "controller": "Anim/Test/Walker"}]})"), "Npc/Stump.json");
  // Capture starts after the template is built, so the one expected line comes from instantiate.
  // It ends before the checks, so an ASSERT that returns early cannot leave capture on for later
  // tests.
  Log::startCapture();
  GameObject* stump = engine.instantiate(*proto);
  auto lines = Log::captured();
  Log::stopCapture();
  // Unlike a direct setController call, which throws, instantiating logs the problem and leaves
  // the animator without a controller.
  EXPECT_EQ(stump->getComponent<Animator>()->runtimeController(), nullptr);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("Walker.json"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("it has no \"Body\""), std::string::npos) << lines[0];
  engine.step(0.05f);  // an animator without a controller does nothing, quietly
}

}  // namespace
}  // namespace ws::test
