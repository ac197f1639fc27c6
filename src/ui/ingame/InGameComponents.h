#pragma once
namespace ws {
class ComponentRegistry;
// The hunt's heads-up display, the result panel and the gold counter overlay.
void registerInGameComponents(ComponentRegistry& registry);
}  // namespace ws
