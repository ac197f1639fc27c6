/*
 * Leaves the building to the UI_Control_ScrollFlow on the same object; without one, nothing
 * happens.
 */
#include "ui/home/DemoCarousel.h"

#include "platform/scene/GameObject.h"
#include "ui/home/UI_Control_ScrollFlow.h"

namespace ws {

void DemoCarousel::start() {
  if (auto* flow = getComponent<UI_Control_ScrollFlow>()) flow->Refresh();
}

}  // namespace ws
