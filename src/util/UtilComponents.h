#pragma once
namespace ws {
class ComponentRegistry;
// Scene effect helpers (real-time and mid-life particles, spin, billboard, surface tags) and the
// development tools (the frame rate label, screenshots).
void registerUtilComponents(ComponentRegistry& r);
}  // namespace ws
