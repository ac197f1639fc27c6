// A person at a real window: the game runs on an X server of the test's own and is played
// with real X pointer events, from the start screen to a result and back home. What the game
// does is read from its output and from the window's pixels, never by calling into it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "window/GameProcess.h"
#include "window/VirtualDisplay.h"
#include "platform/render/PngWriter.h"

namespace ws::test {

namespace {

using Clock = std::chrono::steady_clock;

void pause(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// A place on a canvas laid out from 1920 x 1080, as the shipped layouts put it: in canvas units
// (y up) from a point at `anchorX` across the screen's middle row (0.5 the centre, 1 the right
// edge). `matchHeight`: the canvas scales with the screen's height alone (the hunt's), otherwise
// with the mean of width and height (the home screen's).
struct CanvasPoint {
  float anchorX, x, y;
  bool matchHeight;
};
constexpr CanvasPoint kPlay{0.5f, 0, -190, false};             // the level panel's play button
constexpr CanvasPoint kHelpClose{1, -576, -241, true};         // the hunt's help, put away
constexpr CanvasPoint kDeclineBullets{0.5f, 196, -180, true};  // "no" to bullets for an advertisement
constexpr CanvasPoint kCollect{0.5f, -235, -330, true};        // the result panel's collect button

struct Pixel {
  int x, y;
};

Pixel place(CanvasPoint p, int width, int height) {
  float w = static_cast<float>(width), h = static_cast<float>(height);
  float scale = p.matchHeight ? h / 1080 : std::sqrt((w / 1920) * (h / 1080));
  return {static_cast<int>(std::lround(w * p.anchorX + p.x * scale)), static_cast<int>(std::lround(h / 2 - p.y * scale))};
}

// How many distinct colours a coarse grid over the picture shows: a drawn screen has many.
int distinctColours(const RgbImage& picture) {
  const std::vector<uint8_t>& rgb = picture.rgb;
  const int width = picture.width, height = picture.height;
  std::vector<uint32_t> seen;
  for (int y = 0; y < height; y += std::max(1, height / 24))
    for (int x = 0; x < width; x += std::max(1, width / 32)) {
      size_t i = (static_cast<size_t>(y) * width + x) * 3;
      uint32_t c = (rgb[i] >> 4) << 8 | (rgb[i + 1] >> 4) << 4 | (rgb[i + 2] >> 4);
      if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
    }
  return static_cast<int>(seen.size());
}

}  // namespace

class RealWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(GameProcess::executable())) GTEST_SKIP() << "the wildscope executable is not built";
    display = std::make_unique<VirtualDisplay>(2560, 1440);
    if (!display->started()) GTEST_SKIP() << "no X server for a real window: " << display->whyNot();
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->name());
    for (char& c : name)
      if (c == '/') c = '_';
    // A folder of this process alone: other checkouts may run the same tests at the same time.
    dataDir = std::filesystem::path(testing::TempDir()) / ("wildscope-window-tests-" + std::to_string(getpid())) / name;
    std::filesystem::remove_all(dataDir);
  }

  // The game in a window on the test's display, with a data folder of its own and no sound card.
  // Its settings are its own too: the player's own settings file is never read or written.
  void launch(const std::vector<std::string>& playOptions = {}) {
    started = Clock::now();
    std::vector<std::string> args{"--data-dir", dataDir.string(), "--log-level", "debug", "play"};
    args.insert(args.end(), playOptions.begin(), playOptions.end());
    game = std::make_unique<GameProcess>(
        args, std::vector<std::string>{"DISPLAY=" + display->name(), "ALSOFT_DRIVERS=null", "SDL_AUDIODRIVER=dummy",
                                       "XDG_CONFIG_HOME=" + (dataDir / "config").string()});
    window = display->findWindow("Wildscope", 30);
    ASSERT_NE(window, 0u) << "no game window appeared\n" << game->output();
  }

  // The window as the screen shows it, also kept as a picture in the data folder (a failing test keeps them).
  RgbImage capture(const std::string& name) const {
    RgbImage picture = display->capture(window);
    std::string error;
    if (!picture.empty() && !PngWriter::write(dataDir / ("window-" + name + ".png"), picture, &error))
      ADD_FAILURE() << "cannot keep the picture: " << error;
    return picture;
  }

  // Waits for the window to show a drawn screen (a resized window is blank until its next frame).
  bool waitForPicture(const std::string& name, double seconds) const {
    auto until = Clock::now() + std::chrono::duration<double>(seconds);
    do {
      RgbImage picture = capture(name);
      if (!picture.empty() && distinctColours(picture) > 8) return true;
      pause(0.25);
    } while (Clock::now() < until);
    return false;
  }

  double secondsSinceLaunch() const { return std::chrono::duration<double>(Clock::now() - started).count(); }

  Pixel at(CanvasPoint p) const {
    WindowRect r = display->geometry(window);
    return place(p, r.width, r.height);
  }
  void click(CanvasPoint p) {
    Pixel px = at(p);
    display->click(window, px.x, px.y);
  }

  // From the start screen to the level panel of the home screen, by clicking.
  void throughTheStartScreen() {
    ASSERT_TRUE(game->waitFor("start screen: \"Click to continue\"", 30)) << game->output();
    WindowRect r = display->geometry(window);
    display->click(window, r.width / 2, r.height / 2);
    ASSERT_TRUE(game->waitFor("scene HomeScene loaded", 20)) << "the click on the start screen did nothing\n"
                                                             << game->output();
  }

  // Play on the level panel, which opens by itself on a new profile once the home screen is in.
  void startTheLevel() {
    for (int attempt = 0; attempt < 6; ++attempt) {
      pause(1.5);
      click(kPlay);
      if (game->waitFor("attribution event af_level_achieved", 2)) return;
    }
    FAIL() << "play on the level panel never started the hunt\n" << game->output();
  }

  // The hunt has begun: the ready-go banner is over and the first hunt's help put away.
  void intoTheHunt() {
    pause(3);
    click(kHelpClose);
    pause(0.5);
  }

  // The settings file the game wrote into its own configuration folder.
  std::string settingsFile() const {
    std::ifstream in(dataDir / "config" / "wildscope" / "settings.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Aims and shoots with press, drag and release until the level ends in a result.
  void huntUntilTheResult() {
    pause(3);  // the ready-go banner
    click(kHelpClose);
    for (int shot = 0; shot < 16 && !game->waitFor("result panel:", 0.1); ++shot) {
      WindowRect r = display->geometry(window);
      int x = r.width / 2, y = r.height / 2;
      display->drag(window, x, y, x + (shot % 2 ? -120 : 120), y + 20, 12);
      if (game->waitFor("result panel:", 4)) break;
      click(kDeclineBullets);  // an empty rifle offers bullets for an advertisement once
    }
    ASSERT_TRUE(game->waitFor("result panel:", 15)) << "the hunt never came to its result\n" << game->output();
  }

  // A passing test leaves nothing behind; a failing one keeps its pictures and profile to look at.
  void TearDown() override {
    game.reset();
    if (HasFailure() || dataDir.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
    std::filesystem::remove(dataDir.parent_path(), ignored);
  }

  std::unique_ptr<VirtualDisplay> display;
  std::unique_ptr<GameProcess> game;
  unsigned long window = 0;
  std::filesystem::path dataDir;
  Clock::time_point started;
};

namespace {

// The start screen is drawn before the sound device opens and the home scene loads behind it.
void expectStartInOrder(const std::string& out) {
  size_t from = 0;
  for (const char* phase : {"window open", "start scene asked for", "first frame drawn", "sound open",
                            "home scene loaded behind the start screen", "start prompt shown"}) {
    const size_t at = out.find(std::string("start-up: ") + phase + " at ", from);
    ASSERT_NE(at, std::string::npos) << "no line, or out of order, for \"" << phase << "\" in\n" << out;
    from = at;
  }
}

}  // namespace

TEST_F(RealWindowTest, ANewPlayerClicksFromTheStartScreenToAResultAndHomeAndTheProgressIsKept) {
  launch();
  // The desktop shows the game's own icon (the deer the build paints) for its window.
  const WindowIcon icon = display->icon(window);
  EXPECT_EQ(icon.width, 64);
  EXPECT_EQ(icon.height, 64);
  EXPECT_GT(icon.opaquePixels, 64 * 64 / 10) << "the icon is blank";
  throughTheStartScreen();
  expectStartInOrder(game->output());
  startTheLevel();
  huntUntilTheResult();
  double toResult = secondsSinceLaunch();
  std::smatch m;
  std::string out = game->output();
  ASSERT_TRUE(std::regex_search(out, m, std::regex(R"(result panel: score (\d+) of (\d+), (\d) stars, (\d+) gold)")));
  int reward = std::stoi(m[4]);
  std::cout << "launch to the first result panel: " << toResult << " s (" << m[0] << ")" << std::endl;

  EXPECT_TRUE(waitForPicture("result", 10)) << "the window shows no drawn result screen";

  pause(0.5);
  click(kCollect);
  ASSERT_TRUE(game->waitFor("scene HomeScene loaded", 20, 2)) << "collect did not lead home\n" << game->output();
  pause(2);  // the home screen credits the reward
  display->close(window);
  EXPECT_EQ(game->waitExit(20), 0) << "closing the window did not end the game cleanly\n" << game->output();

  GameProcess show({"--data-dir", dataDir.string(), "profile", "show"}, {});
  ASSERT_EQ(show.waitExit(30), 0) << show.output();
  std::string profile = show.output();
  ASSERT_TRUE(std::regex_search(profile, m, std::regex(R"("gold"\s*:\s*(\d+))"))) << profile;
  EXPECT_GE(std::stoi(m[1]), reward) << "the collected reward is not in the saved profile\n" << profile;
}

// With the scope up and the left button held, the right button or Escape lowers the scope and
// the release fires nothing; the next press and release fires as ever.
TEST_F(RealWindowTest, TheRightButtonOrEscapeTakesBackTheShotBeingAimed) {
  launch();
  throughTheStartScreen();
  startTheLevel();
  intoTheHunt();
  WindowRect r = display->geometry(window);
  const int x = r.width / 2, y = r.height / 2;
  struct TakeBack {
    const char* what;
    std::function<void()> act;
  };
  const TakeBack ways[] = {
      {"the right button", [&] { display->click(window, x + 30, y, 3); }},
      {"Escape", [&] { display->tapKey("Escape"); }},
  };
  for (const TakeBack& way : ways) {
    SCOPED_TRACE(way.what);
    display->moveTo(window, x, y);
    display->press(1);
    pause(0.6);
    display->moveTo(window, x + 30, y);
    pause(0.3);
    way.act();
    pause(0.3);
    display->release(1);
    EXPECT_FALSE(game->waitFor("shot fired", 1.5)) << "the release after a take-back fired\n" << game->output();
  }
  display->drag(window, x, y, x + 60, y, 12);
  EXPECT_TRUE(game->waitFor("shot fired, 4 in the magazine", 4)) << "a shot after the take-backs fires as ever\n"
                                                                << game->output();
  display->close(window);
  EXPECT_EQ(game->waitExit(20), 0) << game->output();
}

// A window asked larger than the screen opens fitted to it, title bar in reach; F11 is kept as the
// player's fullscreen choice for the next start.
TEST_F(RealWindowTest, AWindowLargerThanTheScreenFitsItAndF11IsKept) {
  launch({"--width", "3000", "--height", "1800"});
  throughTheStartScreen();
  WindowRect r = display->geometry(window);
  EXPECT_GE(r.x, 0);
  EXPECT_GE(r.y, 0);
  EXPECT_LE(r.x + r.width, 2560) << "the window runs off the screen";
  EXPECT_LE(r.y + r.height, 1440) << "the window runs off the screen";
  display->moveTo(window, r.width / 2, r.height / 2);
  display->tapKey("F11");
  pause(1);
  display->close(window);
  EXPECT_EQ(game->waitExit(20), 0) << game->output();
  EXPECT_NE(settingsFile().find("\"fullscreen\": true"), std::string::npos) << "F11 was not kept:\n" << settingsFile();
}

// However the window goes, the game leaves the ordinary way: the profile is written, status 0.
enum class Closing { CloseBox, DestroyedByAnotherClient };

class RealWindowClosing : public RealWindowTest, public testing::WithParamInterface<Closing> {};

TEST_P(RealWindowClosing, ClosingTheWindowByAnyMeansWritesTheProfileAndExitsCleanly) {
  launch();
  throughTheStartScreen();
  pause(1);
  if (GetParam() == Closing::CloseBox)
    display->close(window);
  else
    display->destroy(window);
  EXPECT_EQ(game->waitExit(20), 0) << "the game did not end cleanly\n" << game->output();
  EXPECT_NE(game->output().find("profile written at quit"), std::string::npos) << game->output();
}

INSTANTIATE_TEST_SUITE_P(Means, RealWindowClosing, testing::Values(Closing::CloseBox, Closing::DestroyedByAnotherClient),
                         [](const testing::TestParamInfo<Closing>& info) {
                           return info.param == Closing::CloseBox ? std::string("CloseBox") : std::string("Destroyed");
                         });

struct WindowShape {
  int width, height;
};

class RealWindowShapes : public RealWindowTest, public testing::WithParamInterface<WindowShape> {};

TEST_P(RealWindowShapes, TheHomeScreenStaysInsideAResizedWindowAndAnswersClicks) {
  launch();
  throughTheStartScreen();
  display->resize(window, GetParam().width, GetParam().height);
  pause(1);
  WindowRect r = display->geometry(window);
  ASSERT_EQ(r.width, GetParam().width);
  ASSERT_EQ(r.height, GetParam().height);
  Pixel play = at(kPlay);
  EXPECT_TRUE(play.x > 0 && play.x < r.width && play.y > 0 && play.y < r.height);
  EXPECT_TRUE(waitForPicture("home", 10)) << "the resized window is not drawn";
  startTheLevel();
  display->close(window);
  EXPECT_EQ(game->waitExit(20), 0) << game->output();
}

INSTANTIATE_TEST_SUITE_P(Shapes, RealWindowShapes, testing::Values(WindowShape{2400, 1080}, WindowShape{1024, 768}),
                         [](const testing::TestParamInfo<WindowShape>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace ws::test
