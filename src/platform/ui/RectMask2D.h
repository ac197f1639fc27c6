#pragma once
// Clips everything under the element to its rectangle, with no graphic of its own needed (the
// viewport of a scroll view).
#include "platform/scene/Component.h"

namespace ws {

class RectMask2D : public Component {};

}  // namespace ws
