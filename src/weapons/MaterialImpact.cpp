/*
 * Takes the material from the struck object or its nearest parent carrying one and returns the
 * first entry for it; a matching entry without an effect yields nullptr, and later duplicates are
 * not tried.
 */
#include "weapons/MaterialImpact.h"

#include "platform/scene/GameObject.h"

namespace ws {

const TemplateRef* MaterialImpact::Find(const std::vector<MaterialImpact>& entries, const GameObject& hit) {
  const MaterialType* surface = hit.getComponentInParent<MaterialType>();
  if (!surface) return nullptr;
  for (const MaterialImpact& entry : entries)
    if (entry.material == surface->TypeOfMaterial) return entry.effect ? &entry.effect : nullptr;
  return nullptr;
}

}  // namespace ws
