#include "platform/render/FrameQueue.h"

#include "platform/render/GlApi.h"

#include <cstdint>

namespace ws {

namespace {
// A frame the driver has not finished in this long is waited for no more (a lost context).
constexpr uint64_t kWaitLimitNs = 2'000'000'000;
}  // namespace

FrameQueue::~FrameQueue() { clear(); }

void FrameQueue::endFrame() {
  // A browser paces the page's frames itself, and WebGL2 cannot wait on a fence.
  if constexpr (GlApi::kEmbedded) return;
  GLsync done = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  glFlush();
  if (previous_) {
    auto previous = static_cast<GLsync>(previous_);
    glClientWaitSync(previous, GL_SYNC_FLUSH_COMMANDS_BIT, kWaitLimitNs);
    glDeleteSync(previous);
  }
  previous_ = done;
}

void FrameQueue::clear() {
  if (previous_) glDeleteSync(static_cast<GLsync>(previous_));
  previous_ = nullptr;
}

}  // namespace ws
