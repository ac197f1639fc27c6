#include "platform/render/X11WindowWatch.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <dlfcn.h>

#include <atomic>
#include <string>

#include "platform/core/Log.h"

#if __has_include(<X11/Xlib.h>) && defined(SDL_VIDEO_DRIVER_X11)
#define WS_WATCH_X11 1
#include <X11/Xlib.h>
#endif

namespace ws {

#ifdef WS_WATCH_X11
namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);
using Sync = int (*)(Display*, int);

// Xlib calls its error handler without any context of ours, so what it needs is kept here, for
// the one window the game has.
struct Watched {
  SetErrorHandler setHandler = nullptr;
  Sync sync = nullptr;
  Display* display = nullptr;
  ErrorHandler previous = nullptr;
  std::atomic<unsigned long> window{0};
  std::atomic<bool> lost{false};
  std::atomic<int> logged{0};
};

Watched& watched() {
  static Watched w;
  return w;
}

int onXError(Display*, XErrorEvent* e) {
  Watched& w = watched();
  if (e->resourceid == w.window.load()) w.lost = true;
  // A lost window makes one error a frame until the game is out: a few lines say enough.
  if (w.logged.fetch_add(1) < 3)
    logWarning("X error {} (request {}) on resource {:#x}{}", static_cast<int>(e->error_code),
               static_cast<int>(e->request_code), e->resourceid,
               e->resourceid == w.window.load() ? ": the game window is gone, the game quits and saves" : "");
  return 0;
}

// SDL loads the X library itself; its functions are looked up there rather than linked in.
template <typename Fn>
Fn findXFunction(const char* name) {
  void* lib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (!lib) return nullptr;
  auto* fn = reinterpret_cast<Fn>(dlsym(lib, name));
  dlclose(lib);  // the library stays: SDL holds it
  return fn;
}

}  // namespace

void X11WindowWatch::watch(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  Watched& w = watched();
  if (!w.setHandler) w.setHandler = findXFunction<SetErrorHandler>("XSetErrorHandler");
  if (!w.sync) w.sync = findXFunction<Sync>("XSync");
  if (!w.setHandler) return;
  w.display = info.info.x11.display;
  w.window = static_cast<unsigned long>(info.info.x11.window);
  w.lost = false;
  w.logged = 0;
  ErrorHandler before = w.setHandler(&onXError);
  if (before != &onXError) w.previous = before;
}

void X11WindowWatch::settle() {
  Watched& w = watched();
  if (w.sync && w.display && w.window.load()) w.sync(w.display, 0);
}

void X11WindowWatch::stop() {
  Watched& w = watched();
  if (!w.setHandler || !w.window.load()) return;
  w.setHandler(w.previous);
  w.previous = nullptr;
  w.display = nullptr;
  w.window = 0;
}

bool X11WindowWatch::windowLost() { return watched().lost.load(); }

#else

void X11WindowWatch::watch(SDL_Window*) {}
void X11WindowWatch::settle() {}
void X11WindowWatch::stop() {}
bool X11WindowWatch::windowLost() { return false; }

#endif

}  // namespace ws
