#pragma once
// Command line of the game: play (default), sim, profile show|reset, shot.
namespace ws {

class App {
 public:
  int run(int argc, char** argv);
};

}  // namespace ws
