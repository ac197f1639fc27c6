/*
 * Checks the picture and corner in the constructor, then Slice lays a 3 x 3 grid over the picture
 * and Cut copies each cell into a new texture.
 */
#include "util/TiledTexture2D.h"

#include <cstring>
#include <vector>

#include "platform/render/Texture.h"
#include "util/LogTools.h"

namespace ws {

TiledTexture2D::TiledTexture2D(std::shared_ptr<Texture> sourceTexture, int32_t corner) {
  if (!sourceTexture) {
    LogTools::LogEditorOnly(*this, "sourceTexture is null!");
    return;
  }
  // Stored before the corner check, so a refused corner still leaves Source() set, with Corner()
  // at 0 and no map.
  source_ = std::move(sourceTexture);
  // A negative corner would make rectangles reaching outside the picture.
  if (corner < 0 || source_->width() < 2 * corner || source_->height() < 2 * corner) {
    LogTools::LogEditorOnly(*this, "invalid Corner size!");
    return;
  }
  corner_ = corner;
  // Slice writes through the optional, so the map must exist first.
  textureMap_.emplace();
  Slice();
}

void TiledTexture2D::Slice() {
  // A corner of 0 passes the constructor's check and leaves a map of nine empty pieces.
  if (corner_ == 0 || !source_) return;
  const int w = source_->width(), h = source_->height(), c = corner_;
  // A width of 64 with corner 16 gives starts 0, 16, 48 and widths 16, 32, 16.
  const int xs[3] = {0, c, w - c}, widths[3] = {c, w - 2 * c, c};
  const int ys[3] = {0, c, h - c}, heights[3] = {c, h - 2 * c, c};
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column)
      (*textureMap_)[row][column] = Cut(xs[column], ys[row], widths[column], heights[row]);
}

std::shared_ptr<Texture> TiledTexture2D::Cut(int x, int y, int w, int h) const {
  if (w <= 0 || h <= 0) return nullptr;
  const std::vector<uint8_t>& from = source_->pixels();
  const size_t sourceStride = static_cast<size_t>(source_->width()) * 4, stride = static_cast<size_t>(w) * 4;
  std::vector<uint8_t> pixels(stride * h);
  // Texture rows are stored from the top; the piece's bottom row y is source row H - 1 - y.
  const int topRow = source_->height() - y - h;
  // Copied row by row because source rows are longer than the piece's rows.
  for (int r = 0; r < h; ++r)
    std::memcpy(&pixels[r * stride], &from[(topRow + r) * sourceStride + static_cast<size_t>(x) * 4], stride);
  return Texture::fromPixels(w, h, std::move(pixels), source_->name() + "/" + std::to_string(x) + "," + std::to_string(y));
}

}  // namespace ws
