#pragma once
// What a game keeps for one engine under a static name: a singleton's instance, a table read
// at start, an event bus. The static name is only the key (its address); the value lives here,
// in the engine that runs, so two engines (two threads' hunts) never share one, and it goes
// with its engine. Values are made empty the first time their key is asked for.
#include <memory>
#include <utility>
#include <vector>

namespace ws {

class EngineValues {
 public:
  EngineValues() = default;
  EngineValues(const EngineValues&) = delete;
  EngineValues& operator=(const EngineValues&) = delete;
  // Values go in the reverse order of their making, as members of a class would.
  ~EngineValues() {
    while (!entries_.empty()) entries_.pop_back();
  }

  template <class T>
  T& value(const void* key) {
    for (const Entry& e : entries_)
      if (e.key == key) return *static_cast<T*>(e.value.get());
    std::shared_ptr<T> made = std::make_shared<T>();
    T& ref = *made;
    entries_.push_back({key, std::move(made)});
    return ref;
  }

 private:
  struct Entry {
    const void* key;
    std::shared_ptr<void> value;
  };
  std::vector<Entry> entries_;
};

}  // namespace ws
