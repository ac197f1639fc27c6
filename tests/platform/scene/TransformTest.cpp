/*
 * Checks that world placement, change counts and sibling order stay right while a tree of
 * transforms is edited. One helper recomputes the world values from the local ones and compares
 * them with what the transform reports; another walks the children and verifies their links while
 * it collects their names. The tests with a list of edits run it in order on the same objects, so
 * an entry starts from the state the entries before it left, and moving or removing one changes
 * the rest.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/scene/GameObject.h"

namespace ws::test {
namespace {

// World values computed the long way, from the local values up the whole parent chain.
struct Walked {
  Mat4 matrix;
  Vec3 position;
  Quat rotation;
  // The product of the local scales by component; skew that turned parents add to the matrix does
  // not show in it.
  Vec3 scale;
};

Walked walk(const Transform& t) {
  Mat4 local = math::trs(t.localPosition(), t.localRotation(), t.localScale());
  const Transform* p = t.parent();
  if (!p) return {local, t.localPosition(), t.localRotation(), t.localScale()};
  Walked up = walk(*p);
  // With w = 1 the parent's translation counts: a parent at (4, 0, 0) and a local (0, 1, 0) give
  // (4, 1, 0). The rotation is normalised at each level below the root, not once at the end.
  return {up.matrix * local, Vec3(up.matrix * Vec4(t.localPosition(), 1)), glm::normalize(up.rotation * t.localRotation()),
          up.scale * t.localScale()};
}

void expectCurrent(const Transform& t, const char* after) {
  Walked w = walk(t);
  // The comparisons are exact, so the transform must do the same arithmetic in the same order as
  // walk; a formula that is equal on paper can fail here by rounding.
  EXPECT_EQ(t.localToWorld(), w.matrix) << t.gameObject().name() << " after " << after;
  EXPECT_EQ(t.position(), w.position) << t.gameObject().name() << " after " << after;
  EXPECT_EQ(t.rotation(), w.rotation) << t.gameObject().name() << " after " << after;
  EXPECT_EQ(t.lossyScale(), w.scale) << t.gameObject().name() << " after " << after;
}

TEST_F(EngineTest, WorldPlacementFollowsEveryChangeUpTheChain) {
  GameObject* root = engine.createObject("Root");
  GameObject* mid = engine.createObject("Mid", &root->transform());
  GameObject* leaf = engine.createObject("Leaf", &mid->transform());
  GameObject* other = engine.createObject("Other");
  other->transform().setLocalPosition({5, 0, -2});
  other->transform().setLocalScale({2, 2, 2});
  leaf->transform().setLocalPosition({0, 1, 2});
  mid->transform().setLocalScale({1, 3, 1});

  // World-space edits and reparenting can rewrite local values, and the check then takes those
  // locals as given: it proves that the world values follow from them, not which locals an edit
  // should choose.
  const std::vector<std::pair<const char*, std::function<void()>>> edits = {
      {"moving the root", [&] { root->transform().setPosition({10, 0, 4}); }},
      {"turning the root", [&] { root->transform().rotate({0, 90, 0}); }},
      {"scaling the middle", [&] { mid->transform().setLocalScale({2, 1, 0.5f}); }},
      {"turning the middle in world space", [&] { mid->transform().rotate({30, 0, 0}, true); }},
      {"moving the leaf in world space", [&] { leaf->transform().setPosition({1, 2, 3}); }},
      {"euler angles of the middle", [&] { mid->transform().setLocalEulerAngles({0, 0, 45}); }},
      {"the middle under another parent", [&] { mid->transform().setParent(&other->transform()); }},
      {"the middle under another parent, local kept", [&] { mid->transform().setParent(&root->transform(), false); }},
      {"the middle at the scene root", [&] { mid->transform().setParent(nullptr); }},
      {"turning around a point", [&] { leaf->transform().rotateAround({0, 0, 0}, {0, 1, 0}, 20); }},
      {"looking at a point", [&] { mid->transform().lookAt({3, 4, 5}); }},
  };
  for (const auto& [what, edit] : edits) {
    // Read first, so any stale value left from before the edit would show.
    for (GameObject* go : {root, mid, leaf, other}) go->transform().position();
    edit();
    for (GameObject* go : {root, mid, leaf, other}) expectCurrent(go->transform(), what);
  }
}

TEST_F(EngineTest, TheChangeCountGrowsOnlyWhenTheObjectOrAParentMoves) {
  GameObject* root = engine.createObject("Root");
  GameObject* leaf = engine.createObject("Leaf", &engine.createObject("Mid", &root->transform())->transform());
  GameObject* other = engine.createObject("Other");
  // Read once before the counts are taken, so that work left over from creating the objects does
  // not show up as a change.
  leaf->transform().position();
  const uint64_t leafBefore = leaf->transform().changeCount(), otherBefore = other->transform().changeCount();
  frames(3);
  EXPECT_EQ(leaf->transform().changeCount(), leafBefore);

  root->transform().setLocalPosition({1, 0, 0});
  const uint64_t leafMoved = leaf->transform().changeCount();
  EXPECT_GT(leafMoved, leafBefore);
  // A second change before anyone looks must count as well.
  root->transform().setLocalPosition({2, 0, 0});
  EXPECT_GE(leaf->transform().changeCount(), leafMoved);
  EXPECT_EQ(leaf->transform().position(), Vec3(2, 0, 0));
  root->transform().setLocalPosition({3, 0, 0});
  EXPECT_GT(leaf->transform().changeCount(), leafMoved);
  // Other is outside Root's tree, so a count belongs to a chain of parents and not to the whole
  // scene.
  EXPECT_EQ(other->transform().changeCount(), otherBefore);
}

TEST_F(EngineTest, ClonesAndUnparentedChildrenStandWhereTheirOwnValuesPutThem) {
  GameObject* root = engine.createObject("Root");
  root->transform().setLocalPosition({4, 0, 0});
  GameObject* leaf = engine.createObject("Leaf", &root->transform());
  leaf->transform().setLocalPosition({0, 1, 0});
  // This read makes Leaf work out its world position before the clone is taken; a copy that took
  // over that value would stand at x = 4 instead of -4.
  EXPECT_EQ(leaf->transform().position(), Vec3(4, 1, 0));

  GameObject* copy = engine.instantiate(*root);
  copy->transform().setPosition({-4, 0, 0});
  EXPECT_EQ(copy->transform().child(0)->position(), Vec3(-4, 1, 0));
  EXPECT_EQ(leaf->transform().position(), Vec3(4, 1, 0));

  // With false the local values are kept, so the local (0, 1, 0) becomes the world position.
  leaf->transform().setParent(nullptr, false);
  EXPECT_EQ(leaf->transform().position(), Vec3(0, 1, 0));
}

// The names under `t` in sibling order, checking on the way that every child names `t` as its
// parent and knows its own place.
std::string childNames(const Transform& t) {
  std::string names;
  for (Transform* c : t.children()) {
    EXPECT_EQ(c->parent(), &t) << c->gameObject().name();
    EXPECT_EQ(t.child(c->siblingIndex()), c) << c->gameObject().name();
    names += c->gameObject().name();
  }
  // One character stands for one child, so objects under the checked parents need names of a
  // single letter; the clone made in a later step is renamed to c for that.
  EXPECT_EQ(t.childCount(), static_cast<int>(names.size()));
  return names;
}

TEST_F(EngineTest, SiblingOrderFollowsEveryChangeToTheHierarchy) {
  Transform& a = engine.createObject("A")->transform();
  Transform& b = engine.createObject("B")->transform();
  // kid[i] carries the name i + 1, so kid[3] is 4. kid[0] is destroyed on the way, and its pointer
  // must not be used after the step that runs the frame.
  Transform* kid[4];
  for (int i = 0; i < 4; ++i) kid[i] = &engine.createObject(std::string(1, static_cast<char>('1' + i)), &a)->transform();
  // Gives 2 a child, so cloning it has something below to copy.
  GameObject* doomed = engine.createObject("x", kid[1]);

  struct Step {
    const char* what;
    std::function<void()> edit;
    std::string underA, underB;
  };
  const std::vector<Step> steps = {
      {"made in order", [] {}, "1234", ""},
      {"the last to the front", [&] { kid[3]->setAsFirstSibling(); }, "4123", ""},
      {"the first to the back", [&] { kid[3]->setAsLastSibling(); }, "1234", ""},
      {"an index past the end is the last place", [&] { kid[0]->setSiblingIndex(99); }, "2341", ""},
      {"moved to another parent goes last there", [&] { kid[2]->setParent(&b); }, "241", "3"},
      {"a parent cannot go under its own child", [&] { a.setParent(kid[1]); }, "241", "3"},
      {"back again goes last", [&] { kid[2]->setParent(&a); }, "2413", ""},
      {"a clone goes under the parent it is given", [&] { engine.instantiate(kid[1]->gameObject(), &b)->setName("c"); }, "2413", "c"},
      {"a destroyed child stays until the frame ends", [&] { engine.destroy(&kid[0]->gameObject()); }, "2413", "c"},
      {"then it is gone", [&] { frames(1); }, "243", "c"},
      {"at the scene root it has no parent", [&] { kid[3]->setParent(nullptr); }, "23", "c"},
  };
  for (const Step& step : steps) {
    step.edit();
    EXPECT_EQ(childNames(a), step.underA) << step.what;
    EXPECT_EQ(childNames(b), step.underB) << step.what;
  }
  EXPECT_EQ(a.find("2/x"), &doomed->transform());
  EXPECT_EQ(b.find("c/x")->parent()->gameObject().name(), "c") << "the clone took its own child";
  EXPECT_EQ(kid[3]->parent(), nullptr);
}

}  // namespace
}  // namespace ws::test
