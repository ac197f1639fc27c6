#pragma once
// Whether a query sees trigger colliders.
namespace ws {

enum class QueryTriggerInteraction {
  UseGlobal,  // PhysicsWorld::queriesHitTriggers decides (true unless changed)
  Ignore,
  Collide,
};

}  // namespace ws
