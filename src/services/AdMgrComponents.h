#pragma once
namespace ws {
class ComponentRegistry;
// The ad manager of the game (its ad units are settings, not content fields).
void registerAdMgrComponents(ComponentRegistry& registry);
}  // namespace ws
