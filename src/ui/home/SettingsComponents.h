#pragma once
// Registers the settings panel, its gear, the hunt's pause menu, the frame rate counter
// and the mark of a panel's default button.
namespace ws {

class ComponentRegistry;

void registerSettingsComponents(ComponentRegistry& registry);

}  // namespace ws
