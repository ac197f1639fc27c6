// Gold looks the same on every screen: the round coin of the home screen, never a dollar sign or
// a diamond. Checked over every shipped layout and scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Paths.h"
#include "ui/home/GoldShow.h"

namespace ws::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Names are compared exactly. A coin object with another name is neither counted nor checked for
// the symbol, so a new name has to be added here.
bool namesGold(const std::string& name) { return name == "Coin" || name == "CoinTemplate" || name == "GoldIcon"; }

// Checks one object and then its children. The path grows with each step down so that a failure
// names the object, and `coins` is shared by the whole walk. The dollar check covers each Text
// component, whatever the object is called.
void checkNode(const json& node, const std::string& where, int& coins) {
  const std::string name = node.value("name", "");
  const std::string path = where + "/" + name;
  bool drawsCoin = false;
  for (const json& c : node.value("components", json::array())) {
    if (c.value("type", "") != "Text") continue;
    const std::string text = c.value("text", "");
    EXPECT_EQ(text.find('$'), std::string::npos) << path << " shows gold as a dollar: " << text;
    // One text that is exactly the coin is enough; a coin with an amount beside it does not count.
    drawsCoin = drawsCoin || text == GoldShow::kCoin;
  }
  if (namesGold(name)) {
    ++coins;
    EXPECT_TRUE(drawsCoin) << path << " is not the coin";
    // The presence of the key fails, even with a rotation of zero.
    EXPECT_FALSE(node.contains("rotation")) << path << " is turned into a diamond";
  }
  for (const json& child : node.value("children", json::array())) checkNode(child, path, coins);
}

TEST(GoldSymbol, EveryShippedScreenDrawsGoldAsTheCoin) {
  int coins = 0;
  for (const char* folder : {"Resources/Ui", "Scenes"}) {
    // Looks only at the folder itself, not at folders below it.
    for (const auto& entry : fs::directory_iterator(Paths::assetsDir() / folder)) {
      if (entry.path().extension() != ".json") continue;
      std::ifstream in(entry.path());
      const json doc = json::parse(in);
      const std::string file = entry.path().filename().string();
      // A file with "objects" holds a list of root objects; otherwise the document is itself the
      // root.
      if (doc.contains("objects"))
        for (const json& root : doc["objects"]) checkNode(root, file, coins);
      else
        checkNode(doc, file, coins);
    }
  }
  EXPECT_GE(coins, 8) << "the home, hunt, result and overlay coins were not all found";
}

}  // namespace
}  // namespace ws::test
