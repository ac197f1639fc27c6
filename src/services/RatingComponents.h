#pragma once
namespace ws {
class ComponentRegistry;
// The rating prompt.
void registerRatingComponents(ComponentRegistry& r);
}  // namespace ws
