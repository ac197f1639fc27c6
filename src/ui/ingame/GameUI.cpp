/*
 * Keeps the hunt's display up to date and turns its buttons into actions. awake attaches it to
 * WeaponHud and HuntHud; start fills the score line, subscribes to game events, builds the bullet
 * row and runs the ready-go intro, which brings in the help buttons at its end. The buttons for
 * bullets, hint and lure only ask for a rewarded video and pass an event type; the effect follows
 * in the handler of that event. Tips slide as separate sequences listed in tipSlides_, because
 * several can share one container.
 */
#include "ui/ingame/GameUI.h"

#include <algorithm>
#include <cstdio>

#include "audio/AudioMgr.h"
#include "core/EventCenter.h"
#include "core/GameManager.h"
#include "core/GameTables.h"
#include "core/SaveManager.h"
#include "hunt/AINPC.h"
#include "hunt/WaveManager.h"
#include "platform/core/ContentError.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "services/AdMgr.h"
#include "core/UIEventListener.h"
#include "core/UiHelpers.h"
#include "ui/ingame/PauseMenu.h"
#include "weapons/WeaponBasic.h"

namespace ws {

EngineSlot<GameUI> GameUI::_instance;

namespace {

// Null while no weapon is set, so callers test it each time.
WeaponBasic* currentWeapon() { return GameManager::Get()->WeaponBasic.get(); }

}  // namespace

void GameUI::awake() {
  IsTip = false;
  _instance = this;
  WeaponHud::Attach(this);
  HuntHud::Attach(this);
}

void GameUI::start() {
  Info();
  listeners_.Add(EventTypeEnum::GameDataReset, CallBack1<HuntScore>(this, &GameUI::ShowScore));
  listeners_.Add(EventTypeEnum::AddBullet, CallBack(this, &GameUI::OnAddBullet));
  listeners_.Add(EventTypeEnum::hint, CallBack(this, &GameUI::OnHint));
  listeners_.Add(EventTypeEnum::SeductionTips, CallBack(this, &GameUI::OnSeductionTips));
  listeners_.Add(EventTypeEnum::GameOver, CallBack(this, &GameUI::OnGameOver));
  onClick(_back_tbn, UIEventListener::UIEventProxy(this, &GameUI::OnBackClick));
  onClick(_hintBtn, UIEventListener::UIEventProxy(this, &GameUI::OnHintClick));
  onClick(_SeductionTips, UIEventListener::UIEventProxy(this, &GameUI::OnSeductionClick));
  Load();
  defineRoutine("ReadyGO", [this] { return ReadyGO(); });
  startRoutine("ReadyGO");
}

void GameUI::onDestroy() {
  listeners_.RemoveAll();
  // The callbacks of the slides and of the damage number capture this object, so those tweens must
  // not outlive it.
  if (ActiveTipTween) ActiveTipTween.kill();
  for (TipSlide& s : tipSlides_) s.tween.kill();
  damageTween_.kill();
  WeaponHud::Detach(this);
  HuntHud::Detach(this);
  // Cleared only if it still points here, so that a display which has since taken the slot keeps
  // it.
  if (_instance == this) _instance = nullptr;
}

void GameUI::Info() { ShowScore(GameManager::Get()->ScoreLine()); }

void GameUI::ShowScore(HuntScore line) {
  setText(_score_text, "<color=#F0E68C>" + std::to_string(line.score) + "</color> / " + std::to_string(line.target));
  if (ws::Slider* s = Slider.get())
    s->setValue(line.target != 0 ? static_cast<float>(line.score) / static_cast<float>(line.target) : 0.0f);
  setText(_monet_text, std::to_string(line.gold));
}

void GameUI::Load(int) {
  bullets.clear();
  GameObject* row = _bulletcon.get();
  WeaponBasic* weapon = currentWeapon();
  if (!row || row->transform().childCount() == 0 || !weapon) return;
  // The row's first child serves as the template. It is not put into `bullets`, so index 0 there
  // is the first copy.
  GameObject& icon = row->transform().child(0)->gameObject();
  // A nonzero bulletcount wins over ammo: with bulletcount 0 and ammo 5 the row gets five icons.
  int count = weapon->bulletcount != 0 ? weapon->bulletcount : weapon->ammo;
  for (int i = 0; i < count; ++i) {
    GameObject* copy = engine().instantiate(icon, &row->transform());
    copy->transform().setLocalScale(Vec3(1));
    copy->setActive(true);
    bullets.push_back(copy);
  }
}

// The tip slides in, is swapped after one second for an unfolding "go", and folds away a second
// later. It is looked up again after each wait because it may have gone in the meantime.
Routine GameUI::ReadyGO() {
  if (GameObject* tip = ReadyGOTip.get()) Tweens::localMoveY(tip->transform(), 662.45f, 0.5f);
  PlaySound(ReadyAudio);
  co_await Wait::seconds(1);
  if (GameObject* tip = ReadyGOTip.get()) {
    // Flattened before the text changes, so the new word unfolds from nothing.
    tip->transform().setLocalScale(Vec3(1, 0, 1));
    setText(gotext, "go");
    Tweens::scaleY(tip->transform(), 1, 0.3f);
  }
  PlaySound(GoAudio);
  co_await Wait::seconds(1);
  if (GameObject* tip = ReadyGOTip.get()) Tweens::scaleY(tip->transform(), 0, 0.2f);
  // The helps come in once the hunt is under way, so the player sees them appear.
  ActiveTip();
}

// Hides the icon of a spent bullet. An index of 0 means "use the weapon's currentAmmo": with five
// icons and 3 rounds left, icon 3, the fourth, goes. Counting from 0 this fits a value read after
// the shot; a full 5 would lie past the end and is only logged.
void GameUI::ResetBulletShow(int at) {
  if (at == 0) {
    if (WeaponBasic* weapon = currentWeapon()) at = weapon->currentAmmo;
  }
  if (at < 0 || at >= static_cast<int>(bullets.size())) {
    logError("GameUI: no bullet icon {} (the row has {})", at, bullets.size());
    return;
  }
  show(bullets[static_cast<size_t>(at)], false);
}

void GameUI::ActiveHPShow(GameObject* obj) {
  // Only an animal has health and gold to show.
  AINPC* animal = obj ? obj->getComponentInParent<AINPC>() : nullptr;
  // Health bar and gold share one visibility, and a null object hides both.
  float alpha = animal ? 1.0f : 0.0f;
  if (CanvasGroup* g = _targetHpCanvasGroup.get()) g->alpha = alpha;
  if (CanvasGroup* g = _targetMoney.get()) g->alpha = alpha;
  if (!animal) return;
  if (ws::Slider* s = _targetHpSlider.get()) s->setValue(animal->GetHpRatio());
  // An animal without a data record shows 0 gold.
  setText(_targetMoneytext, std::to_string(animal->_nPC ? animal->_nPC->Gold : 0));
}

void GameUI::ShowDamageText(float damage, Transform*) {
  char buffer[32];
  // Up to seven significant digits without trailing zeros: 12.5 prints as "12.5" and 40 as "40".
  std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(damage));
  setText(_damage_text, buffer);
  CanvasGroup* group = _damage_CanvasGroup.get();
  if (!group) return;
  // A new hit takes over the number: the last one's rise and fade stop where they are.
  damageTween_.kill();
  group->alpha = 1;
  group->transform().setLocalPosition(Vec3(0));
  Ref<CanvasGroup> ref(group);
  // When the rise ends, the fade takes its place in damageTween_, so the kill above stops
  // whichever of the two is running when the next hit comes.
  damageTween_ = Tweens::localMoveY(group->transform(), 151, 0.5f).onComplete([this, ref] {
    if (CanvasGroup* g = ref.get()) damageTween_ = UiTweens::fade(*g, 0, 0.3f);
  });
}

void GameUI::ShowZoneText(const std::string& feedback) { setText(_zone_text, feedback); }

// Awards stars at 50, 70 and 90 percent of the target, the highest unawarded one first and at most
// two a call. With a target of 1000, a score of 750 awards the 70 and then the 50 percent star;
// reaching 900 later awards the last. `index` counts the slots filled so far, so stars land in
// slot order whichever threshold they stand for.
void GameUI::ShowKillPartean() {
  if (index > 2) return;
  GameManager* gm = GameManager::Get();
  const float score = static_cast<float>(gm->score);
  const float target = static_cast<float>(gm->LevelmaxScore);
  for (int pick = 0; pick < 2; ++pick) {
    int star = -1;
    if (target * 0.9f <= score && !isShow[2])
      star = 2;
    else if (target * 0.7f <= score && !isShow[1])
      star = 1;
    else if (target * 0.5f <= score && !isShow[0])
      star = 0;
    if (star < 0) continue;
    // Marked before the flight, so neither the second pick nor a later kill awards the same star
    // again.
    isShow[static_cast<size_t>(star)] = true;
    if (index <= 2) {
      GameObject* slot = index < static_cast<int>(_stra.size()) ? _stra[static_cast<size_t>(index)].get() : nullptr;
      if (slot) StaMove(slot->transform().position());
      ++index;
    }
  }
}

void GameUI::StaMove(Vec3 pos) {
  // The zero vector is taken to mean that there is no target.
  if (pos == Vec3(0)) return;
  Image* star = _score.get();
  if (!star) return;
  GameObject* copy = engine().instantiate(star->gameObject(), star->transform().parent());
  copy->transform().setLocalScale(Vec3(1));
  copy->transform().setLocalPosition(Vec3(0));
  copy->setActive(true);
  Tweens::scale(copy->transform(), 0.8f, 0.7f);
  Ref<GameObject> flying(copy);
  // The 0.2 second delay and the 0.5 second flight end together with the 0.7 second shrink; then
  // the copy is destroyed.
  Tweens::move(copy->transform(), pos, 0.5f).setDelay(0.2f).onComplete([flying] {
    if (GameObject* g = flying.get()) g->engine().destroy(g);
  });
}

void GameUI::OpenBulletAdPanel() {
  InputSystem& input = engine().system<InputSystem>();
  // The player needs a free, visible cursor to press the panel's buttons; OnAddBullet locks and
  // hides it again.
  input.setCursorLockState(CursorLockMode::None);
  input.setCursorVisible(true);
  show(_adAddBulletPanel, true);
  if (auto gun = GameTables::FindGun(SaveManager::Get()->PlayerInfo.mainWeapon))
    setText(AddBulletText, "X" + std::to_string(gun->bullet));
  GameObject* panel = _adAddBulletPanel.get();
  // The panel can open more than once, but its handlers are added only the first time; adding them
  // again would let one press act twice.
  if (!panel || adPanelButtonsAdded_) return;
  adPanelButtonsAdded_ = true;
  if (Transform* getAd = panel->transform().find("GetAd"))
    UIEventListener::Get(&getAd->gameObject())->OnClick += UIEventListener::UIEventProxy(this, &GameUI::OnGetAdClick);
  if (Transform* no = panel->transform().find("NO"))
    UIEventListener::Get(&no->gameObject())->OnClick += UIEventListener::UIEventProxy(this, &GameUI::OnNoClick);
}

void GameUI::OnGetAdClick(GameObject*) {
  GameManager::Get()->PlayClick();
  if (AdMgr::_instance) AdMgr::_instance->ShowRewardedVideo(EventTypeEnum::AddBullet);
}

void GameUI::OnNoClick(GameObject*) {
  GameManager::Get()->PlayClick();
  show(_adAddBulletPanel, false);
  GameManager::Get()->Exit();
}

void GameUI::OnAddBullet() {
  if (WeaponBasic* weapon = currentWeapon()) weapon->Reload(0);
  show(_adAddBulletPanel, false);
  InputSystem& input = engine().system<InputSystem>();
  input.setCursorLockState(CursorLockMode::Locked);
  // The reload refills the weapon, so all the icons that ResetBulletShow hid come back.
  for (const Ref<GameObject>& icon : bullets) show(icon, true);
  input.setCursorVisible(false);
}

void GameUI::OnHint() {
  logError("hint----------");
  // The button stays visible as a countdown while the hint runs, so its handler is removed to keep
  // a press from asking for another video.
  if (GameObject* button = _hintBtn.get())
    UIEventListener::Get(button)->OnClick -= UIEventListener::UIEventProxy(this, &GameUI::OnHintClick);
  // BehindMarkers reads this object's active state, so the edge markers show for as long as it
  // does.
  show(_NpcDetection, true);
  Image* fill = _hintBtnimage.get();
  if (!fill) return;
  fill->fillAmount = 1;
  // The fill drains from 1 to 0 over ten seconds and serves as the hint's timer: its end hides
  // both the button and the detection arrow.
  UiTweens::fill(*fill, 0, 10).setUpdate(true).onComplete([this] {
    show(_hintBtn, false);
    show(_NpcDetection, false);
  });
}

void GameUI::OnSeductionTips() {
  if (WaveManager* waves = WaveManager::Current()) waves->SeductionTips();
  show(_SeductionTips, false);
}

void GameUI::OnGameOver() {
  // The help reaches past the result card: nothing of the hunt shows beside the result.
  show(_SkillTipPanel, false);
  show(gameOverPanel, true);
}

void GameUI::OnBackClick(GameObject*) {
  // Leaving asks first: the pause menu offers to go on or to leave.
  if (PauseMenu* menu = gameObject().getComponentInChildren<PauseMenu>(true))
    menu->Pause();
  else
    GameManager::Get()->Exit();
}

void GameUI::OnHintClick(GameObject*) {
  GameManager::Get()->PlayClick();
  if (AdMgr::_instance) AdMgr::_instance->ShowRewardedVideo(EventTypeEnum::hint);
}

void GameUI::OnSeductionClick(GameObject*) {
  GameManager::Get()->PlayClick();
  if (AdMgr::_instance) AdMgr::_instance->ShowRewardedVideo(EventTypeEnum::SeductionTips);
}

void GameUI::ActiveTip() {
  if (isShowTip) return;
  PlayerInfo& profile = SaveManager::Get()->PlayerInfo;
  // The profile's Hit flag records that the skill help has been shown, so a profile that already
  // has it gets only the two buttons.
  if (!profile.Hit) {
    show(_SkillTipPanel, true);
    profile.Hit = true;
    onClick(_SkillTipPanel_Close, UIEventListener::UIEventProxy(this, &GameUI::OnSkillTipClose));
  }
  show(_hintBtn, true);
  show(_SeductionTips, true);
}

void GameUI::OnSkillTipClose(GameObject*) {
  show(_SkillTipPanel, false);
  engine().time().setTimeScale(1);
  GameManager::Get()->PlayClick();
}

void GameUI::SetMoneyText(const NPC& nPC) {
  GameObject* tip = _NpcMoneyTip.get();
  Transform* money = tip ? tip->transform().find("Money") : nullptr;
  if (Text* t = money ? money->gameObject().getComponent<Text>() : nullptr) t->text = std::to_string(nPC.Gold);  // the tip's coin stands before it
  Transform* bonus = tip ? tip->transform().find("Bonus") : nullptr;
  if (Text* t = bonus ? bonus->gameObject().getComponent<Text>() : nullptr) t->text = killBonus_;
  // The bonus belongs to one kill: it is used up here, so the next tip does not repeat it.
  killBonus_.clear();
}

// 0 shows the money tip alone; 1 announces a new animal and puts the money tip 250 units below.
// IsTip keeps the announcement from coming twice.
void GameUI::ShowTip(int which, const NPC& nPC) {
  show(_NpcMoneyTip, false);
  if (which == 0) {
    SetMoneyText(nPC);
    MoveTip(_NpcMoneyTip.get(), _TopTipPanel.get(), 0);
  } else if (which == 1 && !IsTip) {
    IsTip = true;
    GameObject* lockTip = _LockNpcTip.get();
    Transform* icon = lockTip ? lockTip->transform().find("Icon") : nullptr;
    if (Image* image = icon ? icon->gameObject().getComponent<Image>() : nullptr) {
      try {
        image->setSprite("Icon/" + nPC.Icon);
      } catch (const ContentError& e) {
        logWarning("no icon for the new animal {}: {}", nPC.NpcName, e.what());
      }
    }
    MoveTip(lockTip, _TopTipPanel.get(), 0);
    SetMoneyText(nPC);
    MoveTip(_NpcMoneyTip.get(), _TopTipPanel.get(), -250);
  }
}

// Tells whether a tip other than `tip` is still moving over the same container. The asking tip is
// left out because its own sequence may still count as active while its final callback runs.
bool GameUI::OtherTipSliding(GameObject* tip, GameObject* obj) const {
  return std::any_of(tipSlides_.begin(), tipSlides_.end(), [&](const TipSlide& s) {
    return s.tip.get() != tip && s.over.get() == obj && s.tween.isActive();
  });
}

void GameUI::MoveTip(GameObject* tip, GameObject* obj, float Y) {
  if (!tip) return;
  // A tip that slides in again starts over; its earlier slide must not hide it halfway.
  tipSlides_.erase(std::remove_if(tipSlides_.begin(), tipSlides_.end(),
                                  [tip](TipSlide& s) {
                                    // Entries of other living tips go only once their slide has
                                    // finished; those of this tip, or of one that no longer
                                    // exists, are stopped and dropped.
                                    if (s.tip.get() != tip && s.tip) return !s.tween.isActive();
                                    s.tween.kill();
                                    return true;
                                  }),
                   tipSlides_.end());
  // Placed only after the old slide is killed, which would otherwise go on moving the tip.
  tip->transform().setLocalPosition(Vec3(-1844, Y, 0));
  tip->setActive(true);
  if (obj) obj->setActive(true);
  Ref<GameObject> tipRef(tip), objRef(obj);
  Sequence slide = Tweens::sequence();
  slide.append(Tweens::localMoveX(tip->transform(), 0, 0.3f).setEase(Ease::Linear))
      .appendInterval(2)
      .append(Tweens::localMoveX(tip->transform(), 1382, 0.3f).setEase(Ease::Linear))
      .appendCallback([this, tipRef, objRef] {
        show(tipRef, false);
        // The container stays while another tip is still on it.
        if (!OtherTipSliding(tipRef.get(), objRef.get())) show(objRef, false);
      });
  slide.setUpdate(true);
  // ActiveTipTween holds just the latest slide; tipSlides_ keeps the ones still running beside it.
  ActiveTipTween = slide;
  tipSlides_.push_back({tipRef, objRef, slide});
}

void GameUI::PlaySound(const std::shared_ptr<AudioClip>& clip) {
  if (clip && AudioMgr::_instance) AudioMgr::_instance->PlayAudio(clip, transform().position(), 1, 1, false);
}

}  // namespace ws
