#include "app/SharedCounter.h"

#include <sys/mman.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>

namespace ws {

// Forked processes share the page, so the atomic must work without a lock held in one process.
static_assert(std::atomic<size_t>::is_always_lock_free);

SharedCounter::SharedCounter() {
  void* page = ::mmap(nullptr, sizeof(std::atomic<size_t>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (page == MAP_FAILED) throw std::runtime_error(std::string("no shared page for the workers' counter: ") + std::strerror(errno));
  value_ = new (page) std::atomic<size_t>(0);
}

SharedCounter::~SharedCounter() {
  value_->~atomic();
  ::munmap(value_, sizeof(std::atomic<size_t>));
}

}  // namespace ws
