#pragma once
namespace ws {
class ComponentRegistry;
// The components of the local advertising service (its full-screen page).
void registerAdsComponents(ComponentRegistry& registry);
}  // namespace ws
