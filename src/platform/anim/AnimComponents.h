#pragma once
// Registers the animation components for content files.
namespace ws {

class ComponentRegistry;

void registerAnimComponents(ComponentRegistry& registry);

}  // namespace ws
