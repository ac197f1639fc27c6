#pragma once
// One entry a snapping list shows: its index, its object, and how far its centre lies from the
// list's snap centre (canvas units, positive towards the end of the list).
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace ws {

struct SnappingListEntry {
  int index = -1;
  Ref<GameObject> object;  // empty for an index the provider gave nothing for
  float distanceFromSnapCenter = 0;
};

}  // namespace ws
