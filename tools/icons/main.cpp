// Makes the icon of every animal kind of the game data: for each kind, the model of its
// template (Npc/<NpcName>) is painted into <out>/<Icon>.png.
//   icon_generator <assets/Resources> <generated/Resources/Icon>
#include <stb/stb_image_write.h>

#include <cstdio>
#include <filesystem>
#include <set>

#include "IconPainter.h"
#include "platform/core/ContentError.h"

namespace fs = std::filesystem;
using ws::Json;

namespace {

constexpr int kIconSize = 256;

const Json* modelParts(const Json& tpl) {
  if (!tpl.contains("components")) return nullptr;
  for (const Json& c : tpl["components"])
    if (c.value("type", "") == "Model" && c.contains("parts")) return &c["parts"];
  return nullptr;
}

int fail(const std::string& message) {
  std::fprintf(stderr, "icon_generator: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return fail("usage: icon_generator <resources folder> <icon folder>");
  const fs::path resources = argv[1], out = argv[2];
  try {
    fs::create_directories(out);
    const fs::path dataFile = resources / "AssetsBundle" / "Data.json";
    Json data = ws::Files::readJson(dataFile);
    if (!data.contains("nPCs") || !data["nPCs"].is_array()) return fail(dataFile.string() + ": /nPCs: the animal table");
    std::set<std::string> done;
    for (const Json& kind : data["nPCs"]) {
      std::string name = kind.value("NpcName", ""), icon = kind.value("Icon", "");
      if (name.empty() || icon.empty()) return fail(dataFile.string() + ": an animal without NpcName or Icon");
      if (!done.insert(icon).second) continue;
      fs::path file = resources / "Npc" / (name + ".json");
      Json tpl = ws::Files::readJson(file);
      const Json* parts = modelParts(tpl);
      if (!parts) return fail(file.string() + ": /components: a Model with its parts (inline) to paint the icon from");
      ws::icons::IconPainter painter(kIconSize);
      painter.addModel(*parts, file.string());
      ws::icons::Image image = painter.paint();
      fs::path png = out / (icon + ".png");
      if (!stbi_write_png(png.string().c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4))
        return fail("cannot write " + png.string());
    }
    std::printf("icon_generator: %zu icons in %s\n", done.size(), out.string().c_str());
  } catch (const std::exception& e) {
    return fail(e.what());
  }
  return 0;
}
