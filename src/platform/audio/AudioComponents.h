#pragma once
namespace ws {

class ComponentRegistry;

// Registers AudioSource and AudioListener with their content fields.
void registerAudioComponents(ComponentRegistry& registry);

}  // namespace ws
