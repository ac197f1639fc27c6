/*
 * Checks an RGB picture, encodes it as PNG in memory and hands the finished bytes to Files for
 * writing.
 */
#include "platform/render/PngWriter.h"

#include <stb/stb_image_write.h>

#include "platform/core/Files.h"

namespace ws {

bool PngWriter::write(const std::filesystem::path& file, const RgbImage& image, std::string* error) {
  // The encoder trusts the dimensions, so the buffer must match them exactly: 4x2 pixels need 24
  // bytes.
  if (image.empty() || image.rgb.size() != static_cast<size_t>(image.width) * image.height * 3) {
    if (error) *error = "no picture to write to " + file.string();
    return false;
  }
  std::string bytes;
  auto append = [](void* to, void* data, int size) {
    static_cast<std::string*>(to)->append(static_cast<const char*>(data), static_cast<size_t>(size));
  };
  if (!stbi_write_png_to_func(append, &bytes, image.width, image.height, 3, image.rgb.data(), image.width * 3)) {
    if (error) *error = "PNG encoding failed for " + file.string();
    return false;
  }
  return Files::writeAtomic(file, bytes, error);
}

}  // namespace ws
