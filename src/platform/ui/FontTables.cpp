#include "platform/ui/FontTables.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace ws {

namespace {

struct Table {
  uint32_t offset = 0;
  uint32_t length = 0;
};

uint32_t u16(std::string_view b, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(b[at]) << 8 | static_cast<unsigned char>(b[at + 1]));
}
uint32_t u32(std::string_view b, size_t at) { return u16(b, at) << 16 | u16(b, at + 2); }

bool fits(std::string_view b, uint64_t at, uint64_t size) { return at <= b.size() && size <= b.size() - at; }

// The table directory's record for `tag`, if the face at `face` has one.
std::optional<Table> find(std::string_view b, size_t face, const char* tag) {
  const uint32_t count = u16(b, face + 4);
  for (uint32_t i = 0; i < count; ++i) {
    const size_t record = face + 12 + 16 * static_cast<size_t>(i);
    if (b.substr(record, 4) == tag) return Table{u32(b, record + 8), u32(b, record + 12)};
  }
  return std::nullopt;
}

// The cmap's subtables and the arrays of the format-4 ones the parser walks.
std::string cmapProblem(std::string_view b, const Table& cmap) {
  if (cmap.length < 4) return "table cmap is too short";
  const uint32_t count = u16(b, cmap.offset + 2);
  if (!fits(b, cmap.offset + 4, 8ull * count)) return "table cmap lists more subtables than it holds";
  for (uint32_t i = 0; i < count; ++i) {
    const uint64_t at = cmap.offset + static_cast<uint64_t>(u32(b, cmap.offset + 4 + 8 * i + 4));
    if (!fits(b, at, 4)) return "a cmap subtable lies past the end of the file";
    const uint32_t format = u16(b, at);
    uint64_t length = format >= 8 && format != 14 ? (fits(b, at, 8) ? u32(b, at + 4) : UINT64_MAX) : u16(b, at + 2);
    if (format == 14) length = fits(b, at, 6) ? u32(b, at + 2) : UINT64_MAX;
    if (!fits(b, at, length)) return "a cmap subtable ends past the end of the file";
    if (format == 4 && (length < 14 || 16 + 8ull * (u16(b, at + 6) / 2) > length))
      return "a cmap subtable of format 4 is shorter than its segments";
    // The parser stops the game on a format it does not know in the subtable it picks.
    const uint32_t platform = u16(b, cmap.offset + 4 + 8 * i), encoding = u16(b, cmap.offset + 4 + 8 * i + 2);
    const bool picked = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
    if (picked && format != 0 && format != 4 && format != 6 && format != 12 && format != 13)
      return "its character map is of format " + std::to_string(format) + ", which the game cannot read";
  }
  return "";
}

// A composite glyph's parts: each placed by offsets (the parser stops the game on point
// matching), each another glyph of the font, read within the glyph's own bytes, nested a few deep
// at most (a glyph made of itself would never end).
class Composites {
 public:
  Composites(std::string_view b, std::vector<uint64_t> places, uint64_t glyf) : b_(b), places_(std::move(places)), glyf_(glyf) {}
  std::string problem() {
    depth_.assign(places_.size() - 1, -1);
    for (size_t g = 0; g + 1 < places_.size(); ++g)
      if (std::string said = visit(g, 0); !said.empty()) return said;
    return "";
  }

 private:
  std::string visit(size_t g, int level) {
    if (level > kMostNesting) return "glyph " + std::to_string(g) + " is made of glyphs nested too deep (or of itself)";
    if (depth_[g] >= 0) return "";
    const uint64_t from = glyf_ + places_[g], to = glyf_ + places_[g + 1];
    if (to < from + 10 || static_cast<int16_t>(u16(b_, from)) >= 0) return depth_[g] = 0, "";
    for (uint64_t at = from + 10;;) {
      if (at + 4 > to) return "glyph " + std::to_string(g) + " ends inside one of its parts";
      const uint32_t flags = u16(b_, at), part = u16(b_, at + 2);
      if (!(flags & 2)) return "glyph " + std::to_string(g) + " places a part by point matching";
      if (part + 1 >= places_.size()) return "glyph " + std::to_string(g) + " is made of a glyph the font does not have";
      if (std::string said = visit(part, level + 1); !said.empty()) return said;
      at += 4 + ((flags & 1) ? 4 : 2) + ((flags & 8) ? 2 : (flags & 0x40) ? 4 : (flags & 0x80) ? 8 : 0);
      if (!(flags & 0x20)) break;
    }
    depth_[g] = level;
    return "";
  }

  static constexpr int kMostNesting = 8;
  std::string_view b_;
  std::vector<uint64_t> places_;
  uint64_t glyf_;
  std::vector<int> depth_;
};

// Each glyph's place in glyf, as loca gives it, lies inside glyf.
std::string locaProblem(std::string_view b, const Table& head, const Table& loca, const Table& glyf,
                        const Table& maxp) {
  const uint32_t glyphs = u16(b, maxp.offset + 4);
  const bool longOffsets = u16(b, head.offset + 50) != 0;
  const uint64_t entry = longOffsets ? 4 : 2;
  if ((glyphs + 1ull) * entry > loca.length) return "table loca is shorter than its glyphs";
  std::vector<uint64_t> places;
  for (uint32_t g = 0; g <= glyphs; ++g) {
    const uint64_t at = loca.offset + g * entry;
    const uint64_t place = longOffsets ? u32(b, at) : 2ull * u16(b, at);
    if (place > glyf.length) return "table loca points past the end of glyf";
    // The parser reads a glyph from its start on, whatever the next one's start says.
    if (g > 0 && place < places.back()) return "table loca is out of order";
    places.push_back(place);
  }
  return Composites(b, std::move(places), glyf.offset).problem();
}

}  // namespace

std::string FontTables::problem(std::string_view b) {
  if (b.size() < 16) return "the file is too short for a font";
  // A collection's first face is the one the game uses.
  const size_t face = b.substr(0, 4) == "ttcf" ? u32(b, 12) : 0;
  if (!fits(b, face, 12)) return "the font's first face lies past the end of the file";
  const uint32_t count = u16(b, face + 4);
  if (!fits(b, face + 12, 16ull * count)) return "the table directory ends past the end of the file";
  for (uint32_t i = 0; i < count; ++i) {
    const size_t record = face + 12 + 16 * static_cast<size_t>(i);
    if (!fits(b, u32(b, record + 8), u32(b, record + 12)))
      return "table " + std::string(b.substr(record, 4)) + " ends past the end of the file";
  }
  struct Need {
    const char* tag;
    uint32_t least;  // bytes of it the parser reads unchecked
  };
  for (const Need& need : {Need{"cmap", 4}, Need{"head", 54}, Need{"hhea", 36}, Need{"hmtx", 4}, Need{"maxp", 6},
                           Need{"loca", 2}, Need{"glyf", 0}}) {
    std::optional<Table> t = find(b, face, need.tag);
    if (!t) return std::string("the font has no ") + need.tag + " table";
    if (t->length < need.least) return std::string("table ") + need.tag + " is too short";
  }
  auto table = [&](const char* tag) { return *find(b, face, tag); };
  const uint64_t longMetrics = u16(b, table("hhea").offset + 34), glyphs = u16(b, table("maxp").offset + 4);
  if (4 * longMetrics + 2 * (glyphs > longMetrics ? glyphs - longMetrics : 0) > table("hmtx").length)
    return "table hmtx is shorter than hhea and maxp say";
  if (std::string said = cmapProblem(b, table("cmap")); !said.empty()) return said;
  return locaProblem(b, table("head"), table("loca"), table("glyf"), table("maxp"));
}

}  // namespace ws
