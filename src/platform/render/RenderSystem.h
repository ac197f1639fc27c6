#pragma once
// Draws each frame: cameras with a target texture first, then the screen's cameras by depth,
// then the interface's overlay quads. Owns the window (or offscreen surface) and takes its
// events: closing quits, F11 toggles fullscreen, losing focus or minimising pauses the app.
//
// Without open() (or when no GL context can be made) it runs headless: every component works,
// nothing is drawn and captures report that there is no picture.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/ComponentList.h"
#include "platform/render/DisplayMode.h"
#include "platform/render/FrameQueue.h"
#include "platform/render/OverlayQuad.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RgbImage.h"
#include "platform/scene/EngineSystem.h"

namespace ws {

class Engine;
class Camera;
class Light;
class Renderer;
class ParticleSystem;
class TrailRenderer;
class SpriteRenderer;
class Texture;
class Window;
class SceneRenderer;
class OverlayRenderer;

struct RenderConfig {
  DisplayMode mode = DisplayMode::Headless;
  int width = 1280;
  int height = 720;
  std::string title = "Wildscope";
  bool vsync = true;
  bool fullscreen = false;
  std::filesystem::path icon;  // a PNG the desktop shows for the window; empty: none
};

class RenderSystem : public EngineSystem {
 public:
  // Window events are taken before input (InputSystem::kOrder) and the interface.
  static constexpr int kOrder = -200;
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;

  explicit RenderSystem(Engine& engine);
  ~RenderSystem() override;
  int order() const override { return kOrder; }

  // Opens the display; a window that cannot be made falls back to offscreen, offscreen to
  // headless, each with one log line saying why. Returns the mode obtained.
  DisplayMode open(const RenderConfig& config);
  // Why the last open() did not give the mode it was asked for; empty when it did.
  const std::string& openProblem() const { return openProblem_; }
  void close();
  DisplayMode mode() const { return mode_; }
  bool hasGl() const;
  // Size of the screen's frame in pixels.
  int width() const;
  int height() const;
  // Offscreen and headless frames take this size; a window takes its own.
  void setSize(int width, int height);
  // The window's own size (nothing without a window).
  void setWindowSize(int width, int height);
  void setFullscreen(bool on);
  bool fullscreen() const;
  // The window's size in points as it stands (a window may be resized or fitted to the screen);
  // without a window, the frame's size.
  int windowWidth() const;
  int windowHeight() const;
  // Called after F11 switched fullscreen on or off, so the choice can be kept.
  void setFullscreenKeyListener(std::function<void(bool on)> listener) { fullscreenKey_ = std::move(listener); }
  Window* window() const { return window_.get(); }

  // Interface layers, asked for their quads each drawn frame in `order` (then in the order
  // they were added) with the frame's size. Returns an id for removeOverlaySource.
  int addOverlaySource(int order, OverlaySource source);
  void removeOverlaySource(int id);

  // The last drawn frame, 24-bit RGB, rows from the top; empty when nothing was drawn.
  RgbImage readFrame() const;
  // What a render texture holds now; empty without GL.
  RgbImage readTexture(Texture& texture) const;
  // PNG of the last frame. False (with a log line) when there is no picture or no file.
  bool capturePng(const std::filesystem::path& file);
  // Renders `camera` once at width x height into a PNG; its own target is left as it was.
  bool captureCamera(Camera& camera, int width, int height, const std::filesystem::path& file);
  RgbImage renderCameraImage(Camera& camera, int width, int height);
  // Draws one camera now into its target texture (or the screen's frame).
  void renderCameraNow(Camera& camera);
  // Draws a whole frame now (the frame loop does this in its render step).
  void renderFrame();

  // Draw calls of the last frame: 3D and overlay.
  int drawCalls() const { return drawCalls_; }
  int framesDrawn() const { return framesDrawn_; }

  // Light and atmosphere in force.
  Atmosphere atmosphere() const;
  Light* sun() const;

  ComponentList<Renderer>& renderers() { return renderers_; }
  ComponentList<Camera>& cameras() { return cameras_; }
  ComponentList<Light>& lights() { return lights_; }
  ComponentList<RenderSettings>& settingsList() { return settings_; }
  ComponentList<ParticleSystem>& particleSystems() { return particles_; }
  ComponentList<TrailRenderer>& trails() { return trails_; }
  ComponentList<SpriteRenderer>& sprites() { return sprites_; }

  void inputStep() override;
  void renderStep() override;
  void endOfFrame() override;

 private:
  struct Source {
    int id, order;
    OverlaySource fn;
  };
  bool startGl();
  void setWindowIcon(const std::filesystem::path& png);
  bool worldDrawnNow(const std::vector<Camera*>& cameras) const;
  bool readyToDraw(bool worldDrawn);
  void handleWindowEvents();
  void setPaused(bool focused, bool minimised);
  void ensureFrameTarget();
  void drawCamera(Camera& camera);
  void present();
  std::vector<Camera*> camerasByDepth() const;
  bool firstScreenCameraCoversAll(const std::vector<Camera*>& byDepth) const;
  RgbImage readBound(int width, int height) const;

  Engine& engine_;
  DisplayMode mode_ = DisplayMode::Headless;
  std::string openProblem_;
  std::unique_ptr<Window> window_;
  FrameQueue frames_;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<OverlayRenderer> overlay_;
  std::shared_ptr<Texture> frame_;
  int width_ = kDefaultWidth, height_ = kDefaultHeight;
  std::vector<Source> sources_;
  int nextSourceId_ = 1;
  OverlayList quads_;
  bool focused_ = true, minimised_ = false, paused_ = false;
  std::function<void(bool)> fullscreenKey_;
  int drawCalls_ = 0;
  int framesDrawn_ = 0;
  bool frameValid_ = false;

  ComponentList<Renderer> renderers_;
  ComponentList<Camera> cameras_;
  ComponentList<Light> lights_;
  ComponentList<RenderSettings> settings_;
  ComponentList<ParticleSystem> particles_;
  ComponentList<TrailRenderer> trails_;
  ComponentList<SpriteRenderer> sprites_;
};

}  // namespace ws
