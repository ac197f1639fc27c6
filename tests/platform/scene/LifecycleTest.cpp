/*
 * Checks when the engine calls component hooks, how destruction and cloning treat references, and
 * what happens when a hook throws. Recorder components write each call into the shared journal,
 * and the tests compare it with the expected order, often clearing it first to drop the calls made
 * during setup. Changes of activity show in the journal at once, whereas destruction waits for the
 * end of a frame, so those tests step the engine before they look.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/core/ContentError.h"
#include "platform/core/Log.h"

namespace ws::test {
namespace {

using Journal = std::vector<std::string>;

// Fails in its per-frame hook, or in a timed routine, with a content error or any other error.
class Failing : public Component {
 public:
  bool content = false;
  bool inRoutine = false;
  int updates = 0;
  void update() override {
    ++updates;
    // Each update starts another routine, so in this mode failures keep coming from the second
    // frame on.
    if (inRoutine) {
      startRoutine(failLater());
      return;
    }
    fail();
  }

 private:
  void fail() const {
    if (content) throw ContentError("Npc/Deer", "/", "an existing resource");
    throw std::runtime_error("out of range");
  }
  Routine failLater() {
    // The wait moves the error out of startRoutine: it is thrown when the engine resumes the
    // routine, no longer inside update.
    co_await Wait::nextFrame();
    fail();
  }
};

TEST_F(EngineTest, OneObjectRunsItsHooksInOrder) {
  GameObject* go = engine.createObject("A");
  go->addComponent<Recorder>()->label = "a";
  // Drops the awake and enable written when the component was added; they carry the label "r", as
  // the new label was set only afterwards.
  journal().clear();
  auto* r = go->getComponent<Recorder>();
  r->setEnabled(false);
  r->setEnabled(true);
  frames(2);
  // Switching off and on writes at once, before any frame. Start comes a single time, ahead of the
  // first update, and the second frame has only update and late.
  EXPECT_EQ(journal(), (Journal{"a.disable", "a.enable", "a.start", "a.update", "a.late", "a.update", "a.late"}));
}

TEST_F(EngineTest, AddingToAnActiveObjectAwakesAtOnce) {
  GameObject* go = engine.createObject("A");
  go->addComponent<Recorder>();
  EXPECT_EQ(journal(), (Journal{"r.awake", "r.enable"}));
}

TEST_F(EngineTest, TreeActivatesParentFirstAndInactiveObjectsWaitForActivation) {
  GameObject* parent = engine.createObject("P");
  parent->setActive(false);
  GameObject* child = engine.createObject("C", &parent->transform());
  parent->addComponent<Recorder>()->label = "p";
  child->addComponent<Recorder>()->label = "c";
  // The child is active itself, but its parent is not, so even awake has to wait.
  frames(1);
  EXPECT_TRUE(journal().empty());
  parent->setActive(true);
  frames(1);
  // On activation the parent finishes awake and enable before the child begins. In the frame each
  // phase then goes through both objects before the next phase starts.
  EXPECT_EQ(journal(), (Journal{"p.awake", "p.enable", "c.awake", "c.enable", "p.start", "c.start", "p.update",
                                "c.update", "p.late", "c.late"}));
  journal().clear();
  // No frame is needed for this, and the parent comes first, the reverse of destruction.
  parent->setActive(false);
  EXPECT_EQ(journal(), (Journal{"p.disable", "c.disable"}));
}

// Destroys another object from inside its per-frame hook.
class Destroyer : public Component {
 public:
  Ref<GameObject> victim;
  bool sawVictimThisFrame = false;
  void update() override {
    if (GameObject* v = victim.get()) {
      engine().destroy(v);
      // Reads the reference again after destroy, to show that it still resolves within the same
      // frame.
      sawVictimThisFrame = static_cast<bool>(victim);
    }
  }
};

TEST_F(EngineTest, DestroyDuringUpdateTakesEffectAtEndOfFrame) {
  GameObject* victim = engine.createObject("V");
  GameObject* kid = engine.createObject("K", &victim->transform());
  victim->addComponent<Recorder>()->label = "v";
  kid->addComponent<Recorder>()->label = "k";
  GameObject* killer = engine.createObject("Killer");
  auto* d = killer->addComponent<Destroyer>();
  Ref<GameObject> kidRef(kid);
  Ref<Recorder> recRef(kid->getComponent<Recorder>());
  // With no victim set yet the Destroyer does nothing, and this frame gets the start calls out of
  // the way.
  frames(1);
  d->victim = victim;
  journal().clear();
  frames(1);
  EXPECT_TRUE(d->sawVictimThisFrame) << "still readable until the frame ends";
  EXPECT_FALSE(d->victim);
  EXPECT_FALSE(kidRef);
  EXPECT_FALSE(recRef);
  // Children first: disabled then destroyed.
  ASSERT_GE(journal().size(), 4u);
  // Looks only at the end of the journal, since the frame's ordinary calls stand before it. The
  // size check above keeps end() - 4 inside the vector.
  Journal tail(journal().end() - 4, journal().end());
  EXPECT_EQ(tail, (Journal{"k.disable", "k.destroy", "v.disable", "v.destroy"}));
  EXPECT_EQ(engine.find("V"), nullptr);
}

TEST_F(EngineTest, ReferenceHeldInACloneReadsEmptyAfterDestroy) {
  GameObject* outside = engine.createObject("Outside");
  GameObject* original = engine.createObject("Original");
  auto* r = original->addComponent<Recorder>();
  r->target = outside;
  GameObject* clone = engine.instantiate(*original);
  // A copy of the clone's reference: both it and the field in the clone must turn empty when the
  // object goes.
  Ref<GameObject> held = clone->getComponent<Recorder>()->target;
  EXPECT_EQ(held.get(), outside) << "references to objects outside the clone are kept";
  engine.destroy(outside);
  frames(1);
  EXPECT_FALSE(held);
  EXPECT_FALSE(clone->getComponent<Recorder>()->target);
}

TEST_F(EngineTest, CloneRemapsReferencesInsideTheTree) {
  GameObject* root = engine.createObject("Root");
  GameObject* arm = engine.createObject("Arm", &root->transform());
  auto* rootRec = root->addComponent<Recorder>();
  auto* armRec = arm->addComponent<Recorder>();
  // The references cover an object and components, and the two peers point at each other, so a
  // copy that followed them naively would never end or would lead back to the original.
  rootRec->target = arm;
  rootRec->peer = armRec;
  armRec->peer = rootRec;
  rootRec->hits = 7;
  GameObject* clone = engine.instantiate(*root);
  auto* cRoot = clone->getComponent<Recorder>();
  GameObject* cArm = &clone->transform().find("Arm")->gameObject();
  EXPECT_NE(cArm, arm);
  EXPECT_EQ(cRoot->target.get(), cArm);
  EXPECT_EQ(cRoot->peer.get(), cArm->getComponent<Recorder>());
  EXPECT_EQ(cArm->getComponent<Recorder>()->peer.get(), cRoot);
  // Plain values are copied along with the references.
  EXPECT_EQ(cRoot->hits, 7);
}

TEST_F(EngineTest, IdleComponentsCostNoFrameHooks) {
  for (int i = 0; i < 100; ++i) engine.createObject("I")->addComponent<Idle>();
  GameObject* go = engine.createObject("R");
  go->addComponent<Recorder>();
  frames(1);
  journal().clear();
  frames(1);
  EXPECT_EQ(journal(), (Journal{"r.update", "r.late"}));
}

TEST_F(EngineTest, FindsByNamePathTagAndType) {
  GameObject* a = engine.createObject("Get");
  GameObject* b = engine.createObject("Money", &a->transform());
  b->setTag("Npc");
  b->addComponent<Idle>();
  EXPECT_EQ(engine.find("Get/Money"), b);
  EXPECT_EQ(&a->transform().find("Money")->gameObject(), b);
  EXPECT_EQ(engine.findWithTag("Npc"), b);
  EXPECT_EQ(engine.findObjectsOfType<Idle>().size(), 1u);
  EXPECT_EQ(a->getComponentInChildren<Idle>(), b->getComponent<Idle>());
  // The search through the parents begins at the object itself, which is where this one is found.
  EXPECT_EQ(b->getComponentInParent<Idle>(), b->getComponent<Idle>());
  b->setActive(false);
  // The same path worked above; an inactive object is hidden from find.
  EXPECT_EQ(engine.find("Get/Money"), nullptr);
}

TEST_F(EngineTest, KeptObjectsAreAppNotificationsTargets) {
  struct PauseWatcher : Component {
    std::vector<bool> seen;
    int quits = 0;
    void onApplicationPause(bool p) override { seen.push_back(p); }
    void onApplicationQuit() override { ++quits; }
  };
  auto* w = engine.createObject("W")->addComponent<PauseWatcher>();
  engine.dontDestroyOnLoad(&w->gameObject());
  engine.applicationPause(true);
  engine.applicationPause(false);
  engine.applicationQuit();
  EXPECT_EQ(w->seen, (std::vector<bool>{true, false}));
  EXPECT_EQ(w->quits, 1);
  // Being kept means living in the persistent scene, and the notifications above reach objects
  // there.
  EXPECT_EQ(w->gameObject().scene(), &engine.persistentScene());
}

TEST_F(EngineTest, AFailingHookIsLoggedAndTheFrameGoesOnButBrokenContentStopsTheRun) {
  struct Case {
    const char* what;
    bool content, inRoutine;
  };
  const Case cases[] = {{"hook", false, false}, {"routine", false, true}, {"content in a hook", true, false},
                        {"content in a routine", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* go = engine.createObject("Failing");
    auto* failing = go->addComponent<Failing>();
    // Setting the flags after addComponent is early enough, because they are first read in update.
    failing->content = c.content;
    failing->inRoutine = c.inRoutine;
    Log::startCapture();
    // A content error must leave engine.step itself, whether it came from the hook or from a
    // resumed routine.
    if (c.content) {
      EXPECT_THROW(frames(3), ContentError);
    } else {
      EXPECT_NO_THROW(frames(3));
      // The failing component is not switched off: it is called again in each of the three frames.
      EXPECT_EQ(failing->updates, 3);
      int logged = 0;
      for (const std::string& line : Log::captured()) logged += line.find("out of range") != std::string::npos;
      // Two and not three, because a routine started in the third frame would fail only in a
      // fourth.
      EXPECT_GE(logged, 2);
    }
    Log::stopCapture();
    // Destruction needs one more frame, and an active component would fail again in it; in the
    // content cases that error would escape from frames(1) and end the test.
    go->setActive(false);  // its routines stop with it
    engine.destroy(go);
    frames(1);
  }
}

// What a game keeps beside the engine ends with it: its shutdown hooks run once every object is
// gone, the latest added first, and the engine is still reachable while they run.
TEST(EngineShutdown, HooksRunAfterTheObjectsAreGoneLatestFirst) {
  // This test does without the EngineTest fixture, as the engine has to end inside it, so it
  // clears the journal and registers the components itself.
  journal().clear();
  {
    Engine engine;
    registerTestComponents(engine.registry());
    engine.createObject("Kept")->addComponent<Recorder>()->label = "kept";
    engine.addShutdownHook([] { journal().push_back("tables cleared"); });
    // Asks for the engine while the hook runs, so the journal shows whether it could still be
    // reached.
    engine.addShutdownHook([] { journal().push_back(Engine::exists() ? "bus cleared" : "no engine"); });
    journal().clear();
  }
  EXPECT_EQ(journal(), (std::vector<std::string>{"kept.disable", "kept.destroy", "bus cleared", "tables cleared"}));
}

}  // namespace
}  // namespace ws::test
