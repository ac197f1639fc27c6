/*
 * Turns marked-up text into styled runs in a single pass over its characters. Ordinary characters
 * gather in a pending buffer; when a tag is recognised, the buffer is first closed into a run in
 * the style that held until then, and only after that does the style change. Bold is kept as a
 * depth count and colour as a stack, both laid over the base style given by the caller. A parser
 * serves one text, since its runs are moved out at the end.
 */
#include "platform/ui/RichText.h"

#include <cctype>
#include <string>

namespace ws {

namespace {

struct NamedColor {
  const char* name;
  uint32_t rgba;
};

// Names must be in lower case, because parseColor lowers its input before comparing. Values are
// red, green, blue, alpha from the top byte down.
constexpr NamedColor kNamedColors[] = {
    {"aqua", 0x00ffffff},      {"black", 0x000000ff}, {"blue", 0x0000ffff},   {"brown", 0xa52a2aff},
    {"cyan", 0x00ffffff},      {"darkblue", 0x0000a0ff}, {"fuchsia", 0xff00ffff}, {"green", 0x008000ff},
    {"grey", 0x808080ff},      {"gray", 0x808080ff},  {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},
    {"magenta", 0xff00ffff},   {"maroon", 0x800000ff}, {"navy", 0x000080ff},   {"olive", 0x808000ff},
    {"orange", 0xffa500ff},    {"purple", 0x800080ff}, {"red", 0xff0000ff},    {"silver", 0xc0c0c0ff},
    {"teal", 0x008080ff},      {"white", 0xffffffff}, {"yellow", 0xffff00ff},
};

Vec4 fromRgba(uint32_t v) {
  return Vec4((v >> 24) & 0xff, (v >> 16) & 0xff, (v >> 8) & 0xff, v & 0xff) / 255.0f;
}

std::string lower(std::string_view s) {
  std::string out(s);
  // The cast matters for bytes above 127: std::tolower is undefined for negative values other than
  // EOF.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

class Parser {
 public:
  Parser(Vec4 color, bool bold) : baseColor_(color), baseBold_(bold) {}

  std::vector<TextRun> run(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
      if (text[i] == '<') {
        size_t close = text.find('>', i + 1);
        // A rejected tag costs only its '<', which becomes plain text. In "a < <b>x" the first '<'
        // pairs with the only '>' and fails, then the second one is still read as bold.
        if (close != std::string_view::npos && applyTag(text.substr(i + 1, close - i - 1))) {
          i = close + 1;
          continue;
        }
      }
      pending_ += text[i++];
    }
    flush();
    return std::move(runs_);
  }

 private:
  // True when `tag` (between the angle brackets) is markup, which is then applied.
  bool applyTag(std::string_view tag) {
    std::string t = lower(tag);
    if (t == "b") return change([&] { ++bold_; });
    if (t == "/b") return bold_ > 0 && change([&] { --bold_; });
    if (t == "/color") return !colors_.empty() && change([&] { colors_.pop_back(); });
    if (t.rfind("color=", 0) == 0) {
      // Cut from the tag as written; lowering keeps the length, so the six characters of "color="
      // match here too.
      std::string_view value = tag.substr(6);
      if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
      auto color = RichText::parseColor(value);
      if (!color) return false;
      return change([&] { colors_.push_back(*color); });
    }
    return false;
  }

  template <class Fn>
  bool change(Fn&& fn) {
    flush();
    fn();
    return true;
  }

  void flush() {
    if (pending_.empty()) return;
    TextRun run{std::move(pending_), colors_.empty() ? baseColor_ : colors_.back(), baseBold_ || bold_ > 0};
    // A moved-from string has unspecified content, so it is emptied explicitly before more text is
    // gathered.
    pending_.clear();
    if (!runs_.empty() && runs_.back().color == run.color && runs_.back().bold == run.bold)
      runs_.back().text += run.text;
    else
      runs_.push_back(std::move(run));
  }

  Vec4 baseColor_;
  bool baseBold_;
  std::vector<Vec4> colors_;
  int bold_ = 0;
  std::string pending_;
  std::vector<TextRun> runs_;
};

}  // namespace

std::optional<Vec4> RichText::parseColor(std::string_view value) {
  if (!value.empty() && value[0] == '#') {
    std::string_view hex = value.substr(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    uint32_t v = 0;
    for (char c : hex) {
      int d = hexDigit(c);
      if (d < 0) return std::nullopt;
      v = (v << 4) | static_cast<uint32_t>(d);
    }
    // Six digits carry no alpha, so full opacity is appended: "#ff8000" becomes 0xff8000ff.
    if (hex.size() == 6) v = (v << 8) | 0xff;
    return fromRgba(v);
  }
  std::string name = lower(value);
  for (const NamedColor& c : kNamedColors)
    if (name == c.name) return fromRgba(c.rgba);
  return std::nullopt;
}

std::vector<TextRun> RichText::parse(std::string_view text, Vec4 baseColor, bool baseBold) {
  return Parser(baseColor, baseBold).run(text);
}

std::vector<TextRun> RichText::plain(std::string_view text, Vec4 baseColor, bool baseBold) {
  if (text.empty()) return {};
  return {TextRun{std::string(text), baseColor, baseBold}};
}

}  // namespace ws
