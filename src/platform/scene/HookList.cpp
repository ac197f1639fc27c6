/*
 * A negative slot means "not listed"; removal blanks the entry instead of erasing it, so other
 * slots stay valid.
 */
#include "platform/scene/HookList.h"

namespace ws {

void HookList::add(Component* c, int& slot) {
  if (slot >= 0) return;
  slot = static_cast<int>(items_.size());
  items_.push_back(c);
}

void HookList::remove(int& slot) {
  if (slot < 0) return;
  if (static_cast<std::size_t>(slot) < items_.size()) items_[static_cast<std::size_t>(slot)] = nullptr;
  holes_ = true;
  slot = -1;
}

}  // namespace ws
