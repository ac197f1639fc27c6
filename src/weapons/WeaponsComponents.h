#pragma once
namespace ws {

class ComponentRegistry;

// Registers the weapons' component types (type names are the class names) and their fields.
void registerWeaponsComponents(ComponentRegistry& registry);

}  // namespace ws
