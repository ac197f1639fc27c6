/*
 * Checks searches by component type over a small tree of objects. Results follow the tree from
 * parent to child and root to root, and leave out inactive, destroyed and detached ones.
 */
#include <gtest/gtest.h>

#include "Recorder.h"

namespace ws::test {
namespace {

// Adds nothing; it only tells a search for the base type from one for the derived type.
class LoudRecorder : public Recorder {};

TEST_F(EngineTest, FindingByTypeKeepsTheWalkOrderAndSeesOnlyLiveActiveComponents) {
  GameObject* first = engine.createObject("First");
  GameObject* hidden = engine.createObject("Hidden", &first->transform());
  GameObject* deep = engine.createObject("Deep", &first->transform());
  GameObject* second = engine.createObject("Second");
  // Second gets its component before Deep does, yet Deep comes first in the results: the place in
  // the tree counts, not the time of adding.
  auto* onSecond = second->addComponent<Recorder>();
  auto* onDeep = deep->addComponent<LoudRecorder>();  // derived types count
  auto* alsoOnDeep = deep->addComponent<Recorder>();
  hidden->addComponent<Recorder>();
  hidden->setActive(false);
  auto* gone = first->addComponent<Recorder>();
  // No frame runs before the searches, so a component must vanish from them as soon as it is
  // marked for destruction.
  engine.destroy(gone);
  // A prototype out of every scene is never found.
  std::shared_ptr<GameObject> prototype = engine.cloneDetached(*second);

  EXPECT_EQ(engine.findObjectOfType<Recorder>(), onDeep);
  EXPECT_EQ(engine.findObjectsOfType<Recorder>(), (std::vector<Recorder*>{onDeep, alsoOnDeep, onSecond}));
  EXPECT_EQ(engine.findObjectsOfType<LoudRecorder>(), (std::vector<LoudRecorder*>{onDeep}));

  deep->transform().setParent(nullptr);  // now a root after Second
  engine.destroy(second);
  frames(1);
  EXPECT_EQ(engine.findObjectsOfType<Recorder>(), (std::vector<Recorder*>{onDeep, alsoOnDeep}));
  // This search finds nothing, and that empty answer must not stick once an Idle is added below.
  EXPECT_EQ(engine.findObjectOfType<Idle>(), nullptr);
  auto* late = engine.createObject("Late")->addComponent<Idle>();
  EXPECT_EQ(engine.findObjectOfType<Idle>(), late) << "a type seen for the first time after a search";
}

}  // namespace
}  // namespace ws::test
