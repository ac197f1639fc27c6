#pragma once
// Keeps the driver at most two frames behind: the one it is drawing and the one being built.
// A software driver keeps every queued frame's triangles in memory until it has drawn them,
// and a frame that is not handed over (an offscreen frame is never swapped) is not drawn at all
// until its queue is full, so without this an offscreen run holds hundreds of MB of them.
namespace ws {

class FrameQueue {
 public:
  FrameQueue() = default;
  ~FrameQueue();
  FrameQueue(const FrameQueue&) = delete;
  FrameQueue& operator=(const FrameQueue&) = delete;

  // Hands the frame just drawn to the driver and waits until the frame before it is done.
  void endFrame();
  // Forgets the waiting frame; call while its GL context is still current.
  void clear();

 private:
  void* previous_ = nullptr;  // GLsync of the frame before
};

}  // namespace ws
