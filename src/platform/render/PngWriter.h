#pragma once
// Writes pictures as 24-bit RGB PNG files. The file is written beside its final name and
// renamed over it, so a failed write never leaves half a picture.
#include <filesystem>
#include <string>

#include "platform/render/RgbImage.h"

namespace ws {

class PngWriter {
 public:
  // Returns false and says why in `error` when the picture is empty or the file cannot be written.
  static bool write(const std::filesystem::path& file, const RgbImage& image, std::string* error = nullptr);
};

}  // namespace ws
