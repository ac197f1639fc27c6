#pragma once
// A counter the simulation's worker processes share: each takes the next hunt from it, so a worker
// that meets short hunts takes more of them and no core stands idle while another still has a queue.
#include <atomic>
#include <cstddef>

namespace ws {

class SharedCounter {
 public:
  SharedCounter();  // throws std::runtime_error when the system gives no shared page
  ~SharedCounter();
  SharedCounter(const SharedCounter&) = delete;
  SharedCounter& operator=(const SharedCounter&) = delete;

  // The value before this call; every call, in any process forked after construction, gets its own.
  size_t takeNext() { return value_->fetch_add(1, std::memory_order_relaxed); }

 private:
  std::atomic<size_t>* value_ = nullptr;
};

}  // namespace ws
