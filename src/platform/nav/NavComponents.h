#pragma once
// Registers the navigation component types and their fields.
namespace ws {

class ComponentRegistry;

void registerNavComponents(ComponentRegistry& registry);

}  // namespace ws
