/*
 * Supplies the base for the physics tests: a small world that is ready to step, and a component
 * that records what happens in it. The helpers build on each other, from a bare object to a shape
 * and on to a ball with a body and a log. A test places things, calls frames and then reads the
 * entries through log. Shapes have no body, and so stay static, unless one is added.
 */
#pragma once
// An engine with a physics world, a flat ground whose top is at y = 0, and helpers to place
// shapes and bodies. Each engine frame is exactly one physics step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Engine.h"
#include "EngineWith.h"

namespace ws::test {

// Writes down every contact and trigger hook its object hears.
class ContactLog : public Component {
 public:
  // Copies names and numbers out of the hook's arguments, so an entry stays readable after the
  // other object is destroyed.
  struct Entry {
    std::string hook;
    std::string other;
    size_t points = 0;
    Vec3 normal{0};
    Vec3 relativeVelocity{0};
  };
  std::vector<Entry> entries;

  int count(const std::string& hook) const {
    int n = 0;
    for (const Entry& e : entries) n += e.hook == hook;
    return n;
  }
  std::vector<std::string> hooks() const {
    std::vector<std::string> out;
    for (const Entry& e : entries) out.push_back(e.hook);
    return out;
  }
  void onCollisionEnter(const Collision& c) override { add("enter", c); }
  void onCollisionStay(const Collision& c) override { add("stay", c); }
  void onCollisionExit(const Collision& c) override { add("exit", c); }
  // Trigger hooks pass just the other collider, so the points, normal and velocity keep their zero
  // defaults.
  void onTriggerEnter(Collider& other) override { entries.push_back({"triggerEnter", other.gameObject().name()}); }
  void onTriggerExit(Collider& other) override { entries.push_back({"triggerExit", other.gameObject().name()}); }

 private:
  void add(const char* hook, const Collision& c) {
    // The values follow the order of Entry's fields, so a new field in between would shift them.
    // "?" stands in when the collision has no other object.
    Entry e{hook, c.gameObject ? c.gameObject->name() : "?", c.contacts.size(), Vec3(0), c.relativeVelocity};
    // Takes the first contact's normal. An exit has no contacts, and its normal stays zero.
    if (!c.contacts.empty()) e.normal = c.contacts.front().normal;
    entries.push_back(e);
  }
};

struct PhysicsTest : ::testing::Test {
  static constexpr float kStep = 0.02f;  // one frame, one physics step
  EngineWith<PhysicsWorld> engine;
  // Bound while the members are built, so it must stay declared after engine.
  PhysicsWorld& physics = engine.system<PhysicsWorld>();
  BoxCollider* ground = nullptr;

  // Runs anew for each test, so no shapes or settings carry over from one to the next.
  PhysicsTest() {
    registerPhysicsComponents(engine.registry());
    // Centred at -0.5 with a height of 1, which puts the top at y = 0. It reaches 20 units to each
    // side.
    ground = box("Ground", {0, -0.5f, 0}, {40, 1, 40});
  }

  GameObject* object(const std::string& name, Vec3 position, int layer = 0) {
    GameObject* go = engine.createObject(name);
    go->transform().setPosition(position);
    go->setLayer(layer);
    return go;
  }
  BoxCollider* box(const std::string& name, Vec3 position, Vec3 size = Vec3(1), int layer = 0) {
    auto* c = object(name, position, layer)->addComponent<BoxCollider>();
    // Set after the component is already on its active object, so the world has to take up later
    // changes to the field.
    c->size = size;
    return c;
  }
  SphereCollider* ball(const std::string& name, Vec3 position, float radius = 0.5f, int layer = 0) {
    auto* c = object(name, position, layer)->addComponent<SphereCollider>();
    c->radius = radius;
    return c;
  }
  // A ball with a body and a contact log.
  Rigidbody* fallingBall(const std::string& name, Vec3 position, float radius = 0.5f) {
    SphereCollider* c = ball(name, position, radius);
    c->gameObject().addComponent<ContactLog>();
    return c->gameObject().addComponent<Rigidbody>();
  }
  // Finds the log on the same object as any of its components. The object must have one, as the
  // result is dereferenced unchecked.
  static ContactLog& log(Component* c) { return *c->gameObject().getComponent<ContactLog>(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step(kStep);
  }
};

}  // namespace ws::test
