#pragma once
// The heads-up display of a hunt, on the weapon rig's canvas: score against the target with a
// progress bar, the gold of this hunt, one icon per bullet, the aimed animal's health and gold,
// a floating damage number, stars flying in at 50 %, 70 % and 90 % of the target, kill tips,
// the ready-go banner, the out-of-ammunition offer, the back button and the two ad-paid helps
// (the finder arrow for 10 s and the lure). It shows the result panel when the hunt ends.
// Reached through GameUI::_instance; the weapons reach it as their WeaponHud, the hunt as its
// HuntHud.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/NPC.h"
#include "core/EventListeners.h"
#include "core/HuntScore.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"
#include "hunt/HuntHud.h"
#include "weapons/WeaponHud.h"
#include "platform/scene/EngineSlot.h"

namespace ws {

class Animator;
class Camera;
class CanvasGroup;
class GameObject;
class Image;
class Slider;
class Text;
class Transform;

class GameUI : public Component, public WeaponHud, public HuntHud {
 public:
  static EngineSlot<GameUI> _instance;

  Ref<Text> _score_text;
  Ref<Text> _monet_text;
  Ref<Text> _damage_text;
  Ref<Text> _zone_text;  // the struck zone over the damage number ("Heart shot"), Realistic only
  Ref<ws::Slider> Slider;  // score progress, 0..1
  Ref<ws::Slider> _targetHpSlider;
  Ref<Text> _targetMoneytext;
  Ref<CanvasGroup> _targetHpCanvasGroup;
  Ref<CanvasGroup> _targetMoney;
  Ref<CanvasGroup> _damage_CanvasGroup;
  std::vector<Ref<GameObject>> _stra;  // star slots in award order
  Ref<Camera> Guncamear;
  Ref<Image> _score;  // the star that is copied and flown to a slot
  Ref<GameObject> _bulletcon;  // its first child is the bullet icon template
  std::vector<Ref<GameObject>> bullets;
  Ref<GameObject> _adAddBulletPanel;  // children "GetAd" and "NO"
  Ref<Animator> GunAni;
  Ref<GameObject> MoveCemear;
  Ref<GameObject> MoveCemear_target;
  Ref<GameObject> GunCamear;
  Ref<GameObject> _back_tbn;
  Ref<GameObject> _hintBtn;
  Ref<GameObject> _NpcDetection;
  Ref<Image> _hintBtnimage;  // radial fill drained while the hint runs
  Ref<GameObject> _SeductionTips;
  Ref<GameObject> _TopTipPanel;
  Ref<GameObject> _LockNpcTip;   // child "Icon" is an image
  Ref<GameObject> _NpcMoneyTip;  // child "Money" is a text
  Ref<GameObject> _SkillTipPanel;
  Ref<GameObject> _SkillTipPanel_Close;
  Ref<GameObject> gameOverPanel;
  Tween ActiveTipTween;
  bool isShowTip = false;
  bool IsTip = false;
  Ref<GameObject> ReadyGOTip;
  Ref<Text> gotext;
  std::shared_ptr<AudioClip> ReadyAudio;
  std::shared_ptr<AudioClip> GoAudio;
  Ref<Text> AddBulletText;
  int32_t index = 0;
  std::array<bool, 3> isShow{false, false, false};  // stars at 50 %, 70 %, 90 % of the target

  // Redraws score, progress and gold from the game manager.
  void Info();
  // Redraws score, progress and gold from `line` (what GameDataReset carries).
  void ShowScore(HuntScore line);
  // Creates one icon per bullet of the weapon (the argument is not used).
  void Load(int bulletcount = 0);
  Routine ReadyGO();
  void ResetBulletShow(int index) override;
  void ActiveHPShow(GameObject* obj) override;
  void ShowKillPartean() override;
  void StaMove(Vec3 pos);
  void OpenBulletAdPanel() override;
  void ShowDamageText(float damage, Transform* obj) override;
  // The zone of the hit shown with its damage number; empty for a hit without a zone.
  void ShowZoneText(const std::string& feedback) override;
  // A line the next kill tip shows under its gold ("Heart shot +50"); empty for none.
  void SetKillBonus(const std::string& line) override { killBonus_ = line; }
  void ActiveTip();
  // `index` 1 for the level's new animal, 0 for any other.
  void ShowTip(int index, const NPC& nPC) override;
  void MoveTip(GameObject* tip, GameObject* obj, float Y);

  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  void OnAddBullet();
  void OnHint();
  void OnSeductionTips();
  void OnGameOver();
  void OnBackClick(GameObject* go);
  void OnHintClick(GameObject* go);
  void OnSeductionClick(GameObject* go);
  void OnGetAdClick(GameObject* go);
  void OnNoClick(GameObject* go);
  void OnSkillTipClose(GameObject* go);
  void PlaySound(const std::shared_ptr<AudioClip>& clip);
  void SetMoneyText(const NPC& nPC);
  // Whether another tip than `tip` is still sliding over `obj`.
  bool OtherTipSliding(GameObject* tip, GameObject* obj) const;

  struct TipSlide {
    Ref<GameObject> tip;
    Ref<GameObject> over;
    Tween tween;
  };
  std::vector<TipSlide> tipSlides_;
  Tween damageTween_;
  std::string killBonus_;
  bool adPanelButtonsAdded_ = false;
  EventListeners listeners_;
};

}  // namespace ws
