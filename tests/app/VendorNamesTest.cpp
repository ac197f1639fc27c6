// The game speaks of the outside services by what they do (the social service, the attribution
// service), never by a product's name: not in its code, its log texts, its content or its README.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cctype>
#include <sstream>

#include "SourceTree.h"

namespace ws {
namespace {

namespace fs = std::filesystem;

// Whole words, in any case: a product or an engine a player or engineer would recognise.
const char* const kProductNames[] = {"Facebook", "AppsFlyer", "Unity", "AdMob", "Firebase", "IronSource", "AppLovin"};

bool scanned(const fs::path& file) {
  const std::string ext = file.extension().string();
  return ext == ".cpp" || ext == ".h" || ext == ".json" || ext == ".md" || ext == ".py" || ext == ".sh";
}

std::string lowered(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Whether `name` (lower case) stands in `line` (lower case) as a whole word.
bool namesWord(const std::string& line, const std::string& name) {
  for (size_t at = line.find(name); at != std::string::npos; at = line.find(name, at + 1)) {
    const bool before = at > 0 && isWordChar(line[at - 1]);
    const bool after = at + name.size() < line.size() && isWordChar(line[at + name.size()]);
    if (!before && !after) return true;
  }
  return false;
}

// Whether `name`, capitalised as it is, ends a part of a camel-case name in `line`
// (onHideUnity, FacebookInit).
bool namesIdentifierPart(const std::string& line, const std::string& name) {
  for (size_t at = line.find(name); at != std::string::npos; at = line.find(name, at + 1)) {
    const size_t end = at + name.size();
    if (end >= line.size() || !std::islower(static_cast<unsigned char>(line[end]))) return true;
  }
  return false;
}

std::vector<std::string> namingLines(const fs::path& file) {
  std::vector<std::string> found;
  std::ifstream in(file);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    const std::string low = lowered(line);
    for (const char* name : kProductNames)
      if (namesWord(low, lowered(name)) || namesIdentifierPart(line, name)) found.push_back(file.string() + ":" + std::to_string(number) + ": " + name);
  }
  return found;
}

TEST(VendorNames, NoProductIsNamedInCodeContentOrReadme) {
  const fs::path root = test::sourceTree();
  std::vector<std::string> found;
  for (const char* dir : {"src", "assets", "tools"}) {
    ASSERT_TRUE(fs::is_directory(root / dir)) << (root / dir);
    for (const auto& entry : fs::recursive_directory_iterator(root / dir))
      if (entry.is_regular_file() && scanned(entry.path())) {
        auto lines = namingLines(entry.path());
        found.insert(found.end(), lines.begin(), lines.end());
      }
  }
  auto readme = namingLines(root / "README.md");
  found.insert(found.end(), readme.begin(), readme.end());
  std::ostringstream all;
  for (const auto& f : found) all << f << "\n";
  EXPECT_TRUE(found.empty()) << "a product is named; say what the service does instead:\n" << all.str();
}

}  // namespace
}  // namespace ws
