// The game speaks of the outside services by what they do (the social service, the attribution
// service), never by a product's name: not in its code, its log texts, its content or its README.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "SourceTree.h"

namespace ws {
namespace {

namespace fs = std::filesystem;

// Whole words, in any case: a product or an engine a player or engineer would recognise. They are
// kept in ROT13 so that this file does not name them either.
const char* const kProductNamesRot13[] = {"Snprobbx", "NccfSylre", "Havgl", "NqZbo", "Sveronfr", "VebaFbhepr", "NccYbiva"};

std::string rot13(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>('a' + (c - 'a' + 13) % 26);
    else if (c >= 'A' && c <= 'Z') c = static_cast<char>('A' + (c - 'A' + 13) % 26);
  }
  return text;
}

std::vector<std::string> productNames() {
  std::vector<std::string> names;
  for (const char* encoded : kProductNamesRot13) names.push_back(rot13(encoded));
  return names;
}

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
// (a callback named after an engine, an initialiser named after a service).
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
  static const std::vector<std::string> names = productNames();
  for (std::string line; std::getline(in, line);) {
    ++number;
    const std::string low = lowered(line);
    for (const std::string& name : names)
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
