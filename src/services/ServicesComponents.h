#pragma once
namespace ws {
class ComponentRegistry;
// Analytics, social start-up, ads and rating components of the game.
void registerServicesComponents(ComponentRegistry& r);
}  // namespace ws
