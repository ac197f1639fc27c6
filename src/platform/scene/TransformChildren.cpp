/*
 * Turns entries of the parent's owned object list into transform pointers; the index is not
 * checked.
 */
#include "platform/scene/TransformChildren.h"

#include "platform/scene/GameObject.h"

namespace ws {

Transform* TransformChildren::Iterator::operator*() const { return &(*at_)->transform(); }

Transform* TransformChildren::operator[](std::size_t index) const { return &(*owned_)[index]->transform(); }

}  // namespace ws
