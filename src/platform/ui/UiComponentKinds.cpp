/*
 * Works out which interface base classes a component has, as a bit mask remembered per concrete
 * type, so the casts run only when a type is first met.
 */
#include "platform/ui/UiComponentKinds.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace ws {

uint32_t UiComponentKinds::of(const Component& c) {
  // typeid on the reference gives the object's actual class, not Component.
  const std::type_info* type = &typeid(c);
  for (const auto& [known, kinds] : byType_)
    if (known == type) return kinds;
  uint32_t kinds = 0;
  // The tests are independent, so one type can collect several bits, and derived classes count
  // too: a Toggle gets kSelectable.
  if (dynamic_cast<const RectTransform*>(&c)) kinds |= kRectTransform;
  if (dynamic_cast<const CanvasGroup*>(&c)) kinds |= kCanvasGroup;
  if (dynamic_cast<const Selectable*>(&c)) kinds |= kSelectable;
  if (dynamic_cast<const Mask*>(&c)) kinds |= kMask;
  if (dynamic_cast<const RectMask2D*>(&c)) kinds |= kRectMask2D;
  if (dynamic_cast<const LayoutGroup*>(&c)) kinds |= kLayoutGroup;
  if (dynamic_cast<const ContentSizeFitter*>(&c)) kinds |= kContentSizeFitter;
  if (dynamic_cast<const Graphic*>(&c)) kinds |= kGraphic;
  byType_.emplace_back(type, kinds);
  return kinds;
}

}  // namespace ws
