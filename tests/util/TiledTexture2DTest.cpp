/*
 * Checks how a picture is cut into a three by three grid of pieces around square corners of a
 * given size. The source pictures carry each pixel's own coordinates in its colour, so a piece's
 * corner pixels reveal which rectangle it was cut from. Rows of the grid and all coordinates count
 * from the bottom, although pixels are stored from the top, and the two helpers convert between
 * them. Other tests cover a corner of zero, refused arguments with their log line, and sides that
 * leave no room for a middle.
 */
#include "util/TiledTexture2D.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Texture.h"
#include "util/LogTools.h"

namespace ws {
namespace {

// A picture whose every pixel tells where it is: red = x from the left, green = y from the bottom.
std::shared_ptr<Texture> coordinatePicture(int w, int h) {
  std::vector<uint8_t> rgba;
  for (int row = 0; row < h; ++row)  // stored from the top
    for (int x = 0; x < w; ++x) {
      int y = h - 1 - row;
      // Coordinates are kept in single bytes, so a picture wider or taller than 256 would repeat
      // its values and make positions ambiguous.
      rgba.insert(rgba.end(), {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 0, 255});
    }
  return Texture::fromPixels(w, h, std::move(rgba), "frame");
}

// The source coordinates of a piece's pixel at (x, y) from its bottom left.
std::pair<int, int> sourceOf(const Texture& piece, int x, int y) {
  // Turns the row around, since y counts from the bottom. For a piece 8 high, y = 0 is stored row
  // 7.
  size_t i = (static_cast<size_t>(piece.height() - 1 - y) * piece.width() + x) * 4;
  return {piece.pixels()[i], piece.pixels()[i + 1]};
}

class TiledTexture : public ::testing::Test {
 protected:
  void SetUp() override { Log::startCapture(); }
  void TearDown() override { Log::stopCapture(); }
  static std::vector<std::string> lines() {
    std::vector<std::string> out;
    for (std::string l : Log::captured()) {
      while (!l.empty() && l.back() == '\n') l.pop_back();
      out.push_back(l);
    }
    return out;
  }
};

TEST_F(TiledTexture, NinePiecesOfA64By32PictureWithCorner8) {
  auto source = coordinatePicture(64, 32);
  TiledTexture2D tiles(source, 8);
  EXPECT_EQ(tiles.Source(), source);
  EXPECT_EQ(tiles.Corner(), 8);
  ASSERT_TRUE(tiles.TextureMap());
  struct Piece {
    int row, column, x, y, w, h;
  };
  // The middle takes what two corners leave: 64 - 16 = 48 wide and 32 - 16 = 16 high. The last
  // column therefore starts at 8 + 48 = 56 and the top band at 8 + 16 = 24.
  const Piece pieces[] = {
      {0, 0, 0, 0, 8, 8},   {0, 1, 8, 0, 48, 8},   {0, 2, 56, 0, 8, 8},    // bottom band
      {1, 0, 0, 8, 8, 16},  {1, 1, 8, 8, 48, 16},  {1, 2, 56, 8, 8, 16},   // middle band
      {2, 0, 0, 24, 8, 8},  {2, 1, 8, 24, 48, 8},  {2, 2, 56, 24, 8, 8},   // top band
  };
  for (const Piece& p : pieces) {
    SCOPED_TRACE(std::to_string(p.row) + "," + std::to_string(p.column));
    const std::shared_ptr<Texture>& piece = (*tiles.TextureMap())[p.row][p.column];
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->width(), p.w);
    EXPECT_EQ(piece->height(), p.h);
    // Its bottom-left and top-right pixels come from the corners of its rectangle in the source.
    EXPECT_EQ(sourceOf(*piece, 0, 0), std::make_pair(p.x, p.y));
    EXPECT_EQ(sourceOf(*piece, p.w - 1, p.h - 1), std::make_pair(p.x + p.w - 1, p.y + p.h - 1));
  }
  EXPECT_TRUE(lines().empty());
}

TEST_F(TiledTexture, CornerZeroKeepsTheSourceAndNineEmptyPieces) {
  auto source = coordinatePicture(64, 32);
  TiledTexture2D tiles(source, 0);
  EXPECT_EQ(tiles.Source(), source);
  EXPECT_EQ(tiles.Corner(), 0);
  ASSERT_TRUE(tiles.TextureMap());
  // The grid itself exists here but holds nine null pieces, unlike a refusal, which leaves no grid
  // at all.
  for (const auto& row : *tiles.TextureMap())
    for (const auto& piece : row) EXPECT_FALSE(piece);
}

TEST_F(TiledTexture, RefusedArgumentsLeaveNoPieces) {
  struct Case {
    const char* what;
    int w, h, corner;
    bool keepsSource;
    const char* logged;
  };
  // The corner may be at most half the shorter side. With 32 that is 16, so 17 is refused
  // whichever side is the shorter one.
  const Case cases[] = {
      {"corner 17 on 32 x 64", 32, 64, 17, true, "[info] TiledTexture2D - invalid Corner size!"},
      {"corner 17 on 64 x 32", 64, 32, 17, true, "[info] TiledTexture2D - invalid Corner size!"},
      {"negative corner", 32, 32, -1, true, "[info] TiledTexture2D - invalid Corner size!"},
      {"no picture", 0, 0, 4, false, "[info] TiledTexture2D - sourceTexture is null!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Capture starts afresh for each case, because the whole captured list is compared with a
    // single line.
    Log::stopCapture();
    Log::startCapture();
    // A width of 0 stands for a null picture.
    auto source = c.w ? coordinatePicture(c.w, c.h) : nullptr;
    TiledTexture2D tiles(source, c.corner);
    EXPECT_FALSE(tiles.TextureMap());
    // A refused corner is not kept: the getter gives 0, not 17 or -1.
    EXPECT_EQ(tiles.Corner(), 0);
    EXPECT_EQ(tiles.Source() != nullptr, c.keepsSource);
    EXPECT_EQ(lines(), std::vector<std::string>{c.logged});
  }
}

TEST_F(TiledTexture, RefusalsAreSilentWithLoggingOff) {
  LogTools::SetDebugMode(false);
  TiledTexture2D tiles(coordinatePicture(32, 64), 17);
  // The constructor is what logs, so the switch can go back on before the checks, and a failed
  // check cannot leave it off.
  LogTools::SetDebugMode(true);
  EXPECT_FALSE(tiles.TextureMap());
  EXPECT_TRUE(lines().empty());
}

TEST_F(TiledTexture, SideOfTwiceTheCornerLeavesTheMiddlePiecesEmpty) {
  // The width of 32 is exactly two corners, which is still accepted but leaves a middle column of
  // 0. The height of 40 leaves a middle band of 40 - 32 = 8.
  TiledTexture2D tiles(coordinatePicture(32, 40), 16);
  ASSERT_TRUE(tiles.TextureMap());
  const auto& map = *tiles.TextureMap();
  for (int row : {0, 1, 2}) EXPECT_FALSE(map[row][1]) << "no width between the corners";
  ASSERT_TRUE(map[1][0]);
  EXPECT_EQ(map[1][0]->height(), 8);
  ASSERT_TRUE(map[2][2]);
  // The top right corner starts at x = 32 - 16 = 16 and y = 40 - 16 = 24.
  EXPECT_EQ(sourceOf(*map[2][2], 0, 0), std::make_pair(16, 24));
}

}  // namespace
}  // namespace ws
