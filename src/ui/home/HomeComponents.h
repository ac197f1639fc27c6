#pragma once
namespace ws {

class ComponentRegistry;

// Registers the home screen's component types (type names are the class names) and their fields:
// StartScene, Home, StorePanel, ListItem, CenterOnChild.
void registerHomeComponents(ComponentRegistry& registry);

}  // namespace ws
