#pragma once
// The wildscope executable: play (default), sim, profile show|reset, shot.
#include <cstdint>
#include <string>

namespace ws {

class Engine;
struct GameOptions;

class App {
 public:
  int run(int argc, char** argv);

 private:
  struct Common {
    std::string dataDir;
    std::string logLevel = "info";
    uint64_t seed = 1;
    bool headless = false;
    bool offscreen = false;
    float fixedDt = 0;
  };
  int play(long frames, bool autoplay);
  int sim(int hunts);
  int profile(const std::string& action);
  int shot(int level, const std::string& out);
  GameOptions options(bool deterministic) const;
  std::string dataDir() const;

  Common common_;
};

}  // namespace ws
