/*
 * Reads the filter bits in two broadphase proxies, then the PhysicsLink behind each object, to
 * accept or refuse a pair.
 */
#include "platform/physics/PairFilter.h"

#include "platform/physics/PhysicsLink.h"

namespace ws {

namespace {
const PhysicsLink* linkOf(const btBroadphaseProxy* proxy) {
  auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  return object ? static_cast<const PhysicsLink*>(object->getUserPointer()) : nullptr;
}
}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  bool layers = (proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) != 0 &&
                (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) != 0;
  if (!layers) return false;
  const PhysicsLink* a = linkOf(proxy0);
  const PhysicsLink* b = linkOf(proxy1);
  if (!a || !b) return true;
  // Covers a body and the trigger or mesh it carries; null bodies are not taken as equal.
  if (a->body && a->body == b->body) return false;
  if (a->trigger || b->trigger) return a->body || b->body;
  // A mesh's link has dynamic false, so two meshes never pair.
  return a->dynamic || b->dynamic;
}

}  // namespace ws
