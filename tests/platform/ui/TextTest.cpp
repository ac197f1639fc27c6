/*
 * Checks the path a string takes to the screen: `RichText` splits it into coloured and bold runs,
 * `TextLayout` breaks and places those runs as glyphs with the metrics of a `Font`, and the `Text`
 * component does both for an element on a canvas. The `Fonts` fixture needs no renderer; its
 * settings and font library are shared by the layout tests. The tests of refused fonts change a
 * font setting first and then build a second library, which must throw a `ContentError` when the
 * font is asked for.
 */
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>

#include "UiFixture.h"
#include "platform/core/ContentError.h"
#include "platform/core/Settings.h"
#include "platform/core/Files.h"
#include "platform/ui/Font.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"

namespace ws::test {
namespace {

using ::testing::ElementsAreArray;

const Vec4 kWhite(1);
// Channels are given as 0 to 255 and scaled to 0 to 1, so an alpha of 128 (hex 80) becomes about
// 0.502.
Vec4 rgb(int r, int g, int b, int a = 255) { return Vec4(r, g, b, a) / 255.0f; }

TEST(RichText, SplitsIntoColouredRuns) {
  struct Case {
    const char* text;
    std::vector<TextRun> runs;
  };
  // Colours nest: a closing tag returns to the colour outside it, so the fourth case goes red,
  // blue, red, white. A closing tag with nothing open stays as text, and a coloured stretch with
  // no text yields no run.
  const Case cases[] = {
      {"<color=#F0E68C>0</color> / 40", {{"0", rgb(0xF0, 0xE6, 0x8C)}, {" / 40", kWhite}}},
      {"plain", {{"plain", kWhite}}},
      {"a<color=#FF000080>b", {{"a", kWhite}, {"b", rgb(255, 0, 0, 128)}}},  // left open: to the end
      {"<color=red>r<color=\"blue\">b</color>r</color>w",
       {{"r", rgb(255, 0, 0)}, {"b", rgb(0, 0, 255)}, {"r", rgb(255, 0, 0)}, {"w", kWhite}}},
      {"<color=#12>x</color>", {{"<color=#12>x</color>", kWhite}}},  // not a colour: kept as written
      {"1 < 2 </color> <b>bold</b>", {{"1 < 2 </color> ", kWhite}, {"bold", kWhite, true}}},
      {"<color=yellow></color>", {}},
      {"<COLOR=Lime>g</Color>", {{"g", rgb(0, 255, 0)}}},
  };
  for (const Case& c : cases) EXPECT_THAT(RichText::parse(c.text, kWhite), ElementsAreArray(c.runs)) << c.text;
}

TEST(RichText, PlainTextKeepsMarkup) {
  EXPECT_THAT(RichText::plain("<color=red>x", kWhite), ElementsAreArray({TextRun{"<color=red>x", kWhite}}));
}

struct Fonts : ::testing::Test {
  Settings settings;
  // Must stay below `settings`, because members are built in order of declaration and the library
  // is given that object. The setting keys are declared only afterwards, in the constructor body,
  // so they are there before a test asks for a font.
  FontLibrary fonts{settings};
  Fonts() { FontLibrary::declareSettings(settings); }
  // A box of `Vec2(0)` measures text at its natural width: zero width sets no limit, even with
  // `wrap` on.
  TextLayout lay(const std::string& text, Vec2 box, TextAnchor align = TextAnchor::UpperLeft, bool wrap = true) {
    TextLayout::Style s;
    s.regular = &fonts.regular();
    s.bold = &fonts.bold();
    s.fontSize = 40;
    s.alignment = align;
    s.wrap = wrap;
    return TextLayout::build(RichText::parse(text, kWhite), s, box);
  }
};

TEST_F(Fonts, MeasuresWithoutARenderer) {
  const Font& f = fonts.regular();
  TextLayout one = lay("Hi", Vec2(0));
  EXPECT_NEAR(one.width(), f.advance('H', 40) + f.advance('i', 40) + f.kerning('H', 'i', 40), 1e-3f);
  EXPECT_EQ(one.lineCount(), 1);
  // The descent is negative, so subtracting it adds the part below the baseline. Each further line
  // adds one `lineHeight`, not another ascent and descent.
  EXPECT_NEAR(one.height(), f.ascent(40) - f.descent(40), 1e-3f);
  TextLayout two = lay("Hi\nthere", Vec2(0));
  EXPECT_EQ(two.lineCount(), 2);
  EXPECT_NEAR(two.height(), one.height() + f.lineHeight(40), 1e-3f);
  // Bold is wider than regular.
  EXPECT_GT(lay("<b>Wildscope</b>", Vec2(0)).width(), lay("Wildscope", Vec2(0)).width());
}

TEST_F(Fonts, WrapsAtSpacesAndBetweenChineseCharacters) {
  float word = lay("hunting", Vec2(0)).width();
  // One word fits in 1.5 word widths and two do not, so three words need three lines.
  TextLayout wrapped = lay("hunting hunting hunting", Vec2(word * 1.5f, 0));
  EXPECT_EQ(wrapped.lineCount(), 3);
  EXPECT_LE(wrapped.width(), word * 1.5f);
  EXPECT_EQ(lay("hunting hunting hunting", Vec2(word * 1.5f, 0), TextAnchor::UpperLeft, false).lineCount(), 1);
  // A word longer than the line breaks inside it rather than overflowing.
  EXPECT_EQ(lay("huntinghunting", Vec2(word, 0)).lineCount(), 2);
  // Chinese breaks anywhere; characters the font lacks take a box's width.
  EXPECT_FALSE(fonts.regular().hasGlyph(U'猎'));
  float box = fonts.regular().advance(U'猎', 40);
  EXPECT_GT(box, 0);
  // Two boxes fit in a width of 2.5, so six characters make three lines. Each still yields a glyph
  // although the font lacks it.
  TextLayout chinese = lay("猎人猎人猎人", Vec2(box * 2.5f, 0));
  EXPECT_EQ(chinese.lineCount(), 3);
  EXPECT_EQ(chinese.glyphs().size(), 6u);
}

TEST_F(Fonts, AlignsLinesInTheBox) {
  Vec2 box(1000, 300);
  float w = lay("go", Vec2(0)).width();
  struct Case {
    TextAnchor anchor;
    float x;  // pen of the first glyph
  };
  // With a text width of 200, the pen starts at 0, 400 and 800 in the box 1000 wide.
  const Case cases[] = {{TextAnchor::UpperLeft, 0}, {TextAnchor::MiddleCenter, (1000 - w) / 2}, {TextAnchor::LowerRight, 1000 - w}};
  for (const Case& c : cases) EXPECT_NEAR(lay("go", box, c.anchor).glyphs().front().pen.x, c.x, 1e-3f);
  TextLayout low = lay("go", box, TextAnchor::LowerLeft);
  // Here y grows downwards from the top of the box, so the bottom is 300 and the negative descent
  // lifts the baseline above it.
  EXPECT_NEAR(low.glyphs().front().pen.y, 300 + fonts.regular().descent(40), 1e-3f) << "baseline above the bottom";
}

TEST_F(Fonts, MissingFontNamesTheFileAndTheSetting) {
  settings.set(FontLibrary::kRegularKey, "/nowhere/NoSuchFont.ttf");
  FontLibrary missing(settings);
  try {
    // The error must come from asking for the font; the constructor stands outside the `try`, so a
    // throw there would fail the test.
    missing.regular();
    FAIL() << "expected an error";
  } catch (const ContentError& e) {
    EXPECT_THAT(e.what(), ::testing::HasSubstr("/nowhere/NoSuchFont.ttf"));
    EXPECT_THAT(e.what(), ::testing::HasSubstr(FontLibrary::kRegularKey));
  }
}

// The shipped font with its first composite glyph's first part placed by point matching, which
// the font parser cannot draw (it stops the game on it).
std::string withPointMatching(std::string font) {
  // Font files are big-endian: bytes 01 02 read as 0x0102. The casts to `unsigned char` keep bytes
  // from 0x80 up from turning negative where `char` is signed.
  auto u16 = [&](size_t at) { return static_cast<uint32_t>(static_cast<unsigned char>(font[at]) << 8 | static_cast<unsigned char>(font[at + 1])); };
  auto u32 = [&](size_t at) { return u16(at) << 16 | u16(at + 2); };
  // The table directory follows a 12-byte header in records of 16 bytes, with the tag first and
  // the table's offset 8 bytes in. Record 2 starts at 44 and its offset is read at 52. A tag that
  // is not found gives 0.
  auto table = [&](const char* tag) {
    for (uint32_t i = 0; i < u16(4); ++i)
      if (font.compare(12 + 16 * i, 4, tag) == 0) return static_cast<size_t>(u32(12 + 16 * i + 8));
    return size_t{0};
  };
  const size_t glyf = table("glyf"), loca = table("loca");
  const bool longOffsets = u16(table("head") + 50) != 0;
  for (uint32_t g = 0; g < u16(table("maxp") + 4); ++g) {
    // Short `loca` entries store half the offset, so an entry of 256 means 512 bytes into `glyf`;
    // long entries store it whole.
    const size_t place = glyf + (longOffsets ? u32(loca + 4 * g) : 2 * u16(loca + 2 * g));
    // A contour count of -1, read unsigned as 0xFFFF, marks a composite glyph.
    if (u16(place) != 0xFFFF) continue;
    // The glyph header takes 10 bytes, so the first part's flags are bytes 10 and 11. Clearing bit
    // 1 makes the part's two arguments point numbers instead of x and y offsets; 0x23 becomes
    // 0x21.
    font[place + 11] = static_cast<char>(font[place + 11] & ~2);  // the first part's flags, low byte
    return font;
  }
  ADD_FAILURE() << "the shipped font has no composite glyph";
  return font;
}

// A font named in the settings that is damaged or is not a file is refused with a message naming
// it and the setting; the font parser never sees it.
TEST_F(Fonts, ADamagedFontOrOneThatIsNotAFileIsRefused) {
  // The process id keeps test processes running at the same time out of each other's folder.
  const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / ("ws-fonts-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string font = *Files::readText(settings.getString(FontLibrary::kRegularKey));
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    std::string said;
  };
  auto put = [](const std::string& text) {
    // `text` is captured by value because the returned function runs after `put` has ended. The
    // temporary stream closes at the end of the statement, so the file is complete before the
    // library reads it.
    return [text](const std::filesystem::path& f) { std::ofstream(f, std::ios::binary) << text; };
  };
  // Cutting at 40 bytes leaves the header, one whole directory record and part of the next. The
  // fifo has no writer, so opening it for reading would block; it has to be refused before that.
  const Case cases[] = {
      {"part_placed_by_point_matching", put(withPointMatching(font)), "places a part by point matching"},
      {"cut_in_its_tables", put(font.substr(0, 20000)), "ends past the end of the file"},
      {"cut_in_its_directory", put(font.substr(0, 40)), "table directory ends past the end"},
      {"too_short", put("OTTO"), "too short for a font"},
      {"not_a_font", put(std::string(4096, 'x')), "a TrueType font"},
      {"fifo", [](const std::filesystem::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }, "not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path file = dir / (std::string(c.name) + ".ttf");
    // `mkfifo` fails if the path already exists, so anything left from an earlier run goes first.
    std::filesystem::remove(file);
    c.make(file);
    settings.set(FontLibrary::kBoldKey, file.string());
    FontLibrary damaged(settings);
    try {
      damaged.bold();
      // Unlike `FAIL()`, this does not return, so the remaining cases and the removal of the
      // folder still run.
      ADD_FAILURE() << "the font was taken";
    } catch (const ContentError& e) {
      EXPECT_THAT(e.what(), ::testing::HasSubstr(c.said));
      EXPECT_THAT(e.what(), ::testing::HasSubstr(FontLibrary::kBoldKey));
    }
  }
  std::filesystem::remove_all(dir);
}

TEST(Utf8, DecodesAndReplacesMalformedBytes) {
  EXPECT_EQ(decodeUtf8("a\xC3\xA9猎"), std::u32string(U"aé猎"));
  // Every malformed byte gets its own replacement: the cut-off sequence E7 8C becomes two, not
  // one.
  EXPECT_EQ(decodeUtf8("x\xFFy\xE7\x8C"), std::u32string(U"x\uFFFDy\uFFFD\uFFFD"));
}

using TextComponent = UiFixture;

TEST_F(TextComponent, PreferredSizeFollowsTextAndWidth) {
  GameObject* c = canvas();
  auto* text = element(c, "Score", Vec2(0), Vec2(200, 50))->addComponent<Text>();
  text->fontSize = 40;
  text->text = "<color=#F0E68C>120</color> / 400";
  float oneLine = text->preferredWidth();
  EXPECT_GT(oneLine, 100);
  EXPECT_EQ(text->runs().size(), 2u);
  float oneLineHeight = text->preferredHeight();
  // No frame is run after this change, so `layout()` and `preferredHeight()` must pick up the new
  // width on their own.
  text->rectTransform().sizeDelta.x = oneLine / 2;
  EXPECT_GT(text->layout().lineCount(), 1);
  EXPECT_GT(text->preferredHeight(), oneLineHeight);
  EXPECT_NEAR(text->preferredWidth(), oneLine, 1e-3f) << "preferred width ignores wrapping";
}

}  // namespace
}  // namespace ws::test
