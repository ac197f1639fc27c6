#pragma once
// Every component the engine has made, grouped by its exact class, so a search for the
// components of one type visits only those (and the groups of classes derived from it)
// instead of every object.
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace ws {

class Component;

class ComponentIndex {
 public:
  ComponentIndex() = default;
  ComponentIndex(const ComponentIndex&) = delete;
  ComponentIndex& operator=(const ComponentIndex&) = delete;
  // Components that outlive the index forget it.
  ~ComponentIndex();

  void add(Component& c);
  void remove(Component& c);

  // Every indexed component for which `isA` holds (a test of "is a T" for one type T, named
  // by `query`), in no particular order; live or not, in a scene or not.
  void collect(std::type_index query, bool (*isA)(const Component&), std::vector<Component*>& out);

 private:
  struct Group {
    std::vector<Component*> members;
  };
  // For one queried type: which groups hold it, and how many groups were looked at so far.
  struct Answer {
    std::vector<Group*> holding;
    std::vector<Group*> unknown;  // empty when looked at: asked again once they fill
    size_t seen = 0;
  };

  std::vector<std::unique_ptr<Group>> groups_;
  std::unordered_map<std::type_index, int> byClass_;  // class → place in groups_
  std::unordered_map<std::type_index, Answer> answers_;
};

}  // namespace ws
