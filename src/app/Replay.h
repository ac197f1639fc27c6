#pragma once
// A recorded run of the game: how it started (seed, frame step, screen, wall clock, settings and
// profile), the input that arrived before each frame, and what it came to. Written and read as
// JSON lines by ReplayWriter and ReplayReader.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Files.h"
#include "platform/input/InputEvent.h"
#include "platform/runtime/LocalDateTime.h"

namespace ws {

struct Replay {
  static constexpr int kVersion = 1;
  // A hunt lasts minutes: no recording runs past six hours at 60 frames a second, nor holds
  // more than this many bytes (every frame of that with input in it).
  static constexpr int kMaxFrames = 6 * 3600 * 60;
  static constexpr size_t kMaxBytes = 64u << 20;

  struct Start {
    uint64_t seed = 1;
    float dt = 1.0f / 60.0f;  // real seconds of a frame without its own
    int width = 1280;
    int height = 720;
    LocalDateTime clock;
    Json settings = Json::object();  // what the settings file said
    std::string profile;             // the profile's JSON when the run began
    int level = 0;                   // level to pick in the level list (0: the one shown)
  };
  struct Frame {
    std::optional<float> dt;  // when it differs from the start's
    std::vector<InputEvent> events;
  };
  struct Outcome {
    int frames = 0;
    int level = 0;  // the last level finished
    int score = 0;
    int kills = 0;
    int stars = 0;
    int gold = 0;   // the profile's gold at the end
    std::string profile;  // the profile's JSON at the end
    bool operator==(const Outcome&) const = default;
  };

  Start start;
  std::map<int, Frame> frames;  // by frame number, only frames with input or their own step
  std::optional<Outcome> outcome;
};

}  // namespace ws
