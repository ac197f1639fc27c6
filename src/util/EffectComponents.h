#pragma once
namespace ws {
class ComponentRegistry;
// Scene effect helpers: real-time and mid-life particles, spin, billboard, surface tags.
void registerEffectComponents(ComponentRegistry& r);
}  // namespace ws
