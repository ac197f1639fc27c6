#pragma once
// Registers the render components' type names and content fields.
namespace ws {

class ComponentRegistry;

void registerRenderComponents(ComponentRegistry& registry);

}  // namespace ws
