/*
 * Steps an engine frame by frame and checks the PNG files, pixels and log lines that the
 * Screenshot component leaves behind. A test usually sets up cameras, puts the tool on one of them
 * and runs a frame or two first; it then asks for a capture and runs further frames before looking
 * at the disk. Named camera pictures are looked for in the data folder, those of the capture
 * routines in the working folder under the time in milliseconds. That time comes from the
 * fixture's own clock, which stands still unless a test moves it. Tests that read pixels are
 * skipped without offscreen rendering, while the rest can run headless.
 */
#include "util/Screenshot.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "OffscreenOrSkip.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "platform/scene/Engine.h"
#include "StartedEngine.h"

namespace ws {
namespace {

namespace fs = std::filesystem;

constexpr Vec4 kRed{1, 0, 0, 1};
constexpr Vec4 kBlue{0, 0, 1, 1};

// An engine whose working folder and data folder are fresh folders of the test's own.
class ScreenshotTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;
  StartedEngine engine;
  // oldWorkDir is filled when the fixture is constructed, before SetUp changes the working folder,
  // so it holds the place TearDown must return to.
  fs::path root, dataDir, workDir, oldWorkDir = fs::current_path();
  // The clock handed to the tool reads this through `this`, so a later change shows in the next
  // file name.
  int64_t now = 1700000000123;

  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps test processes running side by side apart, and the test's name keeps
    // tests within one process apart.
    root = fs::path(::testing::TempDir()) / ("ws-screenshot-" + std::to_string(::getpid())) / info->name();
    fs::remove_all(root);
    dataDir = root / "data";
    workDir = root / "work";
    fs::create_directories(dataDir);
    fs::create_directories(workDir);
    // The working folder belongs to the whole process and must exist before the switch, or
    // current_path throws.
    fs::current_path(workDir);
    engine.settings().set("dataDir", dataDir.string());
    Log::startCapture();
  }
  void TearDown() override {
    Log::stopCapture();
    // Leave the folder before deleting it: the next fixture calls current_path() while being
    // constructed, and that fails in a folder that is gone.
    fs::current_path(oldWorkDir);
    fs::remove_all(root);
    std::error_code ignored;
    // remove takes a folder only when it is empty, and the error_code form reports a refusal
    // instead of throwing.
    fs::remove(root.parent_path(), ignored);  // the process's folder, once its last test is done
  }
  bool openOffscreen() { return test::openOffscreen(engine.system<RenderSystem>(), 160, 120); }
  Camera* camera(const std::string& name, Vec4 colour, Vec4 viewport = Vec4(0, 0, 1, 1)) {
    auto* c = engine.createObject(name)->addComponent<Camera>();
    c->clearFlags = CameraClearFlags::SolidColor;
    c->backgroundColor = colour;
    c->rect = viewport;
    return c;
  }
  Screenshot* tool(Camera* on, int w, int h) {
    auto* s = on->gameObject().addComponent<Screenshot>();
    s->width = w;
    s->height = h;
    s->unixTimeMs = [this] { return now; };
    return s;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step(kDt);
  }
  static std::vector<std::string> filesIn(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    // directory_iterator gives no fixed order, so sorting is what lets tests compare with a
    // literal list.
    std::sort(out.begin(), out.end());
    return out;
  }
  static Vec3 pixel(const Texture& t, int x, int rowFromTop) {
    // Four bytes a pixel, row after row: x 10 in row 10 of a 64-wide picture starts at byte (10 *
    // 64 + 10) * 4 = 2600. Alpha is left out, and 255 / 255 is exactly 1, so pure colours can be
    // compared for equality.
    const uint8_t* p = &t.pixels()[(static_cast<size_t>(rowFromTop) * t.width() + x) * 4];
    return Vec3(p[0], p[1], p[2]) / 255.0f;
  }
  static int logLines(const std::string& text) {
    int n = 0;
    // Counts lines, not occurrences: a line holding the text twice adds one.
    for (const std::string& line : Log::captured()) n += line.find(text) != std::string::npos;
    return n;
  }
};

TEST_F(ScreenshotTest, CameraCaptureGoesIntoTheDataFolderUnderItsName) {
  OPEN_OFFSCREEN_OR_SKIP(engine.system<RenderSystem>(), 160, 120);
  Camera* cam = camera("IconCamera", kBlue);
  // Starts switched off, so the later check that it is enabled has something to prove.
  cam->setEnabled(false);
  Screenshot* shot = tool(cam, 64, 48);
  shot->name = "icon";
  frames(1);
  ASSERT_EQ(shot->cam.get(), cam) << "its own camera when none is set";
  shot->M1();
  EXPECT_TRUE(cam->enabled());
  EXPECT_TRUE(shot->capture);
  frames(1);

  auto png = Texture::loadPng(dataDir / "icon.png");
  EXPECT_EQ(png->width(), 64);
  EXPECT_EQ(png->height(), 48);
  EXPECT_EQ(pixel(*png, 10, 10), Vec3(kBlue));
  EXPECT_EQ(shot->mtexture->width(), 64);
  EXPECT_EQ(shot->ret, Vec4(0, 0, 64, 48));
  EXPECT_EQ(cam->targetTexture, nullptr) << "the camera draws to the screen again";
  EXPECT_EQ(logLines("[info] REC!"), 1);
  EXPECT_EQ(logLines("[info] " + dataDir.string()), 1);
  EXPECT_EQ(logLines("[info] OK"), 1);
  EXPECT_TRUE(filesIn(workDir).empty());
}

TEST_F(ScreenshotTest, TwoScreenCapturesInOneMillisecondShareAFileAndTheLaterWins) {
  OPEN_OFFSCREEN_OR_SKIP(engine.system<RenderSystem>(), 160, 120);
  Camera* cam = camera("Main", kRed);
  Screenshot* shot = tool(cam, 32, 32);
  frames(1);
  shot->startRoutine(shot->CaptureAndSave02());
  frames(1);
  ASSERT_EQ(filesIn(workDir), std::vector<std::string>{"1700000000123.png"});
  EXPECT_EQ(pixel(*Texture::loadPng(workDir / "1700000000123.png"), 5, 5), Vec3(kRed));

  // The clock has not moved, so the name is the same; the change from red to blue tells an
  // overwritten file from one left alone.
  cam->backgroundColor = kBlue;
  shot->startRoutine(shot->CaptureAndSave02());
  frames(1);
  ASSERT_EQ(filesIn(workDir), std::vector<std::string>{"1700000000123.png"});
  EXPECT_EQ(pixel(*Texture::loadPng(workDir / "1700000000123.png"), 5, 5), Vec3(kBlue));

  now += 1;
  shot->startRoutine(shot->CaptureAndSave02());
  frames(1);
  EXPECT_EQ(filesIn(workDir), (std::vector<std::string>{"1700000000123.png", "1700000000124.png"}));
}

TEST_F(ScreenshotTest, ScreenRegionStartsAtTheBottomLeftAndIsPaddedBeyondTheScreen) {
  OPEN_OFFSCREEN_OR_SKIP(engine.system<RenderSystem>(), 160, 120);
  // The viewport's y runs from the bottom, so red fills the lower 60 of the 120 rows and blue the
  // upper 60.
  camera("Bottom", kRed, Vec4(0, 0, 1, 0.5f));
  Camera* top = camera("Top", kBlue, Vec4(0, 0.5f, 1, 0.5f));
  top->depth = 1;
  Screenshot* shot = tool(top, 64, 48);
  frames(1);
  shot->startRoutine(shot->CaptureAndSave02());
  frames(1);
  auto small = Texture::loadPng(workDir / "1700000000123.png");
  EXPECT_EQ(pixel(*small, 0, 0), Vec3(kRed)) << "48 rows from the bottom of a 120-row screen are all red";
  EXPECT_EQ(pixel(*small, 63, 47), Vec3(kRed));

  // Wider than the screen's 160 columns but lower than its 120 rows, so padding is due at the
  // right side alone. Row 0 of the picture lies 99 rows up, past the 60 red ones, and is blue.
  shot->width = 200;
  shot->height = 100;
  now += 1;
  shot->startRoutine(shot->CaptureAndSave02());
  frames(1);
  auto big = Texture::loadPng(workDir / "1700000000124.png");
  ASSERT_EQ(big->width(), 200);
  EXPECT_EQ(pixel(*big, 10, 99), Vec3(kRed)) << "bottom row";
  EXPECT_EQ(pixel(*big, 10, 0), Vec3(kBlue)) << "row 99 from the bottom";
  EXPECT_EQ(pixel(*big, 180, 50), Vec3(0)) << "beyond the screen's 160 columns";
  EXPECT_EQ(logLines("larger than the 160 x 120 picture"), 1);
}

TEST_F(ScreenshotTest, SeriesCapturesEverySecondWhileCaptureStaysOn) {
  OPEN_OFFSCREEN_OR_SKIP(engine.system<RenderSystem>(), 160, 120);
  Camera* cam = camera("Main", kRed);
  Screenshot* shot = tool(cam, 32, 32);
  // Moves on at each reading, so each capture gets its own name; with a fixed clock the series
  // would overwrite one file and could not be counted.
  shot->unixTimeMs = [this] { return now++; };
  frames(2);
  shot->capture = true;
  shot->startRoutine(shot->CaptureAndSave01());
  frames(150);  // 2.5 s: captures at 0, 1 and 2 s
  EXPECT_EQ(filesIn(workDir), (std::vector<std::string>{"1700000000123.png", "1700000000124.png", "1700000000125.png"}));
  shot->capture = false;
  // Two seconds, longer than the one-second interval, so a series still running would have added a
  // file.
  frames(120);
  EXPECT_EQ(filesIn(workDir).size(), 3u);
}

TEST_F(ScreenshotTest, SeriesEndsAtOnceWhenCaptureIsOff) {
  // No skip here: the expectation is the same with or without drawing, and the result merely
  // labels a failure.
  bool drawn = openOffscreen();
  Camera* cam = camera("Main", kRed);
  Screenshot* shot = tool(cam, 32, 32);
  frames(2);
  shot->startRoutine(shot->CaptureAndSave01());
  frames(2);
  shot->capture = true;  // too late: the routine is over
  frames(150);
  EXPECT_TRUE(filesIn(workDir).empty()) << (drawn ? "offscreen" : "headless");
}

TEST_F(ScreenshotTest, WithoutPicturesNothingIsWrittenAndNothingClaimsSuccess) {
  // Headless: nothing is ever drawn.
  Camera* cam = camera("Main", kRed);
  Screenshot* shot = tool(cam, 32, 32);
  shot->name = "icon";
  frames(1);
  shot->M2();
  shot->startRoutine(shot->CaptureAndSave02());
  frames(2);
  EXPECT_TRUE(filesIn(workDir).empty());
  EXPECT_TRUE(filesIn(dataDir).empty());
  EXPECT_EQ(logLines("[info] OK"), 0);
  // Two captures were asked for, and each has to report its own failure.
  EXPECT_EQ(logLines("no picture taken"), 2);
}

TEST_F(ScreenshotTest, CameraCaptureWithNoCameraSaysSo) {
  // The object has no Camera of its own to fall back on.
  auto* shot = engine.createObject("Tool")->addComponent<Screenshot>();
  frames(1);
  shot->M1();
  frames(1);
  EXPECT_EQ(logLines("there is no camera to capture"), 1);
  EXPECT_TRUE(filesIn(dataDir).empty());
}

}  // namespace
}  // namespace ws
