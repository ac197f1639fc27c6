#pragma once
// On an X display, a window can be taken away from outside the game (a client destroying it
// through the protocol rather than asking it to close). Xlib's default answer to the errors that
// follow is to end the process on the spot, with nothing saved. While a window is watched, those
// errors are logged and answered by asking the game to quit the ordinary way, which writes the
// profile and exits cleanly. Elsewhere (other video drivers, no X library loaded) this does nothing.
struct SDL_Window;

namespace ws {

class X11WindowWatch {
 public:
  // Starts watching `window` when it lives on an X display.
  static void watch(SDL_Window* window);
  // Waits for the X server's answers to what was sent so far, so that the errors of destroying a
  // lost window reach the watch (SDL gives Xlib its default handler back when video shuts down,
  // and that handler ends the process).
  static void settle();
  // Stops watching and gives Xlib its previous error handler back.
  static void stop();
  // Whether an X error named the watched window since the watch began: it is gone.
  static bool windowLost();
};

}  // namespace ws
