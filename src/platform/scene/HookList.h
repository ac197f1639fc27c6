#pragma once
// The components that have one hook, in the order they joined. Removal during iteration leaves
// a hole that is closed after the pass.
#include <cstddef>
#include <vector>

namespace ws {

class Component;

class HookList {
 public:
  void add(Component* c, int& slot);
  void remove(int& slot);
  std::size_t size() const { return items_.size(); }
  Component* at(std::size_t i) const { return items_[i]; }
  // Closes the holes; `slotOf` gives each component's slot to rewrite.
  template <class SlotOf>
  void compact(SlotOf slotOf) {
    if (!holes_) return;
    std::size_t w = 0;
    for (std::size_t r = 0; r < items_.size(); ++r) {
      if (!items_[r]) continue;
      items_[w] = items_[r];
      slotOf(items_[w]) = static_cast<int>(w);
      ++w;
    }
    items_.resize(w);
    holes_ = false;
  }

 private:
  std::vector<Component*> items_;
  bool holes_ = false;
};

}  // namespace ws
