#pragma once
// Registers the component types of the tween module.
namespace ws {

class ComponentRegistry;

void registerTweenComponents(ComponentRegistry& registry);

}  // namespace ws
