#pragma once
// A subsystem of the engine (physics, navigation, tweens, rendering...) that takes part in the
// frame. Systems are started with Engine::addSystem<T>() when the engine is made, reached with
// Engine::system<T>() and live as long as the engine.
namespace ws {

class Engine;
struct Scene;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // Lower runs first within a phase.
  virtual int order() const { return 0; }
  virtual void inputStep() {}              // input events, then interface pointer events
  virtual void physicsStep(float /*dt*/) {}  // after the physics-step hooks of components
  virtual void tweenStep() {}
  virtual void navigationStep() {}
  virtual void animationStep() {}
  virtual void renderStep() {}
  virtual void endOfFrame() {}
  virtual void sceneUnloaded(Scene&) {}
};

}  // namespace ws
