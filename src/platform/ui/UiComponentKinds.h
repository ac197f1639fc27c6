#pragma once
// Which interface roles a component plays (rectangle, graphic, canvas group, ...), found once
// per component type with dynamic_cast and remembered, so laying out a canvas costs one table
// lookup per component instead of a cast per role.
#include <cstdint>
#include <typeinfo>
#include <utility>
#include <vector>

namespace ws {

class Component;

class UiComponentKinds {
 public:
  enum Kind : uint32_t {
    kRectTransform = 1u << 0,
    kCanvasGroup = 1u << 1,
    kSelectable = 1u << 2,
    kMask = 1u << 3,
    kRectMask2D = 1u << 4,
    kLayoutGroup = 1u << 5,
    kContentSizeFitter = 1u << 6,
    kGraphic = 1u << 7,
  };

  uint32_t of(const Component& c);

 private:
  // Few types ever appear, so a short list searched in order beats hashing.
  std::vector<std::pair<const std::type_info*, uint32_t>> byType_;
};

}  // namespace ws
