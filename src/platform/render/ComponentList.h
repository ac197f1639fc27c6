#pragma once
// The enabled components of one kind that the render system draws, in the order they were
// enabled. Components add themselves when enabled and leave when disabled.
#include <algorithm>
#include <vector>

namespace ws {

template <class T>
class ComponentList {
 public:
  void add(T* c) {
    if (std::find(items_.begin(), items_.end(), c) == items_.end()) items_.push_back(c);
  }
  void remove(T* c) { items_.erase(std::remove(items_.begin(), items_.end(), c), items_.end()); }
  const std::vector<T*>& items() const { return items_; }
  bool empty() const { return items_.empty(); }

 private:
  std::vector<T*> items_;
};

}  // namespace ws
