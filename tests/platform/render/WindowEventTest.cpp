#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "OffscreenOrSkip.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "EngineWith.h"

namespace ws {
namespace {

struct PauseRecorder : Component {
  std::vector<bool> calls;
  void onApplicationPause(bool paused) override { calls.push_back(paused); }
};

// The window's events reach the engine: losing focus or being minimised pauses the app, coming
// back resumes it, closing asks the app to quit. Sent through SDL's own queue of an offscreen
// window, the same way the desktop delivers them.
class WindowEventTest : public ::testing::Test {
 protected:
  EngineWith<RenderSystem> engine;
  RenderSystem& rs = engine.system<RenderSystem>();
  PauseRecorder* recorder = nullptr;

  void SetUp() override {
    OPEN_OFFSCREEN_OR_SKIP(rs, 64, 48);
    recorder = engine.createObject("App")->addComponent<PauseRecorder>();
  }
  void send(Uint8 windowEvent) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = windowEvent;
    e.window.windowID = rs.window()->id();
    SDL_PushEvent(&e);
  }
};

TEST_F(WindowEventTest, FocusAndMinimisePauseAndResumeOnce) {
  send(SDL_WINDOWEVENT_FOCUS_LOST);
  engine.step(1.0f / 60);
  send(SDL_WINDOWEVENT_MINIMIZED);  // still paused: no second call
  engine.step(1.0f / 60);
  send(SDL_WINDOWEVENT_FOCUS_GAINED);  // focused but minimised: still paused
  engine.step(1.0f / 60);
  send(SDL_WINDOWEVENT_RESTORED);
  engine.step(1.0f / 60);
  EXPECT_EQ(recorder->calls, (std::vector<bool>{true, false}));
  EXPECT_FALSE(engine.quitRequested());
}

TEST_F(WindowEventTest, ClosingTheWindowQuits) {
  send(SDL_WINDOWEVENT_CLOSE);
  engine.step(1.0f / 60);
  EXPECT_TRUE(engine.quitRequested());
}

TEST_F(WindowEventTest, UnreadEventsDoNotPileUp) {
  for (int i = 0; i < 100; ++i) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_PushEvent(&e);
  }
  engine.step(1.0f / 60);
  EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 0);
}

// A window that closes hides itself, and SDL's queue outlives it while anything else holds it
// (the game's controller support does); the next game's window, with the same number, must not
// take that for its own and start paused.
TEST(WindowEventsOfAClosedWindow, DoNotPauseTheNextGame) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  {
    EngineWith<RenderSystem> first;
    OPEN_OFFSCREEN_OR_SKIP(first.system<RenderSystem>(), 64, 48);
    first.step(1.0f / 60);
  }
  EngineWith<RenderSystem> next;
  OPEN_OFFSCREEN_OR_SKIP(next.system<RenderSystem>(), 64, 48);
  auto* recorder = next.createObject("App")->addComponent<PauseRecorder>();
  for (int i = 0; i < 3; ++i) next.step(1.0f / 60);
  EXPECT_TRUE(recorder->calls.empty());
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
}  // namespace ws
