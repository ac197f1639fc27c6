#include "platform/render/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include "platform/render/GlApi.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#endif

#include "platform/render/GlContext.h"
#include "platform/render/GlDriverPin.h"
#include "platform/render/X11WindowWatch.h"

namespace ws {

namespace {

constexpr int kOffscreenSurface = 16;
#ifdef __EMSCRIPTEN__
// A phone's screen may have three pixels to the point: two are plenty for the game's look, and
// a software-drawn or small GPU draws a third of the pixels fewer.
constexpr double kMaxPixelRatio = 2.0;
constexpr const char* kCanvas = "#canvas";
#endif

// Starts SDL video and events for the mode. The override priority lets the offscreen hint win over
// the environment variable, and the reset hands the choice back to it. A successful start must be
// matched by SDL_QuitSubSystem, which ~Window() calls.
bool startVideo(DisplayMode mode, std::string* error) {
  // The driver is chosen before the video subsystem starts; a window takes the desktop's
  // (or the one SDL_VIDEODRIVER names).
  if (mode == DisplayMode::Offscreen)
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  else
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  // Mouse input is not to arrive a second time as made-up touch events.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Keeps a full-screen window on screen when another window takes the focus.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) return true;
  if (error) *error = std::string("SDL video does not start: ") + SDL_GetError();
  return false;
}

// A window larger than the screen's usable area would open with its title bar out of reach:
// it is made to fit, keeping what the screen allows.
void fitToDisplay(int display, int& width, int& height) {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
  width = std::min(width, usable.w);
  height = std::min(height, usable.h);
}

}  // namespace

bool Window::showError(const std::string& title, const std::string& text) {
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
}

std::unique_ptr<Window> Window::open(DisplayMode mode, int width, int height, const std::string& title,
                                     std::string* error) {
  if (mode == DisplayMode::Headless) {
    if (error) *error = "headless mode has no window";
    return nullptr;
  }
  const GlDriverPin pin;
  if (!startVideo(mode, error)) return nullptr;
  std::unique_ptr<Window> w(new Window());
  // SDL_VIDEODRIVER=offscreen makes even a window request invisible: report it as what it is.
  const char* driver = SDL_GetCurrentVideoDriver();
  w->mode_ = driver && std::string(driver) == "offscreen" ? DisplayMode::Offscreen : mode;
  w->offscreenWidth_ = width;
  w->offscreenHeight_ = height;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, GlApi::kEmbedded ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      GlApi::kEmbedded ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | (w->mode_ == DisplayMode::Window ? SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI : 0);
  // Offscreen, frames are drawn into the frame target and read from there; the window's own
  // surface is never drawn into, so it is kept small instead of holding a frame's worth.
  const bool offscreen = w->mode_ == DisplayMode::Offscreen;
  if (!offscreen) fitToDisplay(0, width, height);
  w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                offscreen ? kOffscreenSurface : width, offscreen ? kOffscreenSurface : height, flags);
  if (!w->window_) {
    if (error) *error = std::string("the window cannot be created: ") + SDL_GetError();
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    if (error) *error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  pin.keepNewLibraries();
#ifndef __EMSCRIPTEN__
  if (epoxy_gl_version() < 33) {
    if (error) *error = "the OpenGL context is older than 3.3 (" + std::to_string(epoxy_gl_version()) + ")";
    return nullptr;
  }
#endif
  w->gl_ = std::make_unique<GlContext>();
  if (w->mode_ == DisplayMode::Window) X11WindowWatch::watch(w->window_);
  return w;
}

bool Window::displayAvailable() {
#ifdef __EMSCRIPTEN__
  return true;
#else
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
#endif
}

Window::~Window() {
  gl_.reset();
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  X11WindowWatch::settle();  // destroying a lost window reports its errors here, to the watch
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  X11WindowWatch::stop();
}

bool Window::lost() const { return mode_ == DisplayMode::Window && X11WindowWatch::windowLost(); }

int Window::width() const {
  // The real surface is only kOffscreenSurface wide, so the size asked for in open() is reported.
  if (mode_ == DisplayMode::Offscreen) return offscreenWidth_;
  int w = 0, h = 0;
  // Pixels, not points: on a display with scale 2, a window 800 points wide gives 1600.
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int Window::height() const {
  if (mode_ == DisplayMode::Offscreen) return offscreenHeight_;
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

void Window::setFullscreen(bool on) {
  if (mode_ != DisplayMode::Window || on == fullscreen_) return;
  // The flag follows only a successful switch, so a refused one can be tried again.
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
}

Window::Size Window::pointSize() const {
  Size size{offscreenWidth_, offscreenHeight_};
  if (mode_ == DisplayMode::Window) SDL_GetWindowSize(window_, &size.x, &size.y);
  return size;
}

#ifdef __EMSCRIPTEN__
// The page's window decides the size, the browser paces the frames, and the page's icons come
// from its manifest.
void Window::setSize(int, int) {}
void Window::setVsync(bool) {}
void Window::setIcon(int, int, const std::vector<uint8_t>&) {}

void Window::followPage() {
  if (mode_ != DisplayMode::Window) return;
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, kMaxPixelRatio);
  const int w = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
  const int h = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
  int current = 0, currentHeight = 0;
  emscripten_get_canvas_element_size(kCanvas, &current, &currentHeight);
  if (current != w || currentHeight != h) emscripten_set_canvas_element_size(kCanvas, w, h);
}
#else
void Window::setSize(int width, int height) {
  if (mode_ != DisplayMode::Window) return;
  const int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
  fitToDisplay(display, width, height);
  SDL_SetWindowSize(window_, width, height);
  SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display), SDL_WINDOWPOS_CENTERED_DISPLAY(display));
}

void Window::setIcon(int width, int height, const std::vector<uint8_t>& rgba) {
  if (rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) return;
  // SDL copies the pixels into the window's property, so the surface only lends them.
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
                                                            width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!picture) return;
  SDL_SetWindowIcon(window_, picture);
  SDL_FreeSurface(picture);
}

void Window::setVsync(bool on) { SDL_GL_SetSwapInterval(on ? 1 : 0); }

void Window::followPage() {}
#endif

void Window::swap() {
  if (mode_ == DisplayMode::Window && !lost()) SDL_GL_SwapWindow(window_);
}

unsigned int Window::id() const { return SDL_GetWindowID(window_); }

}  // namespace ws
