#pragma once
// The hour and the weather of a hunting ground. The ground's sky object carries three looks
// (dawn, midday, dusk: sun height and colour, sky gradient, ambient light and fog); a level's
// number picks the hour and the weather (clear, haze, rain, or snow on a snowy ground), so a
// level always looks the same. Rain and snow also show their particles over the hunter and
// play their sound bed. Weather changes only what the hunter sees and hears.
#include <string>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/RecordCodec.h"
#include "platform/scene/Ref.h"

namespace ws {

class GameObject;

struct SkyLook {
  float sunElevation = 45;  // degrees above the horizon (the sun object's x angle)
  Vec4 sunColor{1, 0.96f, 0.88f, 1};
  float sunIntensity = 1;
  Vec4 skyTopColor{0.32f, 0.52f, 0.82f, 1};
  Vec4 skyHorizonColor{0.78f, 0.86f, 0.92f, 1};
  Vec4 ambientColor{0.42f, 0.45f, 0.5f, 1};
  Vec4 fogColor{0.78f, 0.86f, 0.92f, 1};
  float fogDensity = 0.004f;
  static constexpr auto recordFields() {
    return std::make_tuple(member("sunElevation", &SkyLook::sunElevation), member("sunColor", &SkyLook::sunColor),
                           member("sunIntensity", &SkyLook::sunIntensity),
                           member("skyTopColor", &SkyLook::skyTopColor),
                           member("skyHorizonColor", &SkyLook::skyHorizonColor),
                           member("ambientColor", &SkyLook::ambientColor), member("fogColor", &SkyLook::fogColor),
                           member("fogDensity", &SkyLook::fogDensity));
  }
};

class GroundSky : public Component {
 public:
  enum class Hour { Dawn, Midday, Dusk };
  enum class Weather { Clear, Haze, Rain, Snow };

  SkyLook dawn, midday, dusk;
  bool snowy = false;        // snow falls here where other grounds get rain
  Ref<GameObject> rain;      // streaks and the rain's sound bed, hidden until it rains
  Ref<GameObject> snow;
  float effectHeight = 14;   // how far above the hunter's eye the falling weather starts
  float effectAhead = 14;    // and how far ahead of it its centre is

  static Hour HourOf(int level);
  static Weather WeatherOf(int level, bool snowy);
  static const char* Name(Hour hour);
  static const char* Name(Weather weather);
  // The sky icon of a level ("Icon/" + this): its hour, or its weather when that is not clear.
  static std::string IconOf(int level, bool snowy);

  // The look of an hour under a weather on this ground.
  SkyLook LookOf(Hour hour, Weather weather) const;
  SkyLook LookOf(int level) const { return LookOf(HourOf(level), WeatherOf(level, snowy)); }
  // Puts the sun, sky and weather of `level` (or of an hour and weather) on the ground.
  void Show(int level) { Show(HourOf(level), WeatherOf(level, snowy)); }
  void Show(Hour hour, Weather weather);
  // Parses "dawn"/"midday"/"dusk" and "clear"/"haze"/"rain"/"snow"; false for anything else.
  static bool Parse(const std::string& text, Hour& out);
  static bool Parse(const std::string& text, Weather& out);

  void awake() override;
  void lateUpdate() override;

 private:
  GameObject* ActiveEffect() const;
};

}  // namespace ws
