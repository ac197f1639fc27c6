#pragma once
namespace ws {
class ComponentRegistry;
// The rating prompt, the carousel and the development tools (screenshots).
void registerRatingAndToolsComponents(ComponentRegistry& r);
}  // namespace ws
