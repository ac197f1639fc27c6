#pragma once
namespace ws {

class ComponentRegistry;

// Registers the game's sound manager (type names are the class names) and its fields.
void registerGameAudioComponents(ComponentRegistry& registry);

}  // namespace ws
