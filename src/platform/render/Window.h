#pragma once
// The SDL window and its OpenGL 3.3 core context. Offscreen mode uses SDL's offscreen video
// driver (EGL, no display needed); the window is then never shown.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/DisplayMode.h"

struct SDL_Window;

namespace ws {

class GlContext;

class Window {
 public:
  // Opens a window (DisplayMode::Window) or an offscreen surface. Returns nullptr and says
  // why in `error` when that cannot be done.
  static std::unique_ptr<Window> open(DisplayMode mode, int width, int height, const std::string& title,
                                      std::string* error);
  // Shows a message box where a desktop user sees it (the terminal may be hidden); false when
  // there is no desktop to show it on. It waits for the user to close it.
  static bool showError(const std::string& title, const std::string& text);
  // Whether a window can be shown at all: a desktop session (X or Wayland), or a browser page.
  static bool displayAvailable();
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  DisplayMode mode() const { return mode_; }
  // Size of the drawable area in pixels.
  int width() const;
  int height() const;
  // Size of the window in points (what the window manager and the settings speak of).
  struct Size {
    int x = 0, y = 0;
  };
  Size pointSize() const;
  bool fullscreen() const { return fullscreen_; }
  void setFullscreen(bool on);
  // A window (not fullscreen) takes this size in points, made smaller where the screen is, and
  // is centred on its screen.
  void setSize(int width, int height);
  void setVsync(bool on);
  // In a browser: the canvas takes the page's size at the screen's pixel ratio (capped), through
  // rotations and resizes. Nothing elsewhere.
  void followPage();
  // The picture the desktop shows for the window (RGBA8, rows from the top).
  void setIcon(int width, int height, const std::vector<uint8_t>& rgba);
  void swap();
  // The window was taken away from outside the game (on X, destroyed by another client).
  bool lost() const;
  SDL_Window* sdlWindow() const { return window_; }
  unsigned int id() const;

 private:
  Window() = default;
  DisplayMode mode_ = DisplayMode::Offscreen;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::unique_ptr<GlContext> gl_;
  bool fullscreen_ = false;
  int offscreenWidth_ = 0, offscreenHeight_ = 0;
};

}  // namespace ws
