/*
 * Checks the way of a picture from memory to a PNG file and back into a texture, and the size
 * rules for textures built straight from bytes. The file tests share a fixture whose folder is
 * made before each of them and removed with its contents afterwards, so they leave nothing for one
 * another.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/ContentError.h"
#include "platform/render/PngWriter.h"
#include "platform/render/Texture.h"

namespace ws {
namespace {

namespace fs = std::filesystem;

class TextureFileTest : public ::testing::Test {
 protected:
  // The process id keeps two runs at the same moment out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("ws-texture-test-" + std::to_string(::getpid()));
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }
};

TEST_F(TextureFileTest, APictureWrittenAsPngReadsBackPixelForPixel) {
  // No two pixels are alike and the sides differ, so swapped rows, columns or colour channels
  // would show.
  RgbImage img{3, 2, {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30, 40, 50, 60, 70, 80, 90}};
  fs::path file = dir / "tiny.png";
  std::string error;
  ASSERT_TRUE(PngWriter::write(file, img, &error)) << error;
  auto t = Texture::loadPng(file);
  ASSERT_EQ(t->width(), 3);
  ASSERT_EQ(t->height(), 2);
  EXPECT_EQ(t->name(), "tiny");
  for (int i = 0; i < 6; ++i) {
    // The picture holds three bytes per pixel and the texture four: green of pixel 4 is texture
    // byte 17 and picture byte 13. The alpha checked below is not in the picture, so loading has
    // to supply it.
    for (int c = 0; c < 3; ++c) EXPECT_EQ(t->pixels()[i * 4 + c], img.rgb[i * 3 + c]) << "pixel " << i;
    EXPECT_EQ(t->pixels()[i * 4 + 3], 255);
  }
}

TEST_F(TextureFileTest, AFailedWriteSaysWhyAndLeavesNoFile) {
  RgbImage img{1, 1, {1, 2, 3}};
  std::string error;
  EXPECT_FALSE(PngWriter::write(dir / "missing-folder" / "shot.png", img, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(PngWriter::write(dir / "empty.png", RgbImage{}, &error));
  EXPECT_NE(error.find("empty.png"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir / "empty.png"));
}

TEST_F(TextureFileTest, ABrokenOrMissingPngNamesTheFile) {
  std::ofstream(dir / "not.png") << "plain text";
  for (const fs::path& file : {dir / "not.png", dir / "absent.png"}) {
    try {
      Texture::loadPng(file);
      FAIL() << "loaded " << file;
    } catch (const ContentError& e) {
      EXPECT_EQ(e.file(), file.string());
    }
  }
}

TEST(TextureTest, PixelsMustMatchTheSize) {
  // A 2 by 2 texture needs 2 * 2 * 4 = 16 bytes; this is one short.
  EXPECT_THROW(Texture::fromPixels(2, 2, std::vector<uint8_t>(15)), std::invalid_argument);
  EXPECT_THROW(Texture::fromPixels(0, 2, {}), std::invalid_argument);
  EXPECT_THROW(Texture::renderTarget(-1, 4), std::invalid_argument);
  auto t = Texture::fromPixels(1, 1, {1, 2, 3, 4}, "dot");
  EXPECT_THROW(t->setPixels({1, 2, 3}), std::invalid_argument);
  t->setPixels({5, 6, 7, 8});
  EXPECT_EQ(t->pixels()[0], 5);
  EXPECT_EQ(t->glTexture(), 0u) << "without a GL context nothing is uploaded";
}

}  // namespace
}  // namespace ws
