/*
 * Logs the seconds from launch to each phase of the start, finding the later phases by looking at
 * the start scene after a frame.
 */
#include "app/StartupTimeline.h"

#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "ui/home/StartScene.h"

namespace ws {

double StartupTimeline::mark(std::string_view phase) const {
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - launched_).count();
  Log::logger()->debug("start-up: {} at {:.3f} s", phase, seconds);
  return seconds;
}

void StartupTimeline::afterFrame(Engine& engine) {
  // The prompt is the last phase, so from then on the scene search below is spared.
  if (promptShown_) return;
  if (!firstFrame_) {
    firstFrame_ = true;
    mark("first frame drawn");
  }
  const StartScene* start = engine.findObjectOfType<StartScene>();
  if (!start) return;
  // `async` may still be null, so it is tested before its progress.
  if (!homeReady_ && start->async && start->async->progress() >= 0.9f) {
    homeReady_ = true;
    mark("home scene loaded behind the start screen");
  }
  if (start->progressValue >= 1) {
    promptShown_ = true;
    mark("start prompt shown");
  }
}

}  // namespace ws
