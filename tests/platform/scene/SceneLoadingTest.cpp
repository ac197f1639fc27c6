/*
 * Writes small scene and template files to a temporary folder, has the engine register and load
 * them, and checks the objects that come out or the text of the error. The fixture makes the
 * folder's Resources part a resource root before a test body runs, so templates are found by their
 * path below it. Broken JSON is reported when a scene is registered, wrong content when it is
 * loaded.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Recorder.h"
#include "platform/core/ContentError.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"

namespace ws::test {
namespace {

namespace fs = std::filesystem;

struct SceneFiles : EngineTest {
  // The process id keeps test runs going on at the same time apart, and the test name keeps the
  // tests of one process apart. The initialiser runs before the constructor body, which already
  // needs the path.
  fs::path dir = fs::temp_directory_path() / ("ws-scenes-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
  SceneFiles() {
    fs::create_directories(dir / "Resources");
    engine.resources().addRoot(dir / "Resources");
  }
  ~SceneFiles() override { fs::remove_all(dir); }
  fs::path write(const std::string& name, const std::string& text) {
    fs::path p = dir / name;
    fs::create_directories(p.parent_path());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the caller hands the path to the engine.
    std::ofstream(p) << text;
    return p;
  }
  // Puts `objects` between the brackets of the array, so it is a comma-separated list without
  // brackets of its own. The name goes in unescaped and must not hold a quote.
  void scene(const std::string& file, const std::string& name, const std::string& objects) {
    engine.scenes().registerScene(write(file, R"({"name": ")" + name + R"(", "objects": [)" + objects + "]}"));
  }
  // Registration stands outside the try, so an error there fails the test instead of becoming the
  // returned text. Repeated calls overwrite bad.json and register the name Bad again, so the
  // newest text has to be the one loaded.
  std::string errorOf(const std::string& objects) {
    scene("bad.json", "Bad", objects);
    try {
      engine.scenes().loadScene("Bad");
    } catch (const ContentError& e) {
      return e.what();
    }
    return "no error";
  }
};

TEST_F(SceneFiles, ReferencesResolveByPathAndTemplatesNest) {
  write("Resources/Ui/Canvas.json", R"({"name": "Canvas", "children": [{"name": "Score",
      "components": [{"type": "Recorder", "label": "score"}]}]})");
  // Hud replaces the name of the nested template's root, Canvas, so the path Hud/Score uses the
  // new name. Paths in a template start below its root; in a scene, as in World/Spawn, they start
  // with the name of a root object.
  write("Resources/Rig.json", R"({"name": "Rig", "components": [{"type": "Recorder", "target": "Arms/Camera",
      "peer": "Hud/Score"}], "children": [{"name": "Arms", "children": [{"name": "Camera"}]},
      {"template": "Ui/Canvas", "name": "Hud"}]})");
  scene("one.json", "Scene_1", R"({"name": "World", "components": [{"type": "Recorder", "target": "World/Spawn"}],
      "children": [{"name": "Spawn", "position": [1, 2, 3]}]}, {"template": "Rig", "position": [0, 1, 0]})");
  engine.scenes().loadScene("Scene_1");
  GameObject* rig = engine.find("Rig");
  ASSERT_NE(rig, nullptr);
  auto* r = rig->getComponent<Recorder>();
  EXPECT_EQ(r->target.get(), engine.find("Rig/Arms/Camera"));
  EXPECT_EQ(r->peer->label, "score");
  EXPECT_EQ(engine.find("World")->getComponent<Recorder>()->target->transform().position(), Vec3(1, 2, 3));
  EXPECT_EQ(engine.scenes().activeSceneName(), "Scene_1");
  // The template instance is a clone: its references point into the clone.
  auto tpl = engine.resources().loadTemplate("Rig");
  GameObject* second = engine.instantiate(*tpl);
  // From Camera two steps up lead over Arms to the root, which has to be the root of this second
  // instance.
  EXPECT_EQ(second->getComponent<Recorder>()->target->transform().parent()->parent(), &second->transform());
}

TEST_F(SceneFiles, BadContentNamesFilePointerAndExpectation) {
  struct Case {
    const char* objects;
    const char* expected;
  };
  // Each row has one mistake, and the expected text starts with the JSON pointer to it. A/K exists
  // but has no Recorder, so its message differs from the one for the missing path; 40 is an
  // integer, so the layer's range is checked as well as its type.
  const Case cases[] = {
      {R"({"name": "A", "components": [{"type": "Nope"}]})", "/objects/0/components/0/type: a known component type"},
      {R"({"name": "A", "components": [{"type": "Idle", "value": "x"}]})", "/objects/0/components/0/value: an integer"},
      {R"({"name": "A", "components": [{"type": "Idle", "colour": 1}]})", "/objects/0/components/0/colour: a field of Idle"},
      {R"({"name": "A", "components": [{"type": "Recorder", "target": "A/Missing"}]})",
       "/objects/0/components/0/target: a path to an object in this file"},
      {R"({"name": "A", "components": [{"type": "Recorder", "peer": "A/K"}], "children": [{"name": "K"}]})",
       "/objects/0/components/0/peer: a path to an object with a Recorder"},
      {R"({"name": "A", "children": [{"template": "Missing/Thing"}]})", "/objects/0/children/0/template: a template resource path"},
      {R"({"name": "A", "layer": 40})", "/objects/0/layer: an integer layer"},
  };
  for (const Case& c : cases) {
    std::string err = errorOf(c.objects);
    EXPECT_NE(err.find("bad.json"), std::string::npos) << err;
    EXPECT_NE(err.find(c.expected), std::string::npos) << err;
    EXPECT_EQ(engine.find("A"), nullptr) << "nothing of a bad scene is built";
  }
}

TEST_F(SceneFiles, InvalidJsonNamesTheLine) {
  auto p = write("broken.json", "{\n  \"name\": \"X\",\n  \"objects\": [\n");
  try {
    engine.scenes().registerScene(p);
    FAIL() << "expected an error";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("broken.json"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("line 4"), std::string::npos) << e.what();
  }
}

TEST_F(SceneFiles, MissingResourceNamesPathAndFileLookedFor) {
  try {
    engine.resources().loadTemplate("Npc/Unicorn");
    FAIL();
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("Npc/Unicorn"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("Npc/Unicorn.json"), std::string::npos);
  }
}

TEST_F(SceneFiles, BackgroundLoadsHoldAtNinetyAndActivateInStartOrder) {
  engine.scenes().setDeterministic(true);
  scene("home.json", "HomeScene", R"({"name": "Home"})");
  scene("level.json", "Scene_2", R"({"name": "Ground"})");
  scene("case.json", "scene_2", R"({"name": "Lake"})");
  scene("start.json", "Start", R"({"name": "Loader"}, {"name": "Kept"})");
  engine.scenes().loadScene("Start");
  engine.dontDestroyOnLoad(engine.find("Kept"));
  std::vector<std::string> unloaded;
  engine.scenes().addUnloadedListener([&](const std::string& n) { unloaded.push_back(n); });

  auto home = engine.scenes().loadSceneAsync("HomeScene");
  auto level = engine.scenes().loadSceneAsync("Scene_2");
  home->allowSceneActivation = false;
  level->allowSceneActivation = false;
  std::vector<float> progress;
  // Three frames are enough to reach 0.9, so the further ones show that the value holds there
  // while activation is not allowed.
  for (int i = 0; i < 6; ++i) {
    frames(1);
    progress.push_back(home->progress());
  }
  EXPECT_FLOAT_EQ(progress.back(), 0.9f);
  EXPECT_FALSE(home->isDone());
  EXPECT_NE(engine.find("Loader"), nullptr);
  level->allowSceneActivation = true;
  // Scene_2 is allowed to activate, but HomeScene was started first and is still held, so it
  // blocks the queue.
  frames(2);
  EXPECT_FALSE(level->isDone()) << "the later load waits for the earlier one";
  home->allowSceneActivation = true;
  frames(1);
  EXPECT_TRUE(home->isDone());
  EXPECT_FALSE(level->isDone()) << "one activation per frame";
  EXPECT_EQ(engine.scenes().activeSceneName(), "HomeScene");
  frames(1);
  EXPECT_TRUE(level->isDone());
  EXPECT_EQ(engine.scenes().activeSceneName(), "Scene_2");
  EXPECT_EQ(unloaded, (std::vector<std::string>{"Start", "HomeScene"}));
  EXPECT_NE(engine.find("Kept"), nullptr);
  EXPECT_EQ(engine.find("Home"), nullptr);
  EXPECT_NE(engine.find("Ground"), nullptr);
  // Names differing only in case are different scenes.
  engine.scenes().loadScene("scene_2");
  EXPECT_NE(engine.find("Lake"), nullptr);
}

TEST_F(SceneFiles, ProgressIsTheSameOnTheSameFramesInFixedStepMode) {
  engine.scenes().setDeterministic(true);
  scene("home.json", "HomeScene", R"({"name": "Home"})");
  auto op = engine.scenes().loadSceneAsync("HomeScene");
  op->allowSceneActivation = false;
  std::vector<float> seen;
  for (int i = 0; i < 4; ++i) {
    frames(1);
    seen.push_back(op->progress());
  }
  // Progress rises by 0.3 a frame up to 0.9 and stays there, as activation is held. The floats are
  // compared exactly, so the values must equal these literals and not merely come near them.
  EXPECT_EQ(seen, (std::vector<float>{0.3f, 0.6f, 0.9f, 0.9f}));
}

TEST_F(SceneFiles, DebugDumpUsesTheRegisteredFields) {
  GameObject* go = engine.createObject("D");
  auto* idle = go->addComponent<Idle>();
  idle->value = 4;
  Json dump = engine.registry().dump(*idle);
  EXPECT_EQ(dump["type"], "Idle");
  EXPECT_EQ(dump["value"], 4);
}

}  // namespace
}  // namespace ws::test
