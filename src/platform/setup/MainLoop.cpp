#include "platform/setup/MainLoop.h"

#ifdef __EMSCRIPTEN__
#include <SDL2/SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <exception>

#include "platform/core/FileSync.h"
#include "platform/core/Log.h"
#endif

namespace ws {

#ifndef __EMSCRIPTEN__

int MainLoop::run(Frame frame, Finish finish) {
  while (frame()) {
  }
  return finish();
}

bool MainLoop::pacedByPage() { return false; }

#else

namespace {

struct PageLoop {
  MainLoop::Frame frame;
  MainLoop::Finish finish;
  bool over = false;
};

void end(PageLoop& loop) {
  loop.over = true;
  emscripten_cancel_main_loop();
  loop.finish();
  FileSync::flush();
}

void runFrame(void* data) {
  auto& loop = *static_cast<PageLoop*>(data);
  if (loop.over) return;
  try {
    if (!loop.frame()) end(loop);
  } catch (const std::exception& e) {
    logError("the game stopped: {}", e.what());
    end(loop);
  }
}

// A hidden page may be closed without another word, and the browser stops drawing it: the game
// hears of the pause at once, in a frame of its own, and the files reach the browser's storage.
EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void* data) {
  auto& loop = *static_cast<PageLoop*>(data);
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event->hidden ? SDL_WINDOWEVENT_HIDDEN : SDL_WINDOWEVENT_SHOWN;
  if (SDL_Window* window = SDL_GL_GetCurrentWindow()) e.window.windowID = SDL_GetWindowID(window);
  SDL_PushEvent(&e);
  if (event->hidden) {
    runFrame(&loop);
    FileSync::flush();
  }
  return EM_FALSE;
}

}  // namespace

int MainLoop::run(Frame frame, Finish finish) {
  auto* loop = new PageLoop{std::move(frame), std::move(finish)};  // lives as long as the page
  emscripten_set_visibilitychange_callback(loop, EM_FALSE, visibilityChanged);
  emscripten_set_main_loop_arg(runFrame, loop, 0, EM_TRUE);
  return 0;  // not reached: the page runs the frames
}

bool MainLoop::pacedByPage() { return true; }

#endif

}  // namespace ws
