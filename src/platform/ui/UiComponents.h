#pragma once
// Registers the interface components and their content fields, and readies the interface
// systems of the current engine (before any frame runs, so no system is made mid-frame).
namespace ws {

class ComponentRegistry;

void registerUiComponents(ComponentRegistry& registry);

}  // namespace ws
