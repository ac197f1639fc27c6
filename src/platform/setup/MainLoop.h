#pragma once
// The game's frames in a window. On a desktop the loop runs here, one frame after another, and
// run() returns once it ends. In a browser the page draws when the browser asks it to: run()
// hands the frames to the page and never returns, so whatever a frame uses must live on the
// heap, not in the caller's stack.
#include <functional>

namespace ws {

class MainLoop {
 public:
  // One frame; false once the game is over.
  using Frame = std::function<bool()>;
  // After the last frame: closes what the frames used and gives the exit status.
  using Finish = std::function<int()>;

  static int run(Frame frame, Finish finish);
  // True where the browser paces the frames: the game must not wait between them itself.
  static bool pacedByPage();
};

}  // namespace ws
