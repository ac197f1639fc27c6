// Makes the icon of every animal kind of the game data: for each kind, the model of its
// template (Npc/<NpcName>) is painted into <out>/<Icon>.png. The game's own icon is the deer:
// painted as the window's icon (<out>/Wildscope.png) and, given a third folder, at every size a
// desktop's icon theme asks for (<hicolor>/<N>x<N>/apps/wildscope.png).
//   icon_generator <assets/Resources> <generated/Resources/Icon> [<generated/hicolor>]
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
constexpr int kWindowIconSize = 64;
constexpr int kThemeSizes[] = {16, 32, 48, 64, 128, 256, 512};
constexpr const char* kGameIconKind = "Deer";

// Finds the first Model component that has parts, or null. The pointer leads into tpl, which must
// outlive its use.
const Json* modelParts(const Json& tpl) {
  if (!tpl.contains("components")) return nullptr;
  for (const Json& c : tpl["components"])
    if (c.value("type", "") == "Model" && c.contains("parts")) return &c["parts"];
  return nullptr;
}

// Returns the exit status, so that main can report and leave in one statement.
int fail(const std::string& message) {
  std::fprintf(stderr, "icon_generator: %s\n", message.c_str());
  return 1;
}

// The model of Npc/<name> painted size x size; throws ContentError naming the template.
ws::icons::Image paintKind(const fs::path& resources, const std::string& name, int size) {
  fs::path file = resources / "Npc" / (name + ".json");
  Json tpl = ws::Files::readJson(file);
  const Json* parts = modelParts(tpl);
  if (!parts) throw ws::ContentError(file.string(), "/components", "a Model with its parts (inline) to paint the icon from");
  ws::icons::IconPainter painter(size);
  painter.addModel(*parts, file.string());
  return painter.paint();
}

bool writePng(const fs::path& png, const ws::icons::Image& image) {
  fs::create_directories(png.parent_path());
  return stbi_write_png(png.string().c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) != 0;
}

int paintGameIcons(const fs::path& resources, const fs::path& out, const fs::path& hicolor) {
  if (!writePng(out / "Wildscope.png", paintKind(resources, kGameIconKind, kWindowIconSize)))
    return fail("cannot write " + (out / "Wildscope.png").string());
  if (hicolor.empty()) return 0;
  for (int size : kThemeSizes) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    const fs::path png = hicolor / folder / "apps" / "wildscope.png";
    if (!writePng(png, paintKind(resources, kGameIconKind, size))) return fail("cannot write " + png.string());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) return fail("usage: icon_generator <resources folder> <icon folder> [<hicolor folder>]");
  const fs::path resources = argv[1], out = argv[2], hicolor = argc == 4 ? argv[3] : "";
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
      fs::path png = out / (icon + ".png");
      if (!writePng(png, paintKind(resources, name, kIconSize))) return fail("cannot write " + png.string());
    }
    if (int failed = paintGameIcons(resources, out, hicolor)) return failed;
    std::printf("icon_generator: %zu icons and the game's own in %s\n", done.size(), out.string().c_str());
  } catch (const std::exception& e) {
    return fail(e.what());
  }
  return 0;
}
