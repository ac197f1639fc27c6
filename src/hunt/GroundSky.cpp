/*
 * Turns a level number into an hour and a weather, blends them into one look and puts it on the
 * scene. awake takes the level from the game manager, Show writes the look to the render settings
 * and the sun and switches the particles, and lateUpdate then keeps the active effect near the
 * main camera. The choice depends only on the level and the snowy flag, so IconOf agrees with what
 * Show displays for the same level.
 */
#include "hunt/GroundSky.h"

#include <cctype>

#include "core/Constant.h"
#include "core/GameManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace ws {

namespace {

// Blends colour only and keeps the alpha of `a`; t = 0 gives `a`, t = 1 the colour of `b`.
Vec4 mix(Vec4 a, Vec4 b, float t) { return Vec4(Vec3(a) + (Vec3(b) - Vec3(a)) * t, a.w); }
Vec4 scaled(Vec4 c, float f) { return Vec4(Vec3(c) * f, c.w); }

// Scrambles the level so that neighbouring levels get unrelated rolls. Unsigned arithmetic wraps,
// so the result is the same on every run.
uint32_t hashOf(int level) {
  uint32_t x = static_cast<uint32_t>(level) * 2654435761u;
  x ^= x >> 15;
  x *= 2246822519u;
  return x ^ (x >> 13);
}

std::string Utf8Lower(std::string s) {
  // The cast to unsigned char is needed because tolower is undefined for negative values other
  // than EOF.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

void setShown(GameObject* go, bool shown) {
  // An effect already in the wanted state is left alone, so showing the same weather again does
  // not restart it.
  if (!go || go->activeSelf() == shown) return;
  go->setActive(shown);
  // Weather that starts already falling, not from the clouds down.
  if (ParticleSystem* fall = shown ? go->getComponent<ParticleSystem>() : nullptr) {
    // Runs the particles one whole lifetime ahead before playing on from there.
    fall->simulate(fall->startLifetime, true, true);
    fall->play();
  }
}

}  // namespace

GroundSky::Hour GroundSky::HourOf(int level) {
  static constexpr Hour cycle[] = {Hour::Midday, Hour::Dawn, Hour::Midday, Hour::Dusk};
  // Levels 1 to 4 give midday, dawn, midday, dusk, then repeat. Adding 4 keeps the index from
  // going negative: level 0 gives -1 + 4 = 3, dusk.
  return cycle[static_cast<size_t>((level - 1) % 4 + 4) % 4];
}

GroundSky::Weather GroundSky::WeatherOf(int level, bool snowy) {
  // The first levels are clear; after that six in ten are, two hazy and two wet.
  if (level <= 3) return Weather::Clear;
  // Rolls 0 to 5 are clear, 6 and 7 haze, 8 and 9 wet. The snowy flag only chooses the kind of wet
  // weather, not which levels get it.
  const uint32_t roll = hashOf(level) % 10;
  if (roll < 6) return Weather::Clear;
  if (roll < 8) return Weather::Haze;
  return snowy ? Weather::Snow : Weather::Rain;
}

const char* GroundSky::Name(Hour hour) {
  switch (hour) {
    case Hour::Dawn: return "Dawn";
    case Hour::Dusk: return "Dusk";
    default: return "Midday";
  }
}

const char* GroundSky::Name(Weather weather) {
  switch (weather) {
    case Weather::Haze: return "Haze";
    case Weather::Rain: return "Rain";
    case Weather::Snow: return "Snow";
    default: return "Clear";
  }
}

std::string GroundSky::IconOf(int level, bool snowy) {
  const Weather w = WeatherOf(level, snowy);
  // Level 2 is clear at dawn and gives "SkyDawn"; in any other weather the hour is not shown.
  return std::string("Sky") + (w == Weather::Clear ? Name(HourOf(level)) : Name(w));
}

// Only the names are lowered, so `text` must already be lower case: "dawn" matches, "Dawn" does
// not. On failure `out` is untouched.
bool GroundSky::Parse(const std::string& text, Hour& out) {
  for (Hour h : {Hour::Dawn, Hour::Midday, Hour::Dusk})
    if (Utf8Lower(Name(h)) == text) return out = h, true;
  return false;
}

bool GroundSky::Parse(const std::string& text, Weather& out) {
  for (Weather w : {Weather::Clear, Weather::Haze, Weather::Rain, Weather::Snow})
    if (Utf8Lower(Name(w)) == text) return out = w, true;
  return false;
}

SkyLook GroundSky::LookOf(Hour hour, Weather weather) const {
  // Works on a copy, so the ground's three looks stay unchanged. No weather alters the sun's
  // elevation.
  SkyLook look = hour == Hour::Dawn ? dawn : hour == Hour::Dusk ? dusk : midday;
  switch (weather) {
    case Weather::Haze:
      look.skyTopColor = mix(look.skyTopColor, look.skyHorizonColor, 0.45f);
      look.fogColor = mix(look.fogColor, look.skyHorizonColor, 0.5f);
      // Scales the ground's own density, so a foggier ground stays foggier: 0.004 becomes 0.01.
      look.fogDensity *= 2.5f;
      look.sunIntensity *= 0.8f;
      break;
    case Weather::Rain: {
      const Vec4 cloud(0.42f, 0.45f, 0.5f, 1);
      // Darkens first and then blends, so the cloud colour itself is not darkened. A horizon
      // channel of 0.8 goes to 0.52, then halfway to 0.42, which is 0.47.
      look.skyTopColor = mix(scaled(look.skyTopColor, 0.55f), cloud, 0.5f);
      look.skyHorizonColor = mix(scaled(look.skyHorizonColor, 0.65f), cloud, 0.5f);
      look.fogColor = mix(scaled(look.fogColor, 0.65f), cloud, 0.5f);
      look.fogDensity *= 2.2f;
      look.ambientColor = scaled(look.ambientColor, 0.75f);
      look.sunIntensity *= 0.45f;
      look.sunColor = mix(look.sunColor, Vec4(0.8f, 0.82f, 0.86f, 1), 0.6f);
      break;
    }
    case Weather::Snow: {
      const Vec4 overcast(0.8f, 0.82f, 0.86f, 1);
      // Snow pales the sky and fog but leaves the ambient light and the sun's colour as the hour
      // set them.
      look.skyTopColor = mix(look.skyTopColor, overcast, 0.6f);
      look.skyHorizonColor = mix(look.skyHorizonColor, overcast, 0.5f);
      look.fogColor = mix(look.fogColor, overcast, 0.6f);
      look.fogDensity *= 2.5f;
      look.sunIntensity *= 0.6f;
      break;
    }
    case Weather::Clear: break;
  }
  return look;
}

void GroundSky::awake() {
  GameManager* gm = engine().findObjectOfType<GameManager>();
  // Without a game manager the ground shows level 1, a clear midday.
  Show(gm ? gm->level : 1);
}

void GroundSky::Show(Hour hour, Weather weather) {
  const SkyLook look = LookOf(hour, weather);
  if (RenderSettings* sky = gameObject().getComponent<RenderSettings>()) {
    sky->skyTopColor = look.skyTopColor;
    sky->skyHorizonColor = look.skyHorizonColor;
    sky->ambientColor = look.ambientColor;
    sky->fogColor = look.fogColor;
    sky->fogDensity = look.fogDensity;
  }
  // Before the wave manager's first frame, which sweeps the sun round at the height set here.
  if (GameObject* sun = engine().findWithTag(Constant::LightTag)) {
    const Vec3 euler = sun->transform().localEulerAngles();
    // Only the elevation changes; the other two angles stay as they were.
    sun->transform().setLocalEulerAngles(Vec3(look.sunElevation, euler.y, euler.z));
    if (Light* light = sun->getComponent<Light>()) {
      light->color = look.sunColor;
      light->intensity = look.sunIntensity;
    }
  }
  // Both effects are set each time, so changing the weather also hides the one that was falling.
  setShown(rain.get(), weather == Weather::Rain);
  setShown(snow.get(), weather == Weather::Snow);
}

GameObject* GroundSky::ActiveEffect() const {
  if (GameObject* r = rain.get(); r && r->activeSelf()) return r;
  if (GameObject* s = snow.get(); s && s->activeSelf()) return s;
  return nullptr;
}

void GroundSky::lateUpdate() {
  GameObject* effect = ActiveEffect();
  if (!effect) return;
  // The weather falls round whichever camera is looking (hunter, scope or bullet camera).
  const Camera* eye = Camera::main();
  if (!eye) return;
  // Centred a little ahead, so most of it falls in view rather than against the lens.
  Vec3 ahead = eye->transform().forward();
  // Flattened so that looking up or down does not raise or lower the effect.
  ahead.y = 0;
  // Looking straight up or down leaves almost no horizontal part to normalize; the effect then
  // stays directly over the camera.
  if (glm::length(ahead) > 1e-3f) ahead = glm::normalize(ahead) * effectAhead;
  // With the default distances, a camera at (0, 2, 0) facing +z puts the effect at (0, 16, 14).
  effect->transform().setPosition(eye->transform().position() + ahead + Vec3(0, effectHeight, 0));
}

}  // namespace ws
