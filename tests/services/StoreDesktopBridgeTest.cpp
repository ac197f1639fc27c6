/*
 * Checks the store bridge for machines without a store app, first directly and then once through a
 * started engine with no game window. The fixture gives the bridge an opener that records each
 * address and reports success, so a test can tell an address the bridge refused from one it passed
 * on. Review steps are expected to be finished, with an error, as soon as they are returned.
 */
#include "platform/services/StoreDesktopBridge.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/services/StoreSettings.h"
#include "platform/services/StoreSystem.h"

#include <string>
#include <vector>
#include "StartedEngine.h"

namespace ws {
namespace {

struct DesktopStore : ::testing::Test {
  // Declared before the bridge whose opener writes to it, so it is destroyed after the bridge.
  std::vector<std::string> opened;
  StoreDesktopBridge store{[this](const std::string& url) {
    opened.push_back(url);
    return true;
  }};
};

TEST_F(DesktopStore, HasNoStoreAppAndNoAppTakesIntents) {
  EXPECT_TRUE(store.getInstalledPackages(0).empty());
  EXPECT_FALSE(store.isEditor());
  StoreIntent intent;
  intent.setAction(StoreIntent::ACTION_VIEW).setData("market://details?id=com.lorvik.com");
  EXPECT_FALSE(store.startActivity(intent));
  EXPECT_TRUE(opened.empty()) << "an intent is no web page";
}

TEST_F(DesktopStore, ReviewStepsFinishAtOnceWithoutAStore) {
  auto request = store.requestReviewFlow();
  ASSERT_TRUE(request->isDone());
  EXPECT_EQ(request->error(), StoreReviewError::PlayStoreNotFound);
  auto launch = store.launchReviewFlow(request->result);
  ASSERT_TRUE(launch->isDone());
  EXPECT_STREQ(storeReviewErrorName(launch->error()), "PlayStoreNotFound");
}

TEST_F(DesktopStore, OpensOnlyWebAddresses) {
  struct Case {
    const char* url;
    bool opens;
  };
  // The opener accepts everything, so a false result comes from the bridge's own look at the
  // address. The row with a leading space shows that nothing is trimmed first.
  const Case cases[] = {
      {"https://play.google.com/store/apps/details?id=com.lorvik.com", true},
      {"http://example.org/", true},
      {"file:///etc/passwd", false},
      {"market://details?id=com.lorvik.com", false},
      {"/usr/bin/xterm", false},
      {"", false},
      {" https://example.org", false},
  };
  for (const Case& c : cases) {
    // Emptied for each row, so the size below counts this address alone.
    opened.clear();
    EXPECT_EQ(store.openURL(c.url), c.opens) << c.url;
    EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.url;
  }
}

TEST(StoreService, WithoutAGameWindowNoPageOpensAndTheLogSaysSo) {
  StartedEngine engine;
  Log::startCapture();
  StoreSystem& store = engine.system<StoreSystem>();
  EXPECT_EQ(store.webPage(), StoreSettings::kDefaultWebPage);
  EXPECT_FALSE(store.bridge().openURL(store.webPage()));
  // Counts matching lines instead of stopping at the first, so a message logged twice fails as
  // well.
  int said = 0;
  for (const std::string& line : Log::captured())
    said += line.find("no game window: the page " + store.webPage() + " is not opened") != std::string::npos;
  Log::stopCapture();
  EXPECT_EQ(said, 1);
}

}  // namespace
}  // namespace ws
