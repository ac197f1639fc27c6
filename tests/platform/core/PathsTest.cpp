// Where the player's files go, from the XDG variables and HOME as a desktop sets them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/core/NoHomeError.h"
#include "platform/core/Paths.h"

namespace ws {
namespace {

// A case may name only these: one outside the list would be set and not put back.
const char* const kVariables[] = {"HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CONFIG_HOME"};

// Sets the variables a case names (a null value unsets one) and puts them all back afterwards.
class Environment {
 public:
  explicit Environment(const std::map<std::string, const char*>& values) {
    for (const char* name : kVariables) {
      const char* was = std::getenv(name);
      // The text is copied before unsetenv, which may leave getenv's pointer dangling. nullopt
      // records a variable that was not set, which differs from an empty one.
      saved_[name] = was ? std::optional<std::string>(was) : std::nullopt;
      ::unsetenv(name);
    }
    for (const auto& [name, value] : values)
      if (value) ::setenv(name.c_str(), value, 1);
  }
  // Runs on the test's early return and after an exception too, so one case can't leak its
  // variables into the next.
  ~Environment() {
    for (const auto& [name, value] : saved_)
      if (value) ::setenv(name.c_str(), value->c_str(), 1);
      else ::unsetenv(name.c_str());
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

struct PathCase {
  const char* name;
  std::map<std::string, const char*> env;
  // Called inside the test, once the case's variables are set; a path stored here would have been
  // worked out when the cases were built.
  std::function<std::filesystem::path()> folder;
  const char* expected;  // null: there is no such folder (NoHomeError, or empty for the settings)
};
// GoogleTest finds this through argument-dependent lookup and prints the case's name in failures
// instead of its raw bytes.
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class PathsTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathsTest, FollowTheXdgRulesWithoutTheCurrentFolder) {
  const PathCase& c = GetParam();
  Environment env(c.env);
  // Two outcomes pass here: an empty path, or a NoHomeError whose text names HOME and the
  // --data-dir option. The return keeps a null expected from reaching the path constructor below.
  if (!c.expected) {
    try {
      const std::filesystem::path got = c.folder();
      EXPECT_TRUE(got.empty()) << got;
    } catch (const NoHomeError& e) {
      EXPECT_NE(std::string(e.what()).find("HOME is not set"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("--data-dir"), std::string::npos) << e.what();
    }
    return;
  }
  EXPECT_EQ(c.folder(), std::filesystem::path(c.expected));
}

const auto data = [] { return Paths::dataDir(); };
const auto state = [] { return Paths::stateDir(); };
const auto settings = [] { return Paths::settingsFile(); };

// In RelativeDataXdgIsIgnored, XDG_DATA_HOME is "data", which is not absolute, so the result comes
// from HOME: /home/p plus .local/share/wildscope. The last argument makes each case's name part of
// its test's name, so names must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Folders, PathsTest,
    ::testing::Values(
        PathCase{"DataFromXdg", {{"HOME", "/home/p"}, {"XDG_DATA_HOME", "/x/data"}}, data, "/x/data/wildscope"},
        PathCase{"DataUnderHome", {{"HOME", "/home/p"}}, data, "/home/p/.local/share/wildscope"},
        PathCase{"RelativeDataXdgIsIgnored", {{"HOME", "/home/p"}, {"XDG_DATA_HOME", "data"}}, data,
                 "/home/p/.local/share/wildscope"},
        PathCase{"NoDataWithoutHome", {{"XDG_DATA_HOME", "data"}}, data, nullptr},
        PathCase{"NoDataWithARelativeHome", {{"HOME", "home"}}, data, nullptr},
        PathCase{"DataGivenNeedsNoHome", {}, [] { return Paths::dataDir("/given"); }, "/given"},
        PathCase{"StateFromXdg", {{"HOME", "/home/p"}, {"XDG_STATE_HOME", "/x/state"}}, state, "/x/state/wildscope"},
        PathCase{"StateUnderHome", {{"HOME", "/home/p"}, {"XDG_STATE_HOME", "state"}}, state,
                 "/home/p/.local/state/wildscope"},
        PathCase{"StateIsTheDataFolderGiven", {{"HOME", "/home/p"}}, [] { return Paths::stateDir("/given"); },
                 "/given"},
        PathCase{"NoStateWithoutHome", {}, state, nullptr},
        PathCase{"SettingsFromXdg", {{"HOME", "/home/p"}, {"XDG_CONFIG_HOME", "/x/config"}}, settings,
                 "/x/config/wildscope/settings.json"},
        PathCase{"RelativeConfigXdgIsIgnored", {{"HOME", "/home/p"}, {"XDG_CONFIG_HOME", "config"}}, settings,
                 "/home/p/.config/wildscope/settings.json"},
        PathCase{"NoSettingsWithoutHome", {{"XDG_CONFIG_HOME", "config"}}, settings, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ws
