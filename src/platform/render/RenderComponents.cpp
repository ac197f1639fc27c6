/*
 * Ties the type names and field names used in content to the C++ component classes and their
 * members. Each add() yields a builder, and each field() on it pairs a content name with a pointer
 * to a member. The compiler checks the member but not the string, so a member can be renamed
 * freely while a changed string breaks existing content. Fields common to renderers go through one
 * shared helper.
 */
#include "platform/render/RenderComponents.h"

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Model.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Terrain.h"
#include "platform/render/TextureCodec.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/ComponentRegistry.h"

namespace ws {

namespace {
// A template because each component type has its own builder type. The pointers go through
// Renderer, so T has to derive from it. The content name "material" sets sharedMaterial.
template <class T>
void rendererFields(ComponentTypeBuilder<T>& b) {
  b.field("color", &Renderer::color)
      .field("lit", &Renderer::lit)
      .field("alpha", &Renderer::alpha)
      .field("material", &Renderer::sharedMaterial);
}
}  // namespace

void registerRenderComponents(ComponentRegistry& registry) {
  auto mesh = registry.add<MeshRenderer>("MeshRenderer");
  // The content name differs from the member here: "mesh" sets shape.
  mesh.field("mesh", &MeshRenderer::shape);
  rendererFields(mesh);

  // The terrain's shape and colouring are reached through HeightFieldParams; the shared renderer
  // fields are added on top.
  auto terrain = registry.add<Terrain>("Terrain");
  terrain.field("size", &HeightFieldParams::size)
      .field("resolution", &HeightFieldParams::resolution)
      .field("height", &HeightFieldParams::height)
      .field("seed", &HeightFieldParams::seed)
      .field("noiseScale", &HeightFieldParams::noiseScale)
      .field("octaves", &HeightFieldParams::octaves)
      .field("lowColor", &HeightFieldParams::lowColor)
      .field("highColor", &HeightFieldParams::highColor)
      .field("slopeColor", &HeightFieldParams::slopeColor)
      .field("slopeLimit", &HeightFieldParams::slopeLimit);
  rendererFields(terrain);

  registry.add<Model>("Model").field("parts", &Model::parts);

  // RenderSystem multiplies the two for the sun: a colour channel of 0.5 at intensity 2 reaches
  // the scene as 1.
  registry.add<Light>("Light").field("color", &Light::color).field("intensity", &Light::intensity);

  // The data all lives in the Atmosphere base, so a setting added there needs a line here before
  // content can set it.
  registry.add<RenderSettings>("RenderSettings")
      .field("skyTopColor", &Atmosphere::skyTopColor)
      .field("skyHorizonColor", &Atmosphere::skyHorizonColor)
      .field("groundColor", &Atmosphere::groundColor)
      .field("fog", &Atmosphere::fog)
      .field("fogColor", &Atmosphere::fogColor)
      .field("fogDensity", &Atmosphere::fogDensity)
      .field("ambientColor", &Atmosphere::ambientColor);

  // A camera with a targetTexture is drawn before those on the screen, and depth orders each group
  // from low to high. The rect holds x, y, width and height as shares of the frame: 0, 0, 0.5, 1
  // covers half of it, so RenderSystem clears the whole frame first.
  registry.add<Camera>("Camera")
      .field("fieldOfView", &Camera::fieldOfView)
      .field("nearClipPlane", &Camera::nearClipPlane)
      .field("farClipPlane", &Camera::farClipPlane)
      .field("depth", &Camera::depth)
      .field("clearFlags", &Camera::clearFlags)
      .field("backgroundColor", &Camera::backgroundColor)
      .field("rect", &Camera::rect)
      .field("targetTexture", &Camera::targetTexture)
      .field("cullingMask", &Camera::cullingMask)
      .field("orthographic", &Camera::orthographic)
      .field("orthographicSize", &Camera::orthographicSize);

  // Covers every public data member of the class. The running state, such as live particles and
  // elapsed time, stays private and unregistered, so content describes an effect and not a moment
  // in it.
  registry.add<ParticleSystem>("ParticleSystem")
      .field("duration", &ParticleSystem::duration)
      .field("looping", &ParticleSystem::looping)
      .field("playOnAwake", &ParticleSystem::playOnAwake)
      .field("startDelay", &ParticleSystem::startDelay)
      .field("startLifetime", &ParticleSystem::startLifetime)
      .field("startSpeed", &ParticleSystem::startSpeed)
      .field("startSize", &ParticleSystem::startSize)
      .field("startColor", &ParticleSystem::startColor)
      .field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
      .field("endColor", &ParticleSystem::endColor)
      .field("endSizeScale", &ParticleSystem::endSizeScale)
      .field("lengthScale", &ParticleSystem::lengthScale)
      .field("shapeArea", &ParticleSystem::shapeArea)
      .field("gravityModifier", &ParticleSystem::gravityModifier)
      .field("rateOverTime", &ParticleSystem::rateOverTime)
      .field("burstCount", &ParticleSystem::burstCount)
      .field("maxParticles", &ParticleSystem::maxParticles)
      .field("shapeAngle", &ParticleSystem::shapeAngle)
      .field("shapeRadius", &ParticleSystem::shapeRadius)
      .field("worldSpace", &ParticleSystem::worldSpace)
      .field("useUnscaledTime", &ParticleSystem::useUnscaledTime)
      .field("additive", &ParticleSystem::additive)
      .field("seed", &ParticleSystem::seed);

  registry.add<TrailRenderer>("TrailRenderer")
      .field("time", &TrailRenderer::time)
      .field("startWidth", &TrailRenderer::startWidth)
      .field("endWidth", &TrailRenderer::endWidth)
      .field("startColor", &TrailRenderer::startColor)
      .field("endColor", &TrailRenderer::endColor)
      .field("minVertexDistance", &TrailRenderer::minVertexDistance)
      .field("emitting", &TrailRenderer::emitting);

  // The colour is SpriteRenderer's own, and the shared helper is not used, so lit, alpha and
  // material are not registered for sprites.
  registry.add<SpriteRenderer>("SpriteRenderer")
      .field("sprite", &SpriteRenderer::sprite)
      .field("color", &SpriteRenderer::color)
      .field("size", &SpriteRenderer::size)
      .field("flipX", &SpriteRenderer::flipX)
      .field("flipY", &SpriteRenderer::flipY);
}

}  // namespace ws
