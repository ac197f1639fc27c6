/*
 * Drains SDL's input events and appends them to the caller's list as InputEvents, and applies the
 * cursor state. poll does the reading: key codes go through keyFromScancode, and mouse and finger
 * positions through helpers that scale them to drawable pixels and flip y. Both poll and
 * applyCursor do nothing unless SDL's video is running.
 */
#include "platform/input/SdlInputSource.h"

#include <SDL2/SDL.h>

namespace ws {

namespace {

// Window coordinates (top left, points) to drawable pixels from the bottom left.
Vec2 toScreen(Uint32 windowId, float x, float y) {
  SDL_Window* w = SDL_GetWindowFromID(windowId);
  // An event may carry an id that matches no window; the current GL window then stands in. Without
  // either, the point comes back unscaled and unflipped.
  if (!w) w = SDL_GL_GetCurrentWindow();
  if (!w) return {x, y};
  int ww = 0, wh = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(w, &ww, &wh);
  SDL_GL_GetDrawableSize(w, &dw, &dh);
  // On a high-density display the drawable is larger than the window. With a window of 800 x 600
  // and a drawable of 1600 x 1200, the point (100, 50) becomes (200, 1100). A size of zero falls
  // back to a scale of 1.
  float sx = ww > 0 && dw > 0 ? static_cast<float>(dw) / ww : 1.0f;
  float sy = wh > 0 && dh > 0 ? static_cast<float>(dh) / wh : 1.0f;
  return {x * sx, static_cast<float>(dh > 0 ? dh : wh) - y * sy};
}

Vec2 fingerToScreen(const SDL_TouchFingerEvent& f) {
  SDL_Window* w = SDL_GetWindowFromID(f.windowID);
  if (!w) w = SDL_GL_GetCurrentWindow();
  int dw = 0, dh = 0;
  if (w) SDL_GL_GetDrawableSize(w, &dw, &dh);
  // SDL gives finger positions as fractions of the window, so they are multiplied by the drawable
  // size: (0.25, 0.25) on 1600 x 1200 is (400, 900). With no window the result is (0, 0).
  return {f.x * static_cast<float>(dw), (1 - f.y) * static_cast<float>(dh)};
}

// SDL numbers the middle button 2 and the right one 3, while here right is 1 and middle is 2. Side
// buttons become 3 and up, which InputSystem ignores.
int mouseButton(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return b - 1;
  }
}

}  // namespace

bool SdlInputSource::available() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

// Letters, 1 to 9 and F1 to F12 run consecutively in both enums, so an offset is enough. SDL
// places 0 after 9 while Key has it before 1, so it gets its own case.
Key SdlInputSource::keyFromScancode(int sc) {
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return static_cast<Key>(static_cast<int>(Key::A) + sc - SDL_SCANCODE_A);
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
    return static_cast<Key>(static_cast<int>(Key::Alpha1) + sc - SDL_SCANCODE_1);
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + sc - SDL_SCANCODE_F1);
  switch (sc) {
    case SDL_SCANCODE_0: return Key::Alpha0;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_RETURN: return Key::Return;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_LCTRL: return Key::LeftControl;
    case SDL_SCANCODE_RCTRL: return Key::RightControl;
    case SDL_SCANCODE_LALT: return Key::LeftAlt;
    case SDL_SCANCODE_RALT: return Key::RightAlt;
    case SDL_SCANCODE_UP: return Key::UpArrow;
    case SDL_SCANCODE_DOWN: return Key::DownArrow;
    case SDL_SCANCODE_LEFT: return Key::LeftArrow;
    case SDL_SCANCODE_RIGHT: return Key::RightArrow;
    default: return Key::None;
  }
}

void SdlInputSource::poll(std::vector<InputEvent>& out) {
  if (!available()) return;
  // Controllers are heard from the first poll on; each one plugged in is opened as it arrives.
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  // With a GL window the render system pumps once a frame before looking for its own events
  // (F11 among the keys); pumping again here could slip a key past it.
  if (!SDL_GL_GetCurrentContext()) SDL_PumpEvents();
  SDL_Event events[64];
  int n;
  // Takes up to 64 events at a time until none are left; an error returns a negative count and
  // also ends the loop. Events in this range without a case below, such as text input, are removed
  // from the queue and dropped.
  while ((n = SDL_PeepEvents(events, 64, SDL_GETEVENT, SDL_KEYDOWN, SDL_MULTIGESTURE)) > 0)
    for (int i = 0; i < n; ++i) {
      const SDL_Event& e = events[i];
      switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
          // A repeat is no new press, and one arriving in the same frame as the press would be
          // refused by InputSystem and hold up everything behind it.
          if (e.key.repeat) break;
          Key k = keyFromScancode(e.key.keysym.scancode);
          if (k != Key::None) out.push_back(e.type == SDL_KEYDOWN ? InputEvent::keyDown(k) : InputEvent::keyUp(k));
          break;
        }
        case SDL_MOUSEMOTION:
          // Touches arrive on their own; SDL's mouse copies of them would count twice.
          if (e.motion.which != SDL_TOUCH_MOUSEID)
            out.push_back(InputEvent::pointerMove(toScreen(e.motion.windowID, static_cast<float>(e.motion.x),
                                                           static_cast<float>(e.motion.y))));
          break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
          if (e.button.which == SDL_TOUCH_MOUSEID) break;
          Vec2 p = toScreen(e.button.windowID, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
          int b = mouseButton(e.button.button);
          // The move goes first because it is taken even when the button event has to wait for the
          // next frame.
          out.push_back(InputEvent::pointerMove(p));
          out.push_back(e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::pointerDown(p, b) : InputEvent::pointerUp(p, b));
          break;
        }
        case SDL_MOUSEWHEEL:
          if (e.wheel.which != SDL_TOUCH_MOUSEID)
            out.push_back(InputEvent::scrolled({e.wheel.preciseX, e.wheel.preciseY}));
          break;
        case SDL_CONTROLLERDEVICEADDED:
          // SDL reports a controller's sticks and buttons only once it is opened. Here which is a
          // device index, but on removal it is an instance id, so the handle can be looked up
          // again and need not be stored.
          SDL_GameControllerOpen(e.cdevice.which);
          break;
        case SDL_CONTROLLERDEVICEREMOVED:
          if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.cdevice.which)) SDL_GameControllerClose(pad);
          break;
        // Dividing by 32767 makes a full trigger or a stick pushed fully positive exactly 1; the
        // opposite end of a stick falls a hair below -1.
        case SDL_CONTROLLERAXISMOTION:
          // Sticks from -32768 to 32767, triggers from 0 to 32767.
          out.push_back(InputEvent::gamepadAxis(e.caxis.axis, static_cast<float>(e.caxis.value) / 32767.0f));
          break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
          out.push_back(InputEvent::gamepadButton(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN));
          break;
        case SDL_FINGERDOWN:
          out.push_back(InputEvent::touchDown(static_cast<int>(e.tfinger.fingerId), fingerToScreen(e.tfinger)));
          break;
        case SDL_FINGERMOTION:
          out.push_back(InputEvent::touchMove(static_cast<int>(e.tfinger.fingerId), fingerToScreen(e.tfinger)));
          break;
        case SDL_FINGERUP:
          out.push_back(InputEvent::touchUp(static_cast<int>(e.tfinger.fingerId), fingerToScreen(e.tfinger)));
          break;
        default:
          break;
      }
    }
}

// Any lock mode other than None confines the mouse in the same way. Without a GL window only the
// visibility changes.
void SdlInputSource::applyCursor(bool shown, CursorLockMode lock) {
  if (!available()) return;
  SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
  // On a desktop the mouse is the finger: a lock keeps it inside the window, it never takes
  // it away (no relative mode).
  if (SDL_Window* w = SDL_GL_GetCurrentWindow()) SDL_SetWindowGrab(w, lock != CursorLockMode::None ? SDL_TRUE : SDL_FALSE);
}

}  // namespace ws
