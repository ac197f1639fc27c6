#pragma once
// Where frames go: a desktop window, an invisible offscreen surface, or nowhere at all.
#include <string>

namespace ws {

enum class DisplayMode { Window, Offscreen, Headless };

inline const char* displayModeName(DisplayMode m) {
  switch (m) {
    case DisplayMode::Window: return "window";
    case DisplayMode::Offscreen: return "offscreen";
    case DisplayMode::Headless: return "headless";
  }
  return "?";
}

}  // namespace ws
