#pragma once
// The display of one upgradable attribute on the home screen (weapon damage or gold reward):
// its level, bonus and progress, and the offer that raises it by one for an advertisement.
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RecordCodec.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace ws {

struct attribute {
  static constexpr int kMaxLevel = 15;
  // What one level adds: the damage is raised 2 % a level, the level's base gold 5 % a level
  // (the result panel pays that), and the bonus label shows what is paid.
  static constexpr int kDamagePercentPerLevel = 2;
  static constexpr int kGoldPercentPerLevel = 5;

  Ref<Text> _attribute_lv_Text;
  Ref<Text> _value_text;
  Ref<Text> _Slider_text;
  Ref<ws::Slider> Slider;
  Ref<GameObject> _upgrade;
  Ref<GameObject> _attribute_Ads_Con;  // holds the upgrade offer; shown below the top level
  Ref<ParticleSystem> Particle;        // played on a level-up

  static constexpr auto recordFields() {
    return std::make_tuple(member("_attribute_lv_Text", &attribute::_attribute_lv_Text),
                           member("_value_text", &attribute::_value_text),
                           member("_Slider_text", &attribute::_Slider_text), member("Slider", &attribute::Slider),
                           member("_upgrade", &attribute::_upgrade),
                           member("_attribute_Ads_Con", &attribute::_attribute_Ads_Con),
                           member("Particle", &attribute::Particle));
  }
};

}  // namespace ws
