#pragma once
// Picture tests draw offscreen; a machine without an offscreen OpenGL 3.3 context skips them.
#include <gtest/gtest.h>

#include "platform/render/RenderSystem.h"

namespace ws::test {

// Opens `render` offscreen at `width` x `height`; false when this machine cannot.
inline bool openOffscreen(RenderSystem& render, int width, int height) {
  RenderConfig config;
  config.mode = DisplayMode::Offscreen;
  config.width = width;
  config.height = height;
  config.vsync = false;
  return render.open(config) == DisplayMode::Offscreen;
}

}  // namespace ws::test

// Skips the test (from its body or SetUp) when `render` cannot open offscreen.
#define OPEN_OFFSCREEN_OR_SKIP(render, width, height)            \
  if (!::ws::test::openOffscreen((render), (width), (height))) \
  GTEST_SKIP() << "no offscreen OpenGL 3.3 context on this machine"
