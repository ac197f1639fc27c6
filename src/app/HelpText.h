#pragma once
// The end of `wildscope --help`: every command with every option it takes, so the one help
// text names all of them (the README's tables are checked against it).
#include <string>

namespace CLI {
class App;
}

namespace ws {

class HelpText {
 public:
  static std::string CommandSummary(const CLI::App& cli);
};

}  // namespace ws
