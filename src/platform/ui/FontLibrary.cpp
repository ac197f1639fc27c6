/*
 * Loads the regular and the bold face on first request from the paths held in the settings, and
 * keeps each for later calls.
 */
#include "platform/ui/FontLibrary.h"

#include "platform/core/ContentError.h"
#include "platform/core/Settings.h"
#include "platform/ui/Font.h"

namespace ws {

void FontLibrary::declareSettings(Settings& settings) {
  settings.declare(kRegularKey, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  settings.declare(kBoldKey, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
}

const Font& FontLibrary::regular() {
  // A failed load throws before the assignment, so the pointer stays empty and the next call reads
  // the setting and tries again.
  if (!regular_) regular_ = load(kRegularKey);
  return *regular_;
}

const Font& FontLibrary::bold() {
  if (!bold_) bold_ = load(kBoldKey);
  return *bold_;
}

std::shared_ptr<Font> FontLibrary::load(const char* key) {
  std::string file = settings_.getString(key);
  try {
    return Font::load(file);
  } catch (const ContentError& e) {
    // Rethrown to add the setting and a remedy; expected() carries over the reason that Font::load
    // gave.
    throw ContentError(file, std::string("setting ") + key, e.expected() + "; install fonts-dejavu-core or set " + key);
  }
}

}  // namespace ws
