#pragma once
// Composes an engine out of the platform's modules: starts every engine system, so input, the
// interface and the rest exist from the first frame in every mode, and registers every engine
// component type. The one place that knows all the modules; the game builds on it.
namespace ws {

class Engine;
class ComponentRegistry;

class PlatformSetup {
 public:
  // Systems read the engine's settings when they start (the data folder, the store address),
  // so call this once those are in place.
  static void startSystems(Engine& engine);
  static void registerComponents(ComponentRegistry& registry);
};

}  // namespace ws
