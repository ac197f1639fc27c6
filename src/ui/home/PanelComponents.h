#pragma once
namespace ws {

class ComponentRegistry;

// Registers the home screen's panels (shop, online reward, damage tip) and their fields.
void registerPanelComponents(ComponentRegistry& registry);

}  // namespace ws
