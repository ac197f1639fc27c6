#pragma once
// Children one below the other, top to bottom.
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace ws {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace ws
