#pragma once
namespace ws {

class ComponentRegistry;
class Engine;

// Registers the game core's component types (type names are the class names) and their fields.
void registerGameCoreComponents(ComponentRegistry& registry);
// The game's data tables and event bus last as long as `engine`: its shutdown clears them, so
// the next engine in the same process starts without the last one's tables and listeners.
void clearGameCoreStateOnShutdown(Engine& engine);

}  // namespace ws
