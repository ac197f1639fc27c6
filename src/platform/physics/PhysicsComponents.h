#pragma once
// Registers the physics component types and the fields content files set.
namespace ws {

class ComponentRegistry;

void registerPhysicsComponents(ComponentRegistry& registry);

}  // namespace ws
