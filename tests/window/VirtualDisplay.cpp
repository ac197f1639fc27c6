/*
 * Runs a private Xvfb server as a child process and drives windows on it through one Xlib
 * connection. The constructor forks the server, learns its display number through a pipe and
 * connects; if a step fails, display_ stays null and whyNot_ says why. Callers look up a window by
 * title, then pass its id to the input, geometry, icon and capture calls. Input is sent to the
 * server as XTEST events, and each such call ends in flush(), so requests reach the server in the
 * order they were made. The destructor drops the connection before it stops the server.
 */
#include "window/VirtualDisplay.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace ws::test {

namespace {

using Clock = std::chrono::steady_clock;

void pause(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

std::string findXvfb() {
  for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"}) {
    std::filesystem::path p = std::filesystem::path(dir) / "Xvfb";
    if (std::filesystem::exists(p)) return p.string();
  }
  return "";
}

// Reads the display number Xvfb writes to `fd` once it accepts connections.
std::string readDisplayNumber(int fd, double seconds) {
  std::string number;
  auto until = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < until) {
    pollfd p{fd, POLLIN, 0};
    // Waiting in slices of 100 ms lets the loop check the deadline again; a timeout and an
    // interrupted poll both just retry.
    if (poll(&p, 1, 100) <= 0) continue;
    char c = 0;
    // End of file means the server exited before it reported a number, so there is no point in
    // waiting out the deadline.
    if (read(fd, &c, 1) != 1) break;
    if (c == '\n') return number;
    number += c;
  }
  return "";
}

std::string windowName(Display* d, Window w) {
  char* name = nullptr;
  std::string out;
  if (XFetchName(d, w, &name) && name) out = name;
  if (name) XFree(name);
  return out;
}

// Depth-first search that tests a window before its children. A window with the right title that
// is not yet viewable is passed over, but its children are still searched.
Window findIn(Display* d, Window w, const std::string& title) {
  if (windowName(d, w).find(title) != std::string::npos) {
    XWindowAttributes a;
    if (XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable) return w;
  }
  Window root = 0, parent = 0, *children = nullptr;
  unsigned int count = 0;
  // The window may have gone since its parent listed it; that counts as not found, and
  // findWindow() searches again.
  if (!XQueryTree(d, w, &root, &parent, &children, &count)) return 0;
  Window found = 0;
  for (unsigned int i = 0; i < count && !found; ++i) found = findIn(d, children[i], title);
  if (children) XFree(children);
  return found;
}

// A request the server refuses (a window that went away, say) fails the check that made it
// rather than ending the test process, which is what Xlib does by default.
int keepGoing(Display*, XErrorEvent*) { return 0; }

}  // namespace

VirtualDisplay::VirtualDisplay(int width, int height) {
  std::string xvfb = findXvfb();
  if (xvfb.empty()) {
    whyNot_ = "Xvfb is not installed (Debian package xvfb)";
    return;
  }
  int fds[2];
  if (pipe(fds) != 0) {
    whyNot_ = "no pipe for Xvfb's display number";
    return;
  }
  std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  std::string fd = std::to_string(fds[1]);
  server_ = fork();
  if (server_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);  // the server goes with the test, however it ends
    ::close(fds[0]);
    // The pipe's write end stays open across exec, so the server can write its number to the
    // descriptor named by -displayfd.
    execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
          "-noreset", static_cast<char*>(nullptr));
    // Reached only if exec fails. _exit skips the exit handlers and stdio buffers that the child
    // copied from the test process.
    _exit(127);
  }
  ::close(fds[1]);
  // The parent has closed its own write end by now; otherwise a dead server would never show as
  // end of file here.
  std::string number = readDisplayNumber(fds[0], 15);
  ::close(fds[0]);
  if (number.empty()) {
    whyNot_ = "Xvfb did not start within 15 s";
    return;
  }
  name_ = ":" + number;
  // The handler applies to the whole process, not just to this connection.
  XSetErrorHandler(keepGoing);
  display_ = XOpenDisplay(name_.c_str());
  int event = 0, error = 0, major = 0, minor = 0;
  if (!display_) {
    whyNot_ = "cannot connect to Xvfb on " + name_;
  } else if (!XTestQueryExtension(display_, &event, &error, &major, &minor)) {
    whyNot_ = "Xvfb on " + name_ + " has no XTEST extension";
    XCloseDisplay(display_);
    // started() tests this pointer, so a server without XTEST counts as not started.
    display_ = nullptr;
  }
}

VirtualDisplay::~VirtualDisplay() {
  if (display_) XCloseDisplay(display_);
  // The check matters: kill() with -1 would signal every process it may reach. waitpid() then
  // reaps the child so that no zombie is left.
  if (server_ > 0) {
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
  }
}

// Searches the whole tree again every 0.1 s, because the program may still be creating or mapping
// its window. With `seconds` at 0 it returns 0 without searching.
unsigned long VirtualDisplay::findWindow(const std::string& title, double seconds) const {
  auto until = Clock::now() + std::chrono::duration<double>(seconds);
  while (display_ && Clock::now() < until) {
    if (Window w = findIn(display_, DefaultRootWindow(display_), title)) return w;
    pause(0.1);
  }
  return 0;
}

WindowIcon VirtualDisplay::icon(unsigned long window) const {
  WindowIcon icon;
  if (!display_) return icon;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  const Atom property = XInternAtom(display_, "_NET_WM_ICON", False);
  if (XGetWindowProperty(display_, window, property, 0, 1 << 20, False, XA_CARDINAL, &type, &format, &count, &left,
                         &data) != Success || !data)
    return icon;
  // 32-bit items come as longs: width, height, then ARGB pixels.
  const auto* items = reinterpret_cast<const unsigned long*>(data);
  if (format == 32 && count >= 2) {
    icon.width = static_cast<int>(items[0]);
    icon.height = static_cast<int>(items[1]);
    // Bounded by what was actually received: a 64x64 icon needs 4096 pixels, and a shorter
    // property is read only to its end. Further sizes after the first are ignored.
    const unsigned long pixels = std::min<unsigned long>(count - 2, static_cast<unsigned long>(icon.width) * icon.height);
    for (unsigned long i = 0; i < pixels; ++i) icon.opaquePixels += (items[2 + i] >> 24) > 128 ? 1 : 0;
  }
  XFree(data);
  return icon;
}

WindowRect VirtualDisplay::geometry(unsigned long window) const {
  WindowRect r;
  XWindowAttributes a;
  if (!display_ || !XGetWindowAttributes(display_, window, &a)) return r;
  Window child = 0;
  // The attributes give a position relative to the parent window, so the window's own (0, 0) is
  // translated to root coordinates instead.
  XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &r.x, &r.y, &child);
  r.width = a.width;
  r.height = a.height;
  return r;
}

// Waits until the server has processed the requests, not until the target program has reacted to
// them. False keeps queued events.
void VirtualDisplay::flush() { XSync(display_, False); }

void VirtualDisplay::moveTo(unsigned long window, int x, int y) {
  // Asked afresh on each move, so the pointer follows a window that has moved: with its origin at
  // (100, 50), the point (10, 20) becomes (110, 70) on the screen.
  WindowRect r = geometry(window);
  XTestFakeMotionEvent(display_, DefaultScreen(display_), r.x + x, r.y + y, CurrentTime);
  flush();
}

void VirtualDisplay::press(int button) {
  XTestFakeButtonEvent(display_, button, True, CurrentTime);
  flush();
}

void VirtualDisplay::release(int button) {
  XTestFakeButtonEvent(display_, button, False, CurrentTime);
  flush();
}

void VirtualDisplay::pressKey(const std::string& name) {
  XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, XStringToKeysym(name.c_str())), True, CurrentTime);
  flush();
}

void VirtualDisplay::releaseKey(const std::string& name) {
  XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, XStringToKeysym(name.c_str())), False, CurrentTime);
  flush();
}

void VirtualDisplay::tapKey(const std::string& name) {
  pressKey(name);
  pause(0.05);
  releaseKey(name);
}

void VirtualDisplay::click(unsigned long window, int x, int y, int button) {
  moveTo(window, x, y);
  pause(0.1);
  press(button);
  pause(0.15);  // a person's click spans frames even on a slow machine
  release(button);
}

void VirtualDisplay::drag(unsigned long window, int fromX, int fromY, int toX, int toY, int steps) {
  moveTo(window, fromX, fromY);
  pause(0.05);
  press();
  for (int i = 1; i <= steps; ++i) {
    pause(1.0 / 30);
    // Multiplying before dividing makes the last step land exactly on the target: 0 to 100 in 3
    // steps gives 33, 66, 100.
    moveTo(window, fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps);
  }
  pause(0.05);
  release();
}

void VirtualDisplay::resize(unsigned long window, int width, int height) {
  XMoveResizeWindow(display_, window, 0, 0, width, height);
  flush();
}

// Only asks the window to close, through the WM_DELETE_WINDOW message; the program decides what to
// do, unlike with destroy().
void VirtualDisplay::close(unsigned long window) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(display_, window, False, NoEventMask, &e);
  flush();
}

void VirtualDisplay::destroy(unsigned long window) {
  XDestroyWindow(display_, window);
  flush();
}

RgbImage VirtualDisplay::capture(unsigned long window) const {
  RgbImage out;
  // What the screen shows where the window is: a window's own image is refused while any of it
  // lies off the screen.
  WindowRect r = geometry(window);
  Screen* screen = display_ ? DefaultScreenOfDisplay(display_) : nullptr;
  int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
  // Clips to the screen: a window 100 wide at x = -20 has x0 = 0 and leaves 80 columns. One wholly
  // outside gives zero or less, as does a missing display, and the image stays empty.
  int width = screen ? std::min(r.x + r.width, WidthOfScreen(screen)) - x0 : 0;
  int height = screen ? std::min(r.y + r.height, HeightOfScreen(screen)) - y0 : 0;
  if (width <= 0 || height <= 0) return out;
  XImage* image = XGetImage(display_, DefaultRootWindow(display_), x0, y0, width, height, AllPlanes, ZPixmap);
  if (!image) return out;
  out.width = width;
  out.height = height;
  std::vector<uint8_t>& rgb = out.rgb;
  rgb.reserve(static_cast<size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // The shifts rely on red, green and blue lying at bits 16, 8 and 0: 0x336699 gives 0x33,
      // 0x66, 0x99.
      unsigned long p = XGetPixel(image, x, y);
      rgb.push_back(static_cast<uint8_t>((p & image->red_mask) >> 16));
      rgb.push_back(static_cast<uint8_t>((p & image->green_mask) >> 8));
      rgb.push_back(static_cast<uint8_t>(p & image->blue_mask));
    }
  XDestroyImage(image);
  return out;
}

}  // namespace ws::test
