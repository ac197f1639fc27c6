#pragma once
namespace ws {

class ComponentRegistry;

// Registers the hunt's component types (type names are the class names) and their fields.
void registerHuntComponents(ComponentRegistry& registry);

}  // namespace ws
