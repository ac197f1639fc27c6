#include <gtest/gtest.h>

#include "AnimFixture.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/core/ContentError.h"
#include "platform/core/Log.h"

namespace ws::test {
namespace {

// A weapon-like controller: a drawing trigger, an aim that waits for the sway's half-way
// point, a reload at double speed and an empty state left when rounds come back.
const char* const kWeapon = R"({
  "parameters": [{"name": "Draw", "type": "trigger"}, {"name": "Aim", "type": "bool"},
                 {"name": "Rounds", "type": "int", "default": 5}, {"name": "Sway", "type": "float", "default": 0.5}],
  "clips": {
    "Kick": {"length": 0.5, "tracks": [{"path": "Body", "property": "position", "keys": [[0, 0, 0, 0], [0.5, 0, 0, -1]]}]},
    "Sway": {"length": 2, "loop": true, "tracks": [{"path": "Body", "property": "position", "keys": [[0, 0, 0, 0], [2, 2, 0, 0]]}]}},
  "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [
    {"name": "Idle", "clip": "Sway", "transitions": [
      {"to": "Draw", "conditions": [{"parameter": "Draw", "mode": "If"}]},
      {"to": "Aim", "hasExitTime": true, "exitTime": 0.5, "conditions": [{"parameter": "Aim", "mode": "If"}]}]},
    {"name": "Draw", "clip": "Kick", "transitions": [{"to": "Idle", "hasExitTime": true, "exitTime": 1}]},
    {"name": "Aim", "transitions": [{"to": "Idle", "conditions": [{"parameter": "Aim", "mode": "IfNot"}], "duration": 0.5}]},
    {"name": "Reload", "speed": 2, "transitions": [{"to": "Idle", "hasExitTime": true, "exitTime": 1}]},
    {"name": "Empty", "transitions": [{"to": "Idle", "conditions": [{"parameter": "Rounds", "mode": "Greater", "threshold": 0}]}]}]}]
})";

struct EnterLog : StateMachineBehaviour {
  std::vector<std::string> events;
  void onStateEnter(Animator&, const AnimatorStateInfo& s, int layer) override {
    events.push_back("enter " + s.name + " " + std::to_string(layer));
  }
  void onStateExit(Animator&, const AnimatorStateInfo& s, int) override { events.push_back("exit " + s.name); }
};

struct WeaponAnimator : AnimTest {
  Animator* a = animate(kWeapon);
  std::vector<std::string> entered;
  int listener = 0;
  WeaponAnimator() {
    listener = a->addStateEnterListener([this](const std::string& s) { entered.push_back(s); });
  }
  int entries(const std::string& state) const { return static_cast<int>(std::count(entered.begin(), entered.end(), state)); }
};

TEST_F(WeaponAnimator, TriggerFiresItsTransitionOnceAndIsConsumed) {
  run(0.1f);
  a->setTrigger("Draw");
  engine.step(0.05f);
  EXPECT_TRUE(a->isInState("Draw"));
  run(0.6f);  // the draw plays out and returns to idle; the used trigger must not fire again
  EXPECT_TRUE(a->isInState("Idle"));
  run(1.0f);
  EXPECT_EQ(entries("Draw"), 1);
  EXPECT_EQ(entered, (std::vector<std::string>{"Idle", "Draw", "Idle"}));
}

TEST_F(WeaponAnimator, TriggerWaitsUntilATransitionCanUseItOrItIsReset) {
  a->setBool("Aim", true);
  run(1.1f);
  ASSERT_TRUE(a->isInState("Aim"));
  a->setTrigger(Animator::stringToHash("Draw"));  // Aim has no way to Draw: the trigger stays set
  run(0.5f);
  EXPECT_TRUE(a->isInState("Aim"));
  a->setBool("Aim", false);
  run(0.7f);  // the half-second crossfade back to Idle, then Idle takes the waiting trigger
  EXPECT_TRUE(a->isInState("Draw"));

  a->play("Aim");
  a->setTrigger("Draw");
  a->resetTrigger("Draw");
  a->setBool("Aim", false);
  run(1.0f);
  EXPECT_TRUE(a->isInState("Idle"));
  EXPECT_EQ(entries("Draw"), 1);
}

TEST_F(WeaponAnimator, ExitTimeGatesTheTransition) {
  // A one-shot state leaves once it has played through: Kick lasts 0.5 s.
  a->play("Draw");
  run(0.45f);
  EXPECT_TRUE(a->isInState("Draw"));
  run(0.1f);
  EXPECT_TRUE(a->isInState("Idle"));

  // A looping state with exit time 0.5 leaves only as it passes the half-way point of a loop
  // (1 s into each 2 s sway), and only if the condition holds then.
  a->play("Idle");
  a->setBool("Aim", true);
  run(0.9f);
  EXPECT_TRUE(a->isInState("Idle"));
  run(0.2f);
  EXPECT_TRUE(a->isInState("Aim"));

  a->setBool("Aim", false);
  a->play("Idle");
  run(1.2f);  // past the half-way point with Aim off
  a->setBool("Aim", true);
  run(1.5f);  // 2.7 s: the next half-way point (3 s) is still ahead
  EXPECT_TRUE(a->isInState("Idle"));
  run(0.4f);
  EXPECT_TRUE(a->isInState("Aim"));
}

TEST_F(WeaponAnimator, PlayJumpsToAStateByNameOrIdFromItsStart) {
  run(0.3f);
  EXPECT_TRUE(a->play("Reload"));
  EXPECT_TRUE(a->isInState("Reload"));
  EXPECT_EQ(a->currentStateName(), "Reload");
  EXPECT_EQ(a->normalizedTime(), 0);
  run(0.25f);
  EXPECT_NEAR(a->normalizedTime(), 0.5f, 1e-4f);  // the state runs at speed 2 over 1 s

  EXPECT_TRUE(a->play("Reload", 0, 0.25f));  // playing the current state again restarts it
  EXPECT_EQ(a->normalizedTime(), 0.25f);
  EXPECT_EQ(entries("Reload"), 2);
  EXPECT_TRUE(a->play(Animator::stringToHash("Draw")));
  EXPECT_TRUE(a->isInState("Draw"));

  Log::startCapture();
  EXPECT_FALSE(a->play("Relaod"));
  EXPECT_FALSE(a->play("Reload", 3));
  auto lines = Log::captured();
  Log::stopCapture();
  EXPECT_TRUE(a->isInState("Draw"));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("no state \"Relaod\" in ctrl.json"), std::string::npos) << lines[0];
}

// An idle sway left looping for five hours has counted thousands of loops: each frame must
// still move the clip on by just the frame's time.
TEST_F(WeaponAnimator, HoursIntoALoopTheStateStillMovesOnEvenly) {
  ASSERT_TRUE(a->play("Idle", 0, 9000));  // 9000 loops of the 2 s sway
  for (int frame = 1; frame <= 4; ++frame) {
    run(0.05f);
    EXPECT_NEAR(part("Body").localPosition().x, 0.05f * frame, 1e-4f) << "frame " << frame;
  }
}

TEST_F(WeaponAnimator, CurrentStateIsTheSourceUntilACrossfadeEnds) {
  a->setBool("Aim", true);
  run(1.1f);
  a->setBool("Aim", false);
  engine.step(0.05f);
  AnimatorStateInfo info = a->currentStateInfo();
  EXPECT_TRUE(info.isName("Aim"));
  EXPECT_TRUE(info.isName("Base Layer.Aim"));
  EXPECT_FALSE(info.isName("Idle"));
  EXPECT_FALSE(info.isName("Base Layer"));
  EXPECT_EQ(info.nameHash, Animator::stringToHash("Aim"));
  EXPECT_TRUE(a->isInTransition());
  EXPECT_EQ(a->nextStateInfo().name, "Idle");
  EXPECT_EQ(entries("Idle"), 2);  // a state is entered when the crossfade into it begins
  run(0.6f);
  EXPECT_FALSE(a->isInTransition());
  EXPECT_TRUE(a->isInState("Idle"));
  EXPECT_FALSE(a->isInState("Idle", 1));  // no such layer
  EXPECT_EQ(a->currentStateName(4), "");
}

TEST_F(WeaponAnimator, ConditionsCompareIntsAndFloats) {
  a->setInteger("Rounds", 0);
  a->play("Empty");
  run(0.5f);
  EXPECT_TRUE(a->isInState("Empty"));
  a->setInteger(Animator::stringToHash("Rounds"), 1);
  engine.step(0.05f);
  EXPECT_TRUE(a->isInState("Idle"));
}

TEST_F(WeaponAnimator, BehavioursAndListenersHearEntriesAndExits) {
  auto log = std::make_shared<EnterLog>();
  a->addBehaviour("Draw", log);
  a->setTrigger("Draw");
  run(0.6f);
  EXPECT_EQ(log->events, (std::vector<std::string>{"enter Draw 0", "exit Draw"}));
  EXPECT_EQ(a->getBehaviour<EnterLog>(), log.get());

  a->removeStateEnterListener(listener);
  entered.clear();
  a->play("Reload");
  EXPECT_TRUE(entered.empty());
}

TEST_F(WeaponAnimator, SpeedAndTimeSourceSetHowFastStatesPlay) {
  struct Case {
    float animatorSpeed;
    bool unscaled;
    float timeScale;
    float expected;  // normalized time of Reload (2 play-throughs a second) after 0.2 s
  };
  const Case cases[] = {{1, false, 1, 0.4f}, {2, false, 1, 0.8f}, {1, false, 0, 0}, {1, true, 0, 0.4f}, {0.5f, true, 0.5f, 0.2f}};
  for (const Case& c : cases) {
    a->speed = c.animatorSpeed;
    a->unscaledTime = c.unscaled;
    engine.time().setTimeScale(c.timeScale);
    a->play("Reload");
    run(0.2f);
    EXPECT_NEAR(a->normalizedTime(), c.expected, 1e-4f) << "speed " << c.animatorSpeed << " unscaled " << c.unscaled
                                                        << " time scale " << c.timeScale;
  }
}

TEST_F(WeaponAnimator, DisabledAnimatorsStandStillAndDestroyedOnesLeaveTheSystem) {
  auto& system = engine.system<AnimationSystem>();
  EXPECT_EQ(system.animatorCount(), 1);
  a->play("Reload");
  a->setEnabled(false);
  run(0.2f);
  EXPECT_EQ(a->normalizedTime(), 0);
  a->setEnabled(true);
  run(0.2f);
  EXPECT_NEAR(a->normalizedTime(), 0.4f, 1e-4f);
  engine.destroy(model);
  engine.step(0.05f);
  EXPECT_EQ(system.animatorCount(), 0);
}

TEST_F(AnimTest, ParametersBySetterNameAndId) {
  Animator* a = animate(kWeapon);
  EXPECT_EQ(a->getInteger("Rounds"), 5);  // defaults from the controller
  EXPECT_FLOAT_EQ(a->getFloat("Sway"), 0.5f);
  a->setFloat("Sway", 0.25f);
  a->setInteger(Animator::stringToHash("Rounds"), -3);
  a->setBool("Aim", true);
  EXPECT_FLOAT_EQ(a->getFloat(Animator::stringToHash("Sway")), 0.25f);
  EXPECT_EQ(a->getInteger("Rounds"), -3);
  EXPECT_TRUE(a->getBool(Animator::stringToHash("Aim")));
  EXPECT_TRUE(a->hasParameter("Draw"));
  EXPECT_FALSE(a->hasParameter("draw"));

  Log::startCapture();
  a->setFloat("Rounds", 2.5f);  // wrong type: ignored
  a->setFloat("Speed", 1);       // missing, twice: one warning
  a->setFloat("Speed", 2);
  a->setTrigger(12345);
  auto lines = Log::captured();
  Log::stopCapture();
  EXPECT_EQ(a->getInteger("Rounds"), -3);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find("setFloat \"Rounds\" does nothing: the parameter is of type int, not float"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("no parameter \"Speed\" in ctrl.json"), std::string::npos) << lines[1];
}

// A behaviour written in controller files: {"type": "Chime", "note": "..."}.
struct Chime : StateMachineBehaviour {
  std::string note;
  std::vector<std::string>* heard = nullptr;
  void onStateEnter(Animator&, const AnimatorStateInfo& s, int) override { heard->push_back(s.name + ":" + note); }
};

TEST_F(AnimTest, ControllerFilesAttachRegisteredBehavioursToStates) {
  std::vector<std::string> heard;
  engine.system<AnimationSystem>().addBehaviourType("Chime", [&heard](const Json& fields, const std::string& file, const std::string& p) {
    if (!fields.contains("note") || !fields["note"].is_string()) throw ContentError(file, p + "/note", "a note");
    auto c = std::make_shared<Chime>();
    c->note = fields["note"].get<std::string>();
    c->heard = &heard;
    return c;
  });
  const std::string layers = R"(, "layers": [{"states": [{"name": "Idle"},
      {"name": "Reload", "behaviours": [{"type": BEHAVIOUR}]}]}]})";
  auto withBehaviour = [&](const std::string& behaviour) {
    std::string text = R"({"parameters": [])" + layers;
    text.replace(text.find("BEHAVIOUR"), 9, behaviour);
    return controller(text);
  };
  Animator* a = model->addComponent<Animator>();
  a->setController(withBehaviour(R"("Chime", "note": "click")"));
  a->play("Reload");
  EXPECT_EQ(heard, std::vector<std::string>{"Reload:click"});
  EXPECT_NE(a->getBehaviour<Chime>(), nullptr);

  struct Case {
    const char* behaviour;
    const char* where;
    const char* mentions;
  };
  const Case cases[] = {{R"("Gong")", "/layers/0/states/1/behaviours/0/type", "\"Gong\" is not registered; known: Chime"},
                        {R"("Chime", "note": 3)", "/layers/0/states/1/behaviours/0/note", "a note"}};
  for (const Case& c : cases) {
    try {
      a->setController(withBehaviour(c.behaviour));
      ADD_FAILURE() << c.behaviour << " was bound";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.file(), "ctrl.json");
      EXPECT_EQ(e.where(), c.where);
      EXPECT_NE(e.expected().find(c.mentions), std::string::npos) << e.what();
    }
  }
  a->setController(controller(R"({"layers": [{"states": [{"name": "Reload"}]}]})"));
  EXPECT_EQ(a->getBehaviour<Chime>(), nullptr);  // it went with its controller
}

TEST(AnimatorHash, IsTheCrc32OfTheName) {
  EXPECT_EQ(Animator::stringToHash("123456789"), static_cast<int>(0xCBF43926u));
  EXPECT_EQ(Animator::stringToHash(""), 0);
  EXPECT_NE(Animator::stringToHash("Wait"), Animator::stringToHash("Draw"));
}

}  // namespace
}  // namespace ws::test
