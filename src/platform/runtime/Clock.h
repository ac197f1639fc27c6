#pragma once
// The local wall clock the game reads (daily gifts, file stamps). It follows the system clock
// until something sets it; tests and tools set it to replay a day. Reached as
// engine.system<Clock>() once the engine has started it, or made on its own.
#include <cstdint>
#include <optional>

#include "platform/runtime/LocalDateTime.h"
#include "platform/scene/EngineSystem.h"

namespace ws {

class Engine;

class Clock : public EngineSystem {
 public:
  Clock() = default;
  explicit Clock(Engine&) {}

  LocalDateTime now() const;
  // From now on now() gives `t` (moved on only by advance()).
  void set(const LocalDateTime& t) { fixed_ = t; }
  // Moves a set clock on; moves the system clock's reading on by keeping an offset.
  void advance(int64_t seconds);
  void useSystemTime() {
    fixed_.reset();
    offset_ = 0;
  }
  bool isSet() const { return fixed_.has_value(); }

 private:
  std::optional<LocalDateTime> fixed_;
  int64_t offset_ = 0;
};

}  // namespace ws
