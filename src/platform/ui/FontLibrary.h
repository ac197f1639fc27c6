#pragma once
// The faces of the interface, read on first use from the files named by the settings "ui.font"
// and "ui.boldFont" (DejaVu Sans and DejaVu Sans Bold from fonts-dejavu-core by default).
#include <memory>
#include <string>

namespace ws {

class Font;
class Settings;

class FontLibrary {
 public:
  static constexpr const char* kRegularKey = "ui.font";
  static constexpr const char* kBoldKey = "ui.boldFont";
  static void declareSettings(Settings& settings);

  explicit FontLibrary(const Settings& settings) : settings_(settings) {}
  // Throw ContentError naming the font file and the setting when the face cannot be read.
  const Font& regular();
  const Font& bold();

 private:
  std::shared_ptr<Font> load(const char* key);

  const Settings& settings_;
  std::shared_ptr<Font> regular_, bold_;
};

}  // namespace ws
