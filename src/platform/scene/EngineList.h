#pragma once
// A list that each engine keeps for itself under a static name (the game's tables): it reads
// like the vector it stands for.
#include <cstddef>
#include <vector>

#include "platform/scene/EngineValue.h"

namespace ws {

template <class E>
class EngineList {
 public:
  std::vector<E>& get() const { return list_.get(); }
  operator std::vector<E>&() const { return get(); }
  EngineList& operator=(const std::vector<E>& v) {
    get() = v;
    return *this;
  }
  auto begin() const { return get().begin(); }
  auto end() const { return get().end(); }
  size_t size() const { return get().size(); }
  bool empty() const { return get().empty(); }
  E& operator[](size_t i) const { return get()[i]; }
  E& front() const { return get().front(); }
  E& back() const { return get().back(); }
  void clear() const { get().clear(); }
  void push_back(const E& e) const { get().push_back(e); }

 private:
  EngineValue<std::vector<E>> list_;
};

}  // namespace ws
