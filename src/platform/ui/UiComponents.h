#pragma once
// Registers the interface components and their content fields.
namespace ws {

class ComponentRegistry;

void registerUiComponents(ComponentRegistry& registry);

}  // namespace ws
