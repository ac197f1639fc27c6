#pragma once
// Registers the settings panel, its gear, the hunt's pause menu and the frame rate counter.
namespace ws {

class ComponentRegistry;

void registerSettingsComponents(ComponentRegistry& registry);

}  // namespace ws
