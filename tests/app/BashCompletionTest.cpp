// The bash completion the build installs, run in bash as a user's shell runs it: each command
// completes to the options its --help names, and to its commands.
#include <gtest/gtest.h>

#include <cstdio>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameRunner.h"

namespace ws::test {
namespace {

// The first match of `word` in each line of `text`.
std::set<std::string> wordsOf(const std::string& text, const std::regex& word) {
  std::set<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (std::smatch m; std::regex_search(line, m, word)) out.insert(m[1].str());
  return out;
}

// What bash prints running `script`.
std::string runBash(const std::filesystem::path& script) {
  std::string out;
  FILE* p = popen(("bash " + script.string()).c_str(), "r");
  if (!p) return out;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
  pclose(p);
  return out;
}

struct CompletionCase {
  std::vector<std::string> command;  // the words typed after `wildscope`
  std::set<std::string> commands;    // the commands it goes on to
};

TEST(BashCompletion, EachCommandCompletesToTheOptionsItsHelpNames) {
  if (!std::filesystem::exists(executable())) GTEST_SKIP() << "the wildscope executable is not built";
  GameRun script = runGame({"--bash-completion"});
  ASSERT_EQ(script.status, 0) << script.err;
  const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / ("wildscope-completion-" + std::to_string(::getpid()) + ".bash");
  std::ofstream(file) << script.out;
  const CompletionCase cases[] = {
      {{}, {"play", "sim", "profile", "shot"}}, {{"play"}, {}}, {{"sim"}, {}},
      {{"profile"}, {"show", "reset"}},          {{"shot"}, {}}, {{"profile", "show"}, {}},
  };
  for (const CompletionCase& c : cases) {
    std::string typed = "wildscope";
    for (const std::string& w : c.command) typed += " " + w;
    SCOPED_TRACE(typed);
    std::vector<std::string> helpArgs = c.command;
    helpArgs.push_back("--help");
    const GameRun help = runGame(helpArgs);
    // The option rows of the help ("  -h,--help   Print ...", "  --frames UINT   Stop ...").
    std::set<std::string> expected = wordsOf(help.out.substr(0, help.out.find("Commands and their options:")),
                                             std::regex("^\\s+(?:-[a-z],)?(--[a-z][a-z-]*)"));
    expected.insert(c.commands.begin(), c.commands.end());
    // Completes the empty word after the typed ones.
    const std::filesystem::path driver = std::filesystem::path(testing::TempDir()) / ("wildscope-complete-" + std::to_string(::getpid()) + ".bash");
    std::ofstream(driver) << "source " << file.string() << "\nCOMP_WORDS=(" << typed << " '')\nCOMP_CWORD="
                          << c.command.size() + 1 << "\n_wildscope\nprintf '%s\\n' \"${COMPREPLY[@]}\"\n";
    std::set<std::string> offered = wordsOf(runBash(driver), std::regex("^(\\S+)$"));
    EXPECT_EQ(offered, expected);
  }
}

}  // namespace
}  // namespace ws::test
