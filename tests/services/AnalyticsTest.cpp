/*
 * Checks which analytics events leave the game, in what order and with what content. The engine is
 * prepared with a temporary data folder where the local services append each event to a file as a
 * line of JSON, and the tests read that file back. Other tests ask the local services directly
 * about the conversion receiver, the activation count and the clock.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/GameSetup.h"
#include "platform/scene/Engine.h"
#include "platform/services/PlatformServices.h"
#include "services/AttributionTracker.h"
#include "services/SocialSdkStarter.h"

namespace ws {
namespace {

namespace fs = std::filesystem;

struct Analytics : ::testing::Test {
  // The process id keeps test processes running side by side out of each other's folder; the
  // constructor still empties it, as ids are reused.
  fs::path dir = fs::temp_directory_path() / ("ws-analytics-" + std::to_string(::getpid()));
  Engine engine;
  Analytics() {
    fs::remove_all(dir);
    GameSetup::prepare(engine, {dir.string(), "-", true, 1});
  }
  ~Analytics() override { fs::remove_all(dir); }
  // Reads the whole file again on each call, so indexes count from the first event of the run. A
  // file that cannot be opened gives an empty list.
  std::vector<Json> events() {
    std::vector<Json> out;
    std::ifstream in(dir / "events.jsonl");
    for (std::string line; std::getline(in, line);) out.push_back(Json::parse(line));
    return out;
  }
  AttributionTracker* startTracker() {
    auto* t = engine.createObject("Analytics")->addComponent<AttributionTracker>();
    // The tracker starts on this step, so settings it reads at start must be set before
    // startTracker().
    engine.step(1.0f / 60);
    return t;
  }
};

TEST_F(Analytics, StartGameGoesToBothServicesAndLevelEventsKeepTheirOrder) {
  auto* t = startTracker();
  ASSERT_EQ(AttributionTracker::_instance, t);
  t->SenEvent("af_level_achieved", {{"af_level", "7"}});
  t->SenEvent("af_level7", {});
  std::vector<std::pair<std::string, std::string>> seen;
  for (auto& e : events()) seen.emplace_back(e["sdk"], e["event"]);
  using P = std::pair<std::string, std::string>;
  std::vector<P> expected{{"attribution", "init"}, {"attribution", "start"}, {"attribution", "StartGame"},
                          {"social", "StartGame"}, {"attribution", "af_level_achieved"},
                          {"social", "af_level_achieved"}, {"attribution", "af_level7"}, {"social", "af_level7"}};
  EXPECT_EQ(seen, expected);
  // Index 4 is the attribution copy of the level event and index 5 the social copy, as in the list
  // above.
  EXPECT_EQ(events()[4]["params"], Json({{"af_level", "7"}}));
  EXPECT_TRUE(events()[5]["params"].empty()) << "the social service gets the name only";
}

TEST_F(Analytics, QuitSendsExitAndKeysAreNeverWritten) {
  engine.settings().set("attributionDevKey", "SECRET-KEY-123");
  startTracker();
  engine.applicationQuit();
  // Searches the full text of all events, so a key would be found in any field, not just in the
  // parameters.
  std::string all;
  for (auto& e : events()) all += e.dump();
  EXPECT_EQ(events().back()["event"], "ExitGame");
  EXPECT_EQ(all.find("SECRET-KEY-123"), std::string::npos);
}

TEST_F(Analytics, ConversionCallbacksOnlyWhenAskedFor) {
  startTracker();
  // The cast relies on prepare() having installed the local service; it is not checked at run
  // time.
  auto& sdk = static_cast<LocalAttributionSdk&>(engine.system<PlatformServices>().attribution());
  EXPECT_EQ(sdk.receiver(), nullptr);
}

TEST_F(Analytics, ConversionCallbacksReachTheTrackerWhenOn) {
  engine.settings().set("attributionConversionData", true);
  auto* t = startTracker();
  auto& sdk = static_cast<LocalAttributionSdk&>(engine.system<PlatformServices>().attribution());
  EXPECT_EQ(sdk.receiver(), t);
}

TEST_F(Analytics, SecondSocialStartOnlySignalsActivationAndCoverStopsTheClock) {
  auto& social = static_cast<LocalSocialSdk&>(engine.system<PlatformServices>().social());
  // No step follows, so the starter must do its work while it is being added.
  engine.createObject("Social")->addComponent<SocialSdkStarter>();
  EXPECT_EQ(social.activations(), 1);
  engine.createObject("Social2")->addComponent<SocialSdkStarter>();
  EXPECT_EQ(social.activations(), 2);
  social.setGameShown(false);
  EXPECT_EQ(engine.time().timeScale(), 0.0f);
  social.setGameShown(true);
  EXPECT_EQ(engine.time().timeScale(), 1.0f);
}

}  // namespace
}  // namespace ws
