/*
 * Reaches a graphic's rectangle through its game object, adding one if missing.
 */
#include "platform/ui/Graphic.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace ws {

RectTransform& Graphic::rectTransform() const { return RectTransform::of(gameObject()); }

}  // namespace ws
