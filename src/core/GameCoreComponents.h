#pragma once
namespace ws {

class ComponentRegistry;
class Engine;

// Registers the game core's component types (type names are the class names) and their fields.
void registerGameCoreComponents(ComponentRegistry& registry);

}  // namespace ws
