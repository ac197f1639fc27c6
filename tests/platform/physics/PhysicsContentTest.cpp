/*
 * Builds physics objects from JSON text and from direct calls, and checks that good values arrive
 * and bad ones are refused with a message that helps to find them. Scene text goes through the
 * loader into a template, which the engine then instantiates; the copies are stepped to show that
 * the settings take effect. Faulty fields raise a ContentError with file, pointer and expectation.
 * Faulty triangles throw when handed over by call, but are logged and dropped when written
 * straight into the fields.
 */
#include <stdexcept>

#include "PhysicsFixture.h"
#include "platform/core/ContentError.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneLoader.h"

namespace ws::test {
namespace {

// A crate with a body, a trigger ball for its smell, a capsule and a ramp of triangles.
constexpr const char* kCrate = R"({"name": "Crate", "position": [0, 4, 0], "layer": 8, "components": [
  {"type": "BoxCollider", "size": [1, 0.5, 2], "center": [0, 0.25, 0]},
  {"type": "SphereCollider", "radius": 3, "isTrigger": true},
  {"type": "CapsuleCollider", "radius": 0.2, "height": 1.5, "direction": 2, "enabled": false},
  {"type": "Rigidbody", "mass": 20, "drag": 0.5, "angularDrag": 1, "useGravity": true,
   "isKinematic": false, "freezeRotation": true}],
  "children": [{"name": "Ramp", "components": [
    {"type": "MeshCollider", "vertices": [[0, 0, 0], [0, 0, 1], [1, 1, 0]], "indices": [0, 1, 2]}]}]})";

struct PhysicsContent : PhysicsTest {
  // Built after the PhysicsTest base, whose constructor has already registered the physics
  // component types the loader has to look up.
  SceneLoader loader{engine};
  std::shared_ptr<GameObject> load(const std::string& text, const std::string& file = "Crate.json") {
    // The file name is passed to the parser and to the loader, so an error from either stage can
    // name it. No file of that name is read.
    return loader.buildTemplate(Files::parseJson(text, file), file);
  }
};

TEST_F(PhysicsContent, ContentFilesSetEveryRegisteredField) {
  GameObject* crate = engine.instantiate(*load(kCrate));
  auto* box = crate->getComponent<BoxCollider>();
  auto* smell = crate->getComponent<SphereCollider>();
  auto* capsule = crate->getComponent<CapsuleCollider>();
  auto* rb = crate->getComponent<Rigidbody>();
  auto* ramp = crate->transform().find("Ramp")->gameObject().getComponent<MeshCollider>();
  // Stops before a missing component is used through a null pointer below.
  ASSERT_TRUE(box && smell && capsule && rb && ramp);
  EXPECT_EQ(box->size, Vec3(1, 0.5f, 2));
  EXPECT_EQ(box->center, Vec3(0, 0.25f, 0));
  EXPECT_FLOAT_EQ(smell->radius, 3);
  EXPECT_TRUE(smell->isTrigger);
  EXPECT_FLOAT_EQ(capsule->radius, 0.2f);
  EXPECT_FLOAT_EQ(capsule->height, 1.5f);
  EXPECT_EQ(capsule->direction, 2);
  EXPECT_FALSE(capsule->enabled());
  EXPECT_FLOAT_EQ(rb->mass, 20);
  EXPECT_FLOAT_EQ(rb->drag, 0.5f);
  EXPECT_FLOAT_EQ(rb->angularDrag, 1);
  EXPECT_TRUE(rb->useGravity);
  EXPECT_FALSE(rb->isKinematic);
  EXPECT_TRUE(rb->freezeRotation);
  EXPECT_EQ(ramp->triangleCount(), 1);

  // And it behaves: the box joins the body, the trigger and the ramp stand on their own.
  frames(100);
  // The box's centre is 0.25 above the object's origin and its half height is also 0.25, so the
  // origin itself ends up at y = 0.
  EXPECT_NEAR(crate->transform().position().y, 0, 0.03f) << "the box's bottom rests on the ground";
  // The body's list holds the solid box alone: the trigger, the disabled capsule and the child's
  // triangle mesh are left out. The trigger still names the body as the one it is attached to.
  EXPECT_EQ(rb->colliders(), std::vector<Collider*>{box});
  EXPECT_EQ(smell->attachedRigidbody(), rb);
  EXPECT_FALSE(capsule->inWorld());
  EXPECT_TRUE(physics.raycast({0.9f, 10, 0.1f}, {0, -1, 0}, 20, layerBit(0)).has_value());
}

TEST_F(PhysicsContent, AClonedBodyCarriesItsSettingsAndFallsOnItsOwn) {
  GameObject* first = engine.instantiate(*load(kCrate));
  // Changed on the live object before it is copied. The file says false, so a true on the copy
  // proves that the current state was cloned and not the file's.
  first->getComponent<Rigidbody>()->isKinematic = true;
  GameObject* second = engine.instantiate(*first);
  second->transform().setPosition({5, 4, 0});
  EXPECT_TRUE(second->getComponent<Rigidbody>()->isKinematic);
  EXPECT_EQ(second->getComponent<BoxCollider>()->size, Vec3(1, 0.5f, 2));
  // Set back on the copy alone. The first must stay kinematic and hang at y = 4, which shows that
  // the two do not share their settings.
  second->getComponent<Rigidbody>()->isKinematic = false;
  frames(100);
  EXPECT_FLOAT_EQ(first->transform().position().y, 4);
  EXPECT_NEAR(second->transform().position().y, 0, 0.03f);
}

// One faulty component, the JSON pointer its error must name, and a piece of text that the error's
// expectation must contain.
struct BadField {
  const char* component;
  const char* pointer;
  const char* expected;
};

TEST_F(PhysicsContent, AWrongFieldIsAnErrorNamingTheFileAndField) {
  const BadField cases[] = {
      {R"({"type": "BoxCollider", "size": [1, 2]})", "/components/0/size", "3 numbers"},
      {R"({"type": "SphereCollider", "radius": "big"})", "/components/0/radius", "a number"},
      {R"({"type": "CapsuleCollider", "direction": 1.5})", "/components/0/direction", "an integer"},
      {R"({"type": "Rigidbody", "isKinematic": 1})", "/components/0/isKinematic", "a boolean"},
      {R"({"type": "MeshCollider", "indices": [0, "one"]})", "/components/0/indices/1", "an integer"},
  };
  for (const BadField& c : cases) {
    // Wraps the component as the single entry of a minimal object, which is why the pointers all
    // begin with /components/0.
    std::string text = std::string(R"({"name": "Prop", "components": [)") + c.component + "]}";
    try {
      load(text, "Prop.json");
      // Reached only if load did not throw. It marks a failure without leaving the loop, so the
      // remaining cases still run.
      ADD_FAILURE() << c.component << " was accepted";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.file(), "Prop.json");
      EXPECT_EQ(e.where(), c.pointer) << c.component;
      EXPECT_NE(e.expected().find(c.expected), std::string::npos) << e.what();
    }
  }
}

TEST_F(PhysicsContent, TrianglesThatNameMissingVerticesAreRefused) {
  GameObject* rock = object("Rock", {0, 1, 0});
  auto* mesh = rock->addComponent<MeshCollider>();
  try {
    // Three vertices allow the indices 0 to 2. The 3 stands at position 2 of the list, hence
    // "indices/2" in the message.
    mesh->setTriangles({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3});
    ADD_FAILURE() << "an index beyond the vertices was accepted";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("Rock"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("indices/2"), std::string::npos) << e.what();
  }
  // Both indices are in range here, but two of them do not make a whole triangle.
  EXPECT_THROW(mesh->setTriangles({{0, 0, 0}, {1, 0, 0}}, {0, 1}), std::invalid_argument);
  // The refused calls must leave nothing behind in the mesh.
  EXPECT_EQ(mesh->triangleCount(), 0);

  // Written straight into the fields (as a content file does), the mesh is dropped with one error.
  GameObject* cliff = object("Cliff", {0, 3, 0}, 7);
  // Kept inactive so that the faulty fields are in place before the collider is put to use.
  // Capture likewise has to begin before the activation below.
  cliff->setActive(false);
  auto* bad = cliff->addComponent<MeshCollider>();
  bad->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
  bad->indices = {0, 1, 9};
  Log::startCapture();
  cliff->setActive(true);
  // The ray passes through the triangle's area, and layer 7 holds nothing but the cliff, so the
  // ground cannot answer in its place.
  EXPECT_FALSE(physics.raycast({0.2f, 10, 0.2f}, {0, -1, 0}, 20, layerBit(7)));
  auto lines = Log::captured();
  Log::stopCapture();
  // Exactly one line, although the mesh was both activated and queried: the error must not be
  // repeated.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("Cliff"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("indices/2"), std::string::npos) << lines[0];
}

// With the last argument true, setTriangles converts world positions into the object's own space.
// Left as they were, the transform would be applied to them a second time and the land would end
// up near (100, 4, 100).
TEST_F(PhysicsContent, TerrainTrianglesHandedOverInWorldSpaceLandWhereTheyWere) {
  GameObject* land = object("Land", {50, 2, 50});
  auto* mesh = land->addComponent<MeshCollider>();
  // World-space triangles, the way the terrain collects them.
  mesh->setTriangles({{50, 2, 50}, {50, 2, 60}, {60, 2, 60}, {60, 2, 50}}, {0, 1, 2, 0, 2, 3}, true);
  // (60, 2, 60) less the object's position (50, 2, 50).
  EXPECT_EQ(mesh->vertices[2], Vec3(10, 0, 10));
  // The fixture's ground ends at 20, so only this mesh lies under the ray.
  auto hit = physics.raycast({55, 10, 55}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, mesh);
  EXPECT_NEAR(hit->point.y, 2, 1e-4f);
}

}  // namespace
}  // namespace ws::test
