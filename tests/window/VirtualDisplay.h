#pragma once
// An X server of the test's own (Xvfb) and real X input to it through the XTEST extension: the
// same events a person's mouse and a window manager send a window. Nothing here calls into the
// game; a window is reached only through the X server.
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/RgbImage.h"

typedef struct _XDisplay Display;

namespace ws::test {

// The picture a window gives the desktop for itself (_NET_WM_ICON), its first size.
struct WindowIcon {
  int width = 0, height = 0;
  int opaquePixels = 0;
};

struct WindowRect {
  int x = 0, y = 0, width = 0, height = 0;  // x, y: the window's origin on the screen
};

class VirtualDisplay {
 public:
  // Starts Xvfb with one screen of the given size; started() says whether it came up.
  VirtualDisplay(int width, int height);
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  bool started() const { return display_ != nullptr; }
  const std::string& whyNot() const { return whyNot_; }
  // The DISPLAY value for programs started on this server, ":N".
  const std::string& name() const { return name_; }

  // The top-level window whose title contains `title`, or 0 after `seconds`.
  unsigned long findWindow(const std::string& title, double seconds) const;
  WindowRect geometry(unsigned long window) const;
  WindowIcon icon(unsigned long window) const;

  // The pointer, in the window's own pixels.
  void moveTo(unsigned long window, int x, int y);
  void press(int button = 1);
  void release(int button = 1);
  void click(unsigned long window, int x, int y, int button = 1);
  // A key pressed and let go, by its X name ("F11", "Escape", "space"). Keys go to the window
  // under the pointer (no window manager gives focus).
  void pressKey(const std::string& name);
  void releaseKey(const std::string& name);
  void tapKey(const std::string& name);
  // Press at `from`, move to `to` in `steps` moves a frame apart, release there.
  void drag(unsigned long window, int fromX, int fromY, int toX, int toY, int steps);
  // What a window manager does when the user resizes the window (kept on the screen, in its
  // top left corner) or presses its close box.
  void resize(unsigned long window, int width, int height);
  void close(unsigned long window);
  // What another client (a task manager, a script) may do: destroy the window outright.
  void destroy(unsigned long window);
  // The window's pixels as the screen shows them (the part of it on the screen).
  RgbImage capture(unsigned long window) const;

 private:
  void flush();
  pid_t server_ = -1;
  Display* display_ = nullptr;
  std::string name_;
  std::string whyNot_;
};

}  // namespace ws::test
