/*
 * Builds the carousel on the same object when this component starts.
 */
#include "ui/home/testrefsh.h"

#include "platform/scene/GameObject.h"
#include "ui/home/UI_Control_ScrollFlow.h"

namespace ws {

void testrefsh::start() {
  if (auto* flow = getComponent<UI_Control_ScrollFlow>()) flow->Refresh();
}

}  // namespace ws
