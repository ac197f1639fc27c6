#pragma once
// A look at a TrueType file's tables before the font parser reads it: the parser trusts every
// offset it finds, so a truncated or damaged file must be turned away first.
#include <string>
#include <string_view>

namespace ws {

class FontTables {
 public:
  // Empty when every table the parser reads lies inside the file and holds what it reads;
  // otherwise what is wrong ("table glyf ends past the end of the file").
  static std::string problem(std::string_view bytes);
};

}  // namespace ws
