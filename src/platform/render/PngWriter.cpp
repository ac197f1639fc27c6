/*
 * Encodes an RGB picture to PNG in memory with stb, then hands the bytes to Files::writeAtomic;
 * the defines keep stb's implementation private to this translation unit.
 */
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "platform/render/PngWriter.h"

#include <stb/stb_image_write.h>

#include "platform/core/Files.h"

namespace ws {

bool PngWriter::write(const std::filesystem::path& file, const RgbImage& image, std::string* error) {
  // Widening the width first keeps the product out of int range trouble; a 4x2 picture must hold
  // exactly 24 bytes.
  if (image.empty() || image.rgb.size() != static_cast<size_t>(image.width) * image.height * 3) {
    if (error) *error = "no picture to write to " + file.string();
    return false;
  }
  int size = 0;
  unsigned char* png = stbi_write_png_to_mem(image.rgb.data(), image.width * 3, image.width, image.height, 3, &size);
  if (!png) {
    if (error) *error = "PNG encoding failed for " + file.string();
    return false;
  }
  std::string bytes(reinterpret_cast<const char*>(png), static_cast<size_t>(size));
  STBIW_FREE(png);
  return Files::writeAtomic(file, bytes, error);
}

}  // namespace ws
