/*
 * Takes pictures by two readback routes, the finished screen frame or a camera drawn into its own
 * render target, and by a third that hands a file name straight to the render system. Both
 * readbacks wait for the end of the frame and pass their RGB rows to ReadPixels, which leaves the
 * cropped or padded result in `mtexture`. Save then writes whatever `mtexture` holds, so
 * ReadPixels has to come first.
 */
#include "util/Screenshot.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/PngWriter.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "platform/scene/Engine.h"

namespace ws {

int64_t Screenshot::systemUnixTimeMs() {
  auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

void Screenshot::start() {
  if (!cam) cam = Ref<Camera>(getComponent<Camera>());
}

void Screenshot::M1() {
  if (Camera* c = cam.get()) c->setEnabled(true);
  capture = true;
  startRoutine(CaptureAndSave03());
  logInfo("REC!");
}

void Screenshot::M2() {
  cam = Ref<Camera>(getComponent<Camera>());
  M1();
}

Routine Screenshot::CaptureAndSave01() {
  // The flag is looked at once per round, so clearing `capture` ends the loop after the current
  // wait, not at once.
  while (capture) {
    std::string file = std::to_string(unixTimeMs()) + ".png";
    engine().system<RenderSystem>().capturePng(file);
    co_await Wait::seconds(1);
  }
}

Routine Screenshot::CaptureAndSave02() {
  co_await Wait::endOfFrame();
  RgbImage screen = engine().system<RenderSystem>().readFrame();
  if (screen.empty()) {
    logWarning("Screenshot on {}: nothing has been drawn, no picture taken", gameObject().name());
    co_return;
  }
  ReadPixels(screen);
  Save(std::to_string(unixTimeMs()) + ".png");
}

Routine Screenshot::CaptureAndSave03() {
  co_await Wait::endOfFrame();
  Camera* c = cam.get();
  if (!c) {
    logError("Screenshot on {}: there is no camera to capture", gameObject().name());
    co_return;
  }
  RenderSystem& render = engine().system<RenderSystem>();
  // The same lower limit of 1 as in ReadPixels, so the drawn picture and the region read from it
  // have equal sizes.
  rt = Texture::renderTarget(std::max(width, 1), std::max(height, 1), "Screenshot");
  c->targetTexture = rt;
  c->render();
  RgbImage drawn = render.readTexture(*rt);
  // Detached before the emptiness check, so the camera does not keep drawing into `rt` when the
  // capture is given up.
  c->targetTexture = nullptr;
  if (drawn.empty()) {
    logWarning("Screenshot on {}: the camera drew nothing ({} mode), no picture taken", gameObject().name(),
               displayModeName(render.mode()));
    co_return;
  }
  ReadPixels(drawn);
  std::string dataDir = engine().settings().getString("dataDir");
  // Where the picture goes and that it went there are news, not faults.
  logInfo("{}", dataDir);
  if (Save(dataDir + "/" + name + ".png")) logInfo("OK");
}

void Screenshot::ReadPixels(const RgbImage& picture) {
  ret = Vec4(0, 0, width, height);
  const int w = std::max(width, 1), h = std::max(height, 1);
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4, 0);
  // Every fourth byte is alpha. Setting it here makes pixels the picture does not cover opaque
  // black.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  // Both are stored from the top; the region starts at the bottom left of the picture.
  const int rows = std::min(h, picture.height), columns = std::min(w, picture.width);
  if (rows < h || columns < w)
    logWarning("Screenshot on {}: the region {} x {} is larger than the {} x {} picture; the rest stays black",
               gameObject().name(), w, h, picture.width, picture.height);
  for (int r = 0; r < rows; ++r) {
    // Counts rows up from the bottom on both sides. With a picture 1080 rows high and a region of
    // 720, r = 0 copies row 1079 to row 719, so the top 360 rows are cropped. With the heights
    // swapped, the top 360 rows of the result stay black.
    const uint8_t* from = &picture.rgb[static_cast<size_t>(picture.height - 1 - r) * picture.width * 3];
    uint8_t* to = &rgba[static_cast<size_t>(h - 1 - r) * w * 4];
    for (int x = 0; x < columns; ++x)
      for (int k = 0; k < 3; ++k) to[x * 4 + k] = from[x * 3 + k];
  }
  mtexture = Texture::fromPixels(w, h, std::move(rgba), "Screenshot");
}

RgbImage Screenshot::PictureOfTexture() const {
  RgbImage out;
  out.width = mtexture->width();
  out.height = mtexture->height();
  const std::vector<uint8_t>& rgba = mtexture->pixels();
  out.rgb.resize(static_cast<size_t>(out.width) * out.height * 3);
  // Four bytes in, three out: pixel 2 is read from bytes 8 to 10 and written to 6 to 8, and its
  // alpha is dropped.
  for (size_t i = 0, j = 0; i < rgba.size(); i += 4, j += 3)
    for (int k = 0; k < 3; ++k) out.rgb[j + k] = rgba[i + k];
  return out;
}

bool Screenshot::Save(const std::string& file) {
  std::string error;
  if (PngWriter::write(file, PictureOfTexture(), &error)) return true;
  logError("Screenshot on {}: {}", gameObject().name(), error);
  return false;
}

}  // namespace ws
