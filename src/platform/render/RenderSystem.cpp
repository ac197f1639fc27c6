#include "platform/render/RenderSystem.h"

#include <SDL2/SDL.h>
#include "platform/render/GlApi.h"

#include <algorithm>
#include <chrono>

#include "platform/core/ContentError.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/GlContext.h"
#include "platform/render/Light.h"
#include "platform/render/OverlayRenderer.h"
#include "platform/render/PngWriter.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Texture.h"
#include "platform/render/Window.h"
#include "platform/scene/Engine.h"

namespace ws {

RenderSystem::RenderSystem(Engine& engine) : engine_(engine) {}

RenderSystem::~RenderSystem() { close(); }

DisplayMode RenderSystem::open(const RenderConfig& config) {
  close();
  width_ = std::max(config.width, 1);
  height_ = std::max(config.height, 1);
  std::string why;
  openProblem_.clear();
  if (config.mode == DisplayMode::Window) {
    window_ = Window::open(DisplayMode::Window, width_, height_, config.title, &why);
    if (!window_) logWarning("render: no window ({}); rendering offscreen instead", why);
    if (!window_) openProblem_ = why;
  }
  if (!window_ && config.mode != DisplayMode::Headless) {
    window_ = Window::open(DisplayMode::Offscreen, width_, height_, config.title, &why);
    if (!window_) logWarning("render: no offscreen rendering ({}); running headless", why);
    if (!window_ && openProblem_.empty()) openProblem_ = why;
  }
  if (window_ && !startGl()) {
    window_.reset();
    if (openProblem_.empty()) openProblem_ = "the renderer cannot start";
  }
  mode_ = window_ ? window_->mode() : DisplayMode::Headless;
  // SDL may fall back to its offscreen driver when no other one reaches the display.
  if (config.mode == DisplayMode::Window && mode_ != DisplayMode::Window && openProblem_.empty())
    openProblem_ = std::string("no video driver reaches the display (only ") + displayModeName(mode_) +
                   " rendering is available)";
  if (window_) {
    window_->setVsync(config.vsync);
    if (config.fullscreen) window_->setFullscreen(true);
    if (mode_ == DisplayMode::Window && !config.icon.empty()) setWindowIcon(config.icon);
    logInfo("render: {} {}x{} on {}", displayModeName(mode_), width(), height(),
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  }
  return mode_;
}

void RenderSystem::setWindowIcon(const std::filesystem::path& png) {
  try {
    const std::shared_ptr<Texture> picture = Texture::loadPng(png);
    window_->setIcon(picture->width(), picture->height(), picture->pixels());
  } catch (const ContentError& e) {
    logWarning("render: the window has no icon: {}", e.what());
  }
}

// The interface's program is built with the window; the world's programs only once a frame
// draws any of the world (or from the second frame on), so a first frame of the interface alone,
// the start screen, goes without their cost.
bool RenderSystem::startGl() {
  try {
    scene_ = std::make_unique<SceneRenderer>();
    overlay_ = std::make_unique<OverlayRenderer>();
    return true;
  } catch (const std::exception& e) {
    logWarning("render: the renderer cannot start ({}); running headless", e.what());
    scene_.reset();
    overlay_.reset();
    return false;
  }
}

bool RenderSystem::worldDrawnNow(const std::vector<Camera*>& cameras) const {
  if (framesDrawn_ > 0 || !renderers_.empty() || !particles_.empty() || !trails_.empty() || !sprites_.empty())
    return true;
  return std::any_of(cameras.begin(), cameras.end(),
                     [](const Camera* c) { return c->clearFlags == CameraClearFlags::Skybox; });
}

// Builds the world's programs when they are wanted and missing; when one does not build, the
// game goes on without pictures, as it does when the renderer cannot start at all.
bool RenderSystem::readyToDraw(bool worldDrawn) {
  if (!worldDrawn || scene_->shadersBuilt()) return true;
  const auto began = std::chrono::steady_clock::now();
  try {
    scene_->buildShaders();
  } catch (const std::exception& e) {
    logWarning("render: the renderer cannot start ({}); running headless", e.what());
    close();
    return false;
  }
  Log::logger()->debug("render: the world's shaders built in {:.1f} ms",
                       std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count());
  return true;
}

void RenderSystem::close() {
  if (window_) frames_.clear();
  frame_.reset();
  scene_.reset();
  overlay_.reset();
  window_.reset();
  // The closed window's last events (hidden, focus lost) stay in SDL's queue, which outlives it,
  // and the next window gets the same number: left there, they would pause the next game.
  if (SDL_WasInit(SDL_INIT_EVENTS)) SDL_FlushEvent(SDL_WINDOWEVENT);
  mode_ = DisplayMode::Headless;
  frameValid_ = false;
}

bool RenderSystem::hasGl() const { return window_ && scene_ && GlContext::current(); }

int RenderSystem::width() const {
  return window_ && window_->mode() == DisplayMode::Window ? window_->width() : width_;
}

int RenderSystem::height() const {
  return window_ && window_->mode() == DisplayMode::Window ? window_->height() : height_;
}

void RenderSystem::setSize(int w, int h) {
  width_ = std::max(w, 1);
  height_ = std::max(h, 1);
}

void RenderSystem::setWindowSize(int w, int h) {
  if (window_) window_->setSize(std::max(w, 1), std::max(h, 1));
}

void RenderSystem::setFullscreen(bool on) {
  if (window_) window_->setFullscreen(on);
}

bool RenderSystem::fullscreen() const { return window_ && window_->fullscreen(); }

int RenderSystem::windowWidth() const {
  return window_ && window_->mode() == DisplayMode::Window ? window_->pointSize().x : width_;
}

int RenderSystem::windowHeight() const {
  return window_ && window_->mode() == DisplayMode::Window ? window_->pointSize().y : height_;
}

int RenderSystem::addOverlaySource(int order, OverlaySource source) {
  int id = nextSourceId_++;
  sources_.push_back({id, order, std::move(source)});
  std::stable_sort(sources_.begin(), sources_.end(), [](const Source& a, const Source& b) { return a.order < b.order; });
  return id;
}

void RenderSystem::removeOverlaySource(int id) {
  std::erase_if(sources_, [id](const Source& s) { return s.id == id; });
}

Atmosphere RenderSystem::atmosphere() const {
  return settings_.empty() ? Atmosphere() : settings_.items().back()->atmosphere();
}

Light* RenderSystem::sun() const { return lights_.empty() ? nullptr : lights_.items().front(); }

void RenderSystem::inputStep() {
  if (!window_) return;
  SDL_PumpEvents();
  handleWindowEvents();
}

void RenderSystem::handleWindowEvents() {
  if (window_) window_->followPage();
  // A window destroyed from outside sends no close: the game leaves as if it had been closed.
  if (window_->lost()) engine_.requestQuit();
  SDL_Event events[64];
  int n;
  while ((n = SDL_PeepEvents(events, 64, SDL_GETEVENT, SDL_QUIT, SDL_SYSWMEVENT)) > 0)
    for (int i = 0; i < n; ++i) {
      const SDL_Event& e = events[i];
      if (e.type == SDL_QUIT) engine_.requestQuit();
      if (e.type != SDL_WINDOWEVENT) continue;
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: engine_.requestQuit(); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: setPaused(false, minimised_); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: setPaused(true, minimised_); break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: setPaused(focused_, true); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: setPaused(focused_, false); break;
        default: break;
      }
    }
  // F11 is looked at, not taken: the keyboard belongs to the input system.
  while ((n = SDL_PeepEvents(events, 64, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_KEYDOWN)) > 0) {
    for (int i = 0; i < n; ++i)
      if (events[i].key.keysym.scancode == SDL_SCANCODE_F11 && !events[i].key.repeat) {
        window_->setFullscreen(!window_->fullscreen());
        if (fullscreenKey_) fullscreenKey_(window_->fullscreen());
      }
    break;
  }
}

void RenderSystem::setPaused(bool focused, bool minimised) {
  focused_ = focused;
  minimised_ = minimised;
  bool paused = !focused_ || minimised_;
  if (paused == paused_) return;
  paused_ = paused;
  engine_.applicationPause(paused);
}

void RenderSystem::endOfFrame() {
  // Events nobody reads (text input, devices, clipboard) would pile up.
  if (window_) SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

void RenderSystem::renderStep() {
  if (hasGl()) renderFrame();
}

void RenderSystem::ensureFrameTarget() {
  if (!frame_ || frame_->width() != width() || frame_->height() != height())
    frame_ = Texture::renderTarget(width(), height(), "screen");
}

std::vector<Camera*> RenderSystem::camerasByDepth() const {
  std::vector<Camera*> list = cameras_.items();
  std::stable_sort(list.begin(), list.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return list;
}

// The first camera on the screen clears (or paints the sky over) the whole frame itself, so the
// frame need not be cleared before it: a full-screen clear is a large share of a software frame.
bool RenderSystem::firstScreenCameraCoversAll(const std::vector<Camera*>& byDepth) const {
  for (Camera* c : byDepth) {
    if (c->targetTexture) continue;
    bool clears = c->clearFlags == CameraClearFlags::Skybox || c->clearFlags == CameraClearFlags::SolidColor;
    return clears && c->rect.x <= 0 && c->rect.y <= 0 && c->rect.x + c->rect.z >= 1 && c->rect.y + c->rect.w >= 1;
  }
  return false;
}

void RenderSystem::drawCamera(Camera& camera) {
  SceneView view;
  view.renderers = &renderers_.items();
  view.particles = &particles_.items();
  view.trails = &trails_.items();
  view.sprites = &sprites_.items();
  view.atmosphere = atmosphere();
  if (Light* light = sun()) {
    view.sunDirection = light->direction();
    view.sunColor = Vec3(light->color) * light->intensity;
  }
  uint32_t fbo = camera.targetTexture ? camera.targetTexture->glFramebuffer() : frame_->glFramebuffer();
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  scene_->draw(camera, view);
  drawCalls_ += scene_->drawCalls();
}

void RenderSystem::renderFrame() {
  if (!hasGl()) return;
  std::vector<Camera*> order = camerasByDepth();
  if (!readyToDraw(worldDrawnNow(order))) return;
  ensureFrameTarget();
  drawCalls_ = 0;
  for (Camera* c : order)
    if (c->targetTexture) drawCamera(*c);
  glBindFramebuffer(GL_FRAMEBUFFER, frame_->glFramebuffer());
  if (!firstScreenCameraCoversAll(order)) {
    glViewport(0, 0, width(), height());
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (Camera* c : order)
    if (!c->targetTexture) drawCamera(*c);
  quads_.clear();
  for (Source& s : std::vector<Source>(sources_)) s.fn(quads_, width(), height());
  glBindFramebuffer(GL_FRAMEBUFFER, frame_->glFramebuffer());
  overlay_->draw(quads_, width(), height());
  drawCalls_ += overlay_->drawCalls();
  if (window_->mode() == DisplayMode::Window) {
    present();
    window_->swap();
  }
  frames_.endFrame();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (++framesDrawn_ % 600 == 0) scene_->releaseUnusedMeshes();
  frameValid_ = true;
}

// The first frame reaches the window through the interface's own program: a software driver
// builds the programs of a framebuffer blit the first time one is asked for (23 ms with
// llvmpipe), a cost the second frame, still on the start screen, carries better. From then on
// the blit copies: frame after frame it costs less than drawing the picture.
void RenderSystem::present() {
  if (framesDrawn_ == 0) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    overlay_->copy(frame_, width(), height());
    return;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_->glFramebuffer());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, width(), height(), 0, 0, width(), height(), GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void RenderSystem::renderCameraNow(Camera& camera) {
  if (!hasGl() || !readyToDraw(true)) return;
  ensureFrameTarget();
  drawCamera(camera);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

RgbImage RenderSystem::readBound(int w, int h) const {
  RgbImage img;
  img.width = w;
  img.height = h;
  img.rgb.resize(static_cast<size_t>(w) * h * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  if constexpr (GlApi::kEmbedded) {
    // WebGL2 reads only RGBA for certain.
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    for (size_t i = 0, n = static_cast<size_t>(w) * h; i < n; ++i)
      std::copy_n(rgba.begin() + static_cast<long>(i * 4), 3, img.rgb.begin() + static_cast<long>(i * 3));
  } else {
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, img.rgb.data());
  }
  // GL's rows start at the bottom.
  const size_t row = static_cast<size_t>(w) * 3;
  for (int y = 0; y < h / 2; ++y)
    std::swap_ranges(img.rgb.begin() + static_cast<long>(y * row), img.rgb.begin() + static_cast<long>((y + 1) * row),
                     img.rgb.begin() + static_cast<long>((h - 1 - y) * row));
  return img;
}

RgbImage RenderSystem::readFrame() const {
  if (!hasGl() || !frameValid_ || !frame_) return {};
  glBindFramebuffer(GL_FRAMEBUFFER, frame_->glFramebuffer());
  RgbImage img = readBound(frame_->width(), frame_->height());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return img;
}

RgbImage RenderSystem::readTexture(Texture& texture) const {
  if (!hasGl() || !texture.isRenderTarget()) return {};
  glBindFramebuffer(GL_FRAMEBUFFER, texture.glFramebuffer());
  RgbImage img = readBound(texture.width(), texture.height());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return img;
}

bool RenderSystem::capturePng(const std::filesystem::path& file) {
  RgbImage img = readFrame();
  if (img.empty()) {
    logWarning("capture: no picture for {} ({} mode draws nothing yet)", file.string(), displayModeName(mode_));
    return false;
  }
  std::string error;
  if (PngWriter::write(file, img, &error)) return true;
  logError("capture: {}", error);
  return false;
}

RgbImage RenderSystem::renderCameraImage(Camera& camera, int w, int h) {
  if (!hasGl() || w <= 0 || h <= 0) return {};
  auto target = Texture::renderTarget(w, h, "capture");
  std::shared_ptr<Texture> own = camera.targetTexture;
  camera.targetTexture = target;
  renderCameraNow(camera);
  camera.targetTexture = own;
  return readTexture(*target);
}

bool RenderSystem::captureCamera(Camera& camera, int w, int h, const std::filesystem::path& file) {
  RgbImage img = renderCameraImage(camera, w, h);
  if (img.empty()) {
    logWarning("capture: no picture of a camera for {} ({} mode draws nothing)", file.string(), displayModeName(mode_));
    return false;
  }
  std::string error;
  if (PngWriter::write(file, img, &error)) return true;
  logError("capture: {}", error);
  return false;
}

}  // namespace ws
