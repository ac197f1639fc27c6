#pragma once
// The bash completion of `wildscope`, written from the same command table as `--help`: the
// commands, and each command's options (a value option completes file names).
#include <string>

namespace CLI {
class App;
}

namespace ws {

class BashCompletion {
 public:
  static std::string Script(const CLI::App& cli);
};

}  // namespace ws
