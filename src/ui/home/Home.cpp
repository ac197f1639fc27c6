/*
 * Runs the home screen: choosing a weapon, judging its damage against the level, opening the level
 * panel and starting the hunt. Clicks and event-bus broadcasts arrive through handlers attached in
 * awake(), change the game manager or the profile, and then refresh the widgets. Two weapon ids
 * matter throughout: the profile's mainWeapon is the equipped one, the game manager's gunid the
 * selected one, which may be unowned while the player browses. An unowned selection goes into the
 * hunt only as a trial earned by a rewarded ad. After a level, the last flying coin credits its
 * gold and the level panel follows.
 */
#include "ui/home/Home.h"

#include "core/UiHelpers.h"
#include "core/HuntMode.h"
#include "core/LevelSceneRule.h"
#include "hunt/GroundSky.h"
#include "platform/ui/Image.h"

#include <algorithm>
#include <charconv>
#include <string>

#include <spdlog/fmt/fmt.h>

#include "audio/AudioMgr.h"
#include "core/EventCenter.h"
#include "core/GameManager.h"
#include "core/GameTables.h"
#include "core/SaveManager.h"
#include "hunt/WaveManager.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Engine.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiTweens.h"
#include "services/AdMgr.h"
#include "services/AttributionEventNames.h"
#include "services/AttributionTracker.h"
#include "ui/home/PlayableLevel.h"
#include "ui/home/SettingsPanel.h"
#include "platform/input/InputSystem.h"
#include "ui/home/StorePanel.h"
#include "core/UIEventListener.h"

namespace ws {

namespace {

constexpr Vec4 kStrongEnough{0, 1, 0, 1};
constexpr Vec4 kTooWeak{1, 0, 0, 1};
constexpr int kFirstPurchaseWeapon = 1004;
// Input waits this long (real seconds) when a panel opens or closes or the hunt starts: the
// panel's 0.2 s tween and the second click of a double click, which must not land on what the
// change put under the pointer.
constexpr float kChangeHold = 0.5f;

// Returns a reference to the live record, so an assignment through it changes the profile at once.
PlayerInfo& profile() { return SaveManager::Get()->PlayerInfo; }

bool owns(int weaponId) {
  const auto& list = profile().playerWeaponList;
  return std::find(list.begin(), list.end(), weaponId) != list.end();
}

// A float written the way the game shows numbers: no trailing zeros ("14", "35.7").
std::string floatText(float v) { return fmt::format("{}", v); }

// Events are dropped while no tracker is registered, so callers need no check of their own.
void sendAnalytics(const std::string& id, const std::vector<std::pair<std::string, std::string>>& params) {
  if (AttributionTracker::_instance) AttributionTracker::_instance->SenEvent(id, params);
}

// Sounds are placed at the weapon in the scene, or at the given component when there is none.
Vec3 weaponPosition(const Component& fallback) {
  GameObject* weapon = GameManager::Get()->weapon.get();
  return weapon ? weapon->transform().position() : fallback.transform().position();
}

void playNamed(Vec3 at, const std::string& name) {
  if (AudioMgr::_instance) AudioMgr::_instance->PlayAudio(at, name, 1, false);
}

}  // namespace

// ---- start-up and events ----

void Home::awake() {
  // The order matters below: LoadLevel() sets the game manager's level before ShowAttributeArea(),
  // whose damage colour is judged against that level's recommendation.
  GameManager* gm = GameManager::Get();
  engine().dontDestroyOnLoad(&gameObject());
  if (GameObject* companion = weaponDotDestorObj.get()) engine().dontDestroyOnLoad(companion);
  gm->Home_Panel = &gameObject();
  gm->Home = this;

  AttachHandlers();
  AddListeners();
  Info();
  LoadLevel();
  ShowAttributeArea();
  // A gunid of 0 means nothing is selected yet; the equipped weapon takes its place.
  if (gm->gunid == 0) gm->gunid = profile().mainWeapon;
  EndTrial();
  show(firstpurchaseBtn, !profile().firstpurchase);
  OfferFirstPurchase();
  OfferReview();
}

void Home::AttachHandlers() {
  onClick(Close_bnt, [this](GameObject*) {
    PlayClick_();
    CloseLevelPanel();
  });
  onClick(_start_btn, [this](GameObject*) { OnStartButton(); });
  onClick(Play_Btn, [this](GameObject*) {
    PlayClick_();
    ActiveGame();
  });
  onClick(firstpurchase_btn, [this](GameObject*) {
    PlayClick_();
    OpenFirstPurchase();
  });
  onClick(firstpurchase_Close_btn, [this](GameObject*) {
    PlayClick_();
    CloseFirstPurchase();
  });
  onClick(online_btn, [this](GameObject*) {
    PlayClick_();
    show(online_Panel, true);
  });
  onClick(firstpurchase_purchasebtn, [this](GameObject*) { TakeFirstPurchase(); });
  // The trial does not begin here. Once the ad is watched to its reward, the TryWeapon event
  // reaches StartTrial() through AddListeners().
  onClick(previewTry, [this](GameObject*) {
    PlayClick_();
    if (AdMgr::_instance) AdMgr::_instance->ShowRewardedVideo(EventTypeEnum::TryWeapon);
  });
  // Back on the hunt tab, a weapon only looked at on the weapon tab is not the hunt's.
  if (toggles.size() > 1)
    if (Toggle* huntTab = toggles[1].get()) {
      // The listener belongs to the tab, so it holds a Ref and does nothing once this screen is
      // destroyed.
      Ref<Home> self(this);
      huntTab->onValueChanged.addListener([self](bool on) {
        if (self && on && !self->SelectedForTheHunt()) self->SelectEquippedWeapon();
      });
    }
  AttachWeaponHandlers();
  AttachAttributeHandlers();
}

// These callbacks hold a bare pointer to this screen. Keep each subscription in listeners_, so
// that RemoveAll() in onDestroy() ends it before the pointer goes stale.
void Home::AddListeners() {
  listeners_.Add(EventTypeEnum::HomeReset, CallBack1<int32_t>(this, &Home::ShowGold));
  listeners_.Add(EventTypeEnum::OpenlevelPanel, CallBack([this] { startRoutine(OpenlevelPanel()); }));
  listeners_.Add(EventTypeEnum::TryWeapon, CallBack(this, &Home::StartTrial));
  listeners_.Add(EventTypeEnum::CloseFirstPurchase, CallBack(this, &Home::HideFirstPurchase));
  listeners_.Add(EventTypeEnum::Addattribute_Damage, CallBack([this] { AttributeUp(0); }));
  listeners_.Add(EventTypeEnum::Addattribute_Gold, CallBack([this] { AttributeUp(1); }));
}

// awake() kept the companion object across scene loads, so no scene change removes it; it has to
// be destroyed together with this screen.
void Home::onDestroy() {
  listeners_.RemoveAll();
  // The game manager's reference to this screen reads as empty from now on by itself.
  if (GameObject* companion = weaponDotDestorObj.get()) engine().destroy(companion);
}

// The two tests are exact opposites for whole levels: at level 2 only the mask shows, at level 3
// only the attribute area.
void Home::ShowAttributeArea() {
  int level = profile().Level;
  show(attributeMask, level < 3);
  show(attribute, level > 2);
  // Shown as the profile holds them from the start, not only once the level panel opens (a
  // lost hunt's reward may keep it closed a while).
  SetResetAttribute();
}

// Opens the offer unasked from level 10 on, unless it was already taken or shown. One mark is kept
// in the profile and one in the game manager, and either is enough to hold it back.
void Home::OfferFirstPurchase() {
  PlayerInfo& p = profile();
  GameManager* gm = GameManager::Get();
  if (p.Level < 10 || p.isShowFis || p.firstpurchase || gm->isjumpPur) return;
  p.isShowFis = true;
  show(firstpurchase_panel, true);
  gm->isjumpPur = true;
}

// Needs level 5 or more and both review flags unset; showing the prompt sets the second flag, so a
// home screen built afterwards does not repeat it while that flag stands.
void Home::OfferReview() {
  PlayerInfo& p = profile();
  if (p.GoogleInAppReview || p.Level < 5 || p.GoogleInAppReview_show) return;
  p.GoogleInAppReview_show = true;
  show(GoogleInAppReview, true);
}

// The button appears once two full minutes are played: 119 s gives 1 and leaves it hidden, 120 s
// gives 2. The text counts seconds in whole minutes, so 150 s reads "120".
void Home::update() {
  CloseSettingsOnEscape();
  const float played = GameManager::Get()->playedTime;
  GameObject* button = online_btn.get();
  if (button && static_cast<int>(played / 60) >= 2 && !button->activeInHierarchy()) button->setActive(true);
  setText(online_Text, std::to_string(static_cast<int>(played) / 60 * 60));
}

void Home::CloseSettingsOnEscape() {
  // The other pop-ups close on Escape through their close buttons; the settings panel is shared
  // with the pause menu, which has its own Escape, so the home screen closes it here.
  const InputSystem* input = engine().findSystem<InputSystem>();
  if (!input || !input->getKeyDown(Key::Escape)) return;
  SettingsPanel* settings = gameObject().getComponentInChildren<SettingsPanel>(true);
  if (settings && settings->IsOpen()) settings->Close();
}

// ---- the home screen's own operations ----

void Home::Info() { ShowGold(profile().gold); }

void Home::ShowGold(int32_t gold) { setText(gold_text, std::to_string(gold)); }

// ShowGunManager() also sets gunindex here, without which Browse() would refuse to step.
void Home::LoadLevel() {
  GameManager* gm = GameManager::Get();
  gm->Level = PlayableLevel::Record(profile().Level);
  gm->level = PlayableLevel::Number(profile().Level);
  ShowGunManager(gm->gunid != 0 ? gm->gunid : profile().mainWeapon);
}

// Tab 0 is the fallback and serves the shop, 1 is the hunt and 2 the weapons. Turning a tab on
// runs its listeners, among them the one on tab 1 that may replace the selected weapon.
void Home::SwitchPanel(PanelType type) {
  size_t index = type == PanelType::Home ? 1 : type == PanelType::Weapon ? 2 : 0;
  if (index >= toggles.size()) return;
  Toggle* toggle = toggles[index].get();
  if (!toggle) return;
  toggle->setIsOn(true);
  if (ws::ToggleGroup* group = ToggleGroup.get()) group->notifyToggleOn(*toggle);
}

// Opens the level panel; the hunt itself starts in ActiveGame(), from the panel's play button. The
// width is set to 0 before the panel is activated, so it unfolds from a line each time instead of
// flashing at full size.
void Home::PlayGame() {
  GameManager::Get()->ClearData();
  PlayClip(openLevelpanel, 1);
  SetResetAttribute();
  if (GameObject* panel = levelPanel.get()) {
    panel->transform().setLocalScale(Vec3(0, 1, 1));
    panel->setActive(true);
    Tweens::scaleX(panel->transform(), 1, 0.2f);
  }
  setText(Level_text, std::to_string(GameManager::Get()->level));
  ShowSky(GameManager::Get()->level);
  show(Mask_input, false);
  HoldInput();
}

void Home::HoldInput() {
  if (auto* ui = engine().findSystem<UiEventSystem>()) ui->holdInputFor(kChangeHold);
}

// Describes the level's conditions in one line: the hour, then the weather unless it is clear,
// then the hunt mode. The icon colour follows the weather, and falls back to the hour when the
// weather is clear.
void Home::ShowSky(int level) {
  const bool snowy = LevelSceneRule::SceneFor(level) == "Scene_3";
  const GroundSky::Hour hour = GroundSky::HourOf(level);
  const GroundSky::Weather weather = GroundSky::WeatherOf(level, snowy);
  std::string text = GroundSky::Name(hour);
  if (weather != GroundSky::Weather::Clear) text += std::string(" \u00b7 ") + GroundSky::Name(weather);
  text += HuntMode::IsRealistic(engine()) ? " \u00b7 Realistic" : " \u00b7 Classic";
  setText(Sky_text, text);
  if (Image* icon = Sky_icon.get()) {
    // Both tables are indexed by enum value, with room for three hours and four weathers; a new
    // enumerator needs its colour here, in the same order, or the read runs past the end.
    static const Vec4 hourTint[] = {{1.0f, 0.74f, 0.52f, 1}, {1.0f, 0.93f, 0.55f, 1}, {1.0f, 0.5f, 0.3f, 1}};
    static const Vec4 weatherTint[] = {{0, 0, 0, 0}, {0.78f, 0.8f, 0.78f, 1}, {0.45f, 0.55f, 0.7f, 1}, {0.95f, 0.97f, 1.0f, 1}};
    icon->color = weather == GroundSky::Weather::Clear ? hourTint[static_cast<int>(hour)] : weatherTint[static_cast<int>(weather)];
  }
}

// Starts the hunt. A weapon that is neither owned nor on trial is swapped for the equipped one
// first, so that browsing alone never carries it into a level.
void Home::ActiveGame() {
  GameManager* gm = GameManager::Get();
  if (!SelectedForTheHunt()) SelectEquippedWeapon();
  // Copied before ClearData() and the game manager's PlayGame() run, so both events name the same
  // level.
  const int level = gm->level;
  sendAnalytics(AttributionEventNames::LEVEL_ACHIEVED, {{AttributionEventNames::LEVEL, std::to_string(level)}});
  gm->adcount += 1;
  gm->ClearData();
  HoldInput();
  gm->PlayGame();
  // The level number is part of this event's name: level 7 sends "af_level7", while the event
  // above carries it as a parameter.
  sendAnalytics(AttributionEventNames::LEVEL + std::to_string(level), {});
}

// Only switching on makes a sound; the toggle that goes off in the same change stays silent.
void Home::ToggleAudio(bool on) {
  if (on) playNamed(weaponPosition(*this), "click_1");
}

void Home::PlayClick_() { GameManager::Get()->PlayClick(); }

// An unknown level ID does nothing. The cover fades in while the scene loads and out once it is
// there; the callback holds a Ref because the cover may be gone by then.
void Home::LoadScene(int ID) {
  auto record = GameTables::FindLevel(ID);
  CanvasGroup* cover = Bg.get();
  if (!record) return;
  if (cover) UiTweens::fade(*cover, 1, 0.1f);
  Ref<CanvasGroup> coverRef = Bg;
  GameManager::Get()->AnsycLoadScene(record->SceneName, [coverRef] {
    if (CanvasGroup* c = coverRef.get()) UiTweens::fade(*c, 0, 0.3f);
  });
}

// ---- the level panel and its controls ----

void Home::OnStartButton() {
  // With an owned weapon the level panel opens straight away. Otherwise an ad is offered, and
  // StartTrial() opens the panel after the reward.
  GameManager* gm = GameManager::Get();
  if (owns(gm->gunid)) {
    PlayGame();
  } else if (AdMgr::_instance) {
    AdMgr::_instance->ShowRewardedVideo(EventTypeEnum::TryWeapon);
  }
}

void Home::CloseLevelPanel() {
  // Squeezed flat, not deactivated.
  if (GameObject* panel = LevelPanel.get()) Tweens::scaleX(panel->transform(), 0, 0.2f);
  HoldInput();
}

void Home::OpenFirstPurchase() {
  GameObject* panel = firstpurchase_panel.get();
  if (!panel) return;
  panel->transform().setLocalScale(Vec3(0));
  panel->setActive(true);
  Tweens::scale(panel->transform(), Vec3(1), 0.2f);
}

void Home::CloseFirstPurchase() {
  GameObject* panel = firstpurchase_panel.get();
  if (!panel) return;
  Ref<GameObject> ref = firstpurchase_panel;
  // Deactivated only when the tween ends; doing it at once would hide the shrinking.
  Tweens::scale(panel->transform(), Vec3(0), 0.2f).onComplete([ref] { show(ref, false); });
}

// The profile is changed and stored before the broadcast, so listeners already see the purchase.
// This screen is one of them and hides the offer in HideFirstPurchase().
void Home::TakeFirstPurchase() {
  PlayerInfo& p = profile();
  p.RemoveAd = true;
  p.firstpurchase = true;
  p.playerWeaponList.push_back(kFirstPurchaseWeapon);
  SaveManager::Get()->SetPlayerInfo();
  EventCenter::Broadcast(EventTypeEnum::CloseFirstPurchase);
}

void Home::HideFirstPurchase() {
  show(firstpurchase_panel, false);
  show(firstpurchaseBtn, false);
}

// ---- crediting the gold of the last level ----

Routine Home::OpenlevelPanel() {
  // One opening per home screen: the gold of the last level is credited once.
  if (levelPanelOpening_) co_return;
  // Set before the first wait, so a second event that arrives during the animation returns at
  // once.
  levelPanelOpening_ = true;
  co_await Wait::seconds(0.1f);
  GameManager* gm = GameManager::Get();
  ws::StorePanel* list = StorePanel.get();
  // Nothing to credit. A player still on level 1 goes directly to the level panel; from level 2
  // on, the list first moves to the current level and stays in view for a second.
  if (gm->LevelGold < 1) {
    if (profile().Level < 2) {
      PlayGame();
      co_return;
    }
    if (list) list->Jump(profile().Level);
    PlayClip(newlevelaudioclip, 1);
    co_await Wait::seconds(1);
    PlayGame();
    co_return;
  }
  GameObject* centred = list ? list->CentredItem() : nullptr;
  const Vec3 from = centred ? centred->transform().position() : transform().position();
  // Held as Refs because the routine waits between steps and a coin may be destroyed meanwhile.
  std::vector<Ref<GameObject>> coins;
  Random& random = engine().random();
  for (int i = 0; i < kRewardCoins && _goldTemplate; ++i) {
    GameObject* coin = engine().instantiate(*_goldTemplate.tpl, &transform());
    coin->setActive(true);
    coin->transform().setPosition(from);
    // The sideways distance is drawn without a sign and then mirrored on a second draw: 120 lands
    // 120 units right or left of the start, and 150 to 210 above it.
    float dx = random.range(0.0f, 174.0f);
    if (random.range(0, 2) == 0) dx = -dx;
    float dy = random.range(150.0f, 210.0f);
    Tweens::localJump(coin->transform(), coin->transform().localPosition() + Vec3(dx, dy, 0), 170, 1, 0.5f);
    PlayClip(levelJumpAudioClip, 1);
    coins.push_back(coin);
    co_await Wait::seconds(0.1f);
  }
  co_await Wait::seconds(0.5f);
  if (coins.empty()) {
    // No coin to carry it: the gold is still credited once.
    CoinArrived(nullptr, true);
    co_return;
  }
  for (size_t i = 0; i < coins.size(); ++i) {
    co_await Wait::seconds(0.1f);
    GameObject* coin = coins[i].get();
    GameObject* target = GoldMovePos.get();
    if (!coin) continue;
    // Without a target the coin "moves" to where it already is. The tween still completes, and
    // that completion is what credits the gold.
    Vec3 to = target ? target->transform().position() : coin->transform().position();
    bool last = i + 1 == coins.size();
    Ref<GameObject> coinRef = coins[i];
    Tweens::move(coin->transform(), to, 1).onComplete([this, coinRef, last] { CoinArrived(coinRef.get(), last); });
  }
}

// Each coin makes its sound and vanishes, but only the last one pays, and it pays the whole sum:
// with a LevelGold of 250, ten coins lead to a single CollectReward(250). The display is read from
// the profile after that call, so it shows the credited total.
void Home::CoinArrived(GameObject* coin, bool last) {
  PlayClip(Rewardgold, 0.5f);
  if (coin) coin->setActive(false);
  if (!last) return;
  GameManager* gm = GameManager::Get();
  SaveManager::Get()->CollectReward(gm->LevelGold);
  setText(gold_text, std::to_string(profile().gold));
  if (ws::StorePanel* list = StorePanel.get()) list->Jump(profile().Level);
  PlayClip(newlevelaudioclip, 1);
  Tweens::delayedCall(1, [this] { PlayGame(); }).setTarget(&gameObject());
}

void Home::PlayClip(const std::shared_ptr<AudioClip>& clip, float pitch) {
  if (AudioMgr::_instance && clip) AudioMgr::_instance->PlayAudio(clip, transform().position(), pitch, 1, false);
}

// ---- the weapon browser ----

void Home::AttachWeaponHandlers() {
  onClick(L, [this](GameObject*) {
    PlayClick_();
    Browse(-1);
  });
  onClick(R, [this](GameObject*) {
    PlayClick_();
    Browse(1);
  });
}

// The equipped weapon stands in while gunid is 0, so callers get a usable id before anything is
// selected.
int Home::SelectedWeapon() const {
  GameManager* gm = GameManager::Get();
  return gm->gunid != 0 ? gm->gunid : profile().mainWeapon;
}

// The argument is a weapon ID, not a position, and -1 switches on the whole set of previews. For
// an ID, gunindex becomes its position in the table, or stays -1 if it is not listed. Only the
// display changes here; gunid and the equipped weapon are left to CutWeapon().
void Home::ShowGunManager(int index) {
  if (index == -1) {
    for (ShowGun& preview : showGuns) {
      if (Camera* camera = preview.Camera.get()) camera->setEnabled(true);
      if (GameObject* model = preview.GunObj.get()) {
        // The model is turned back to zero before its animation restarts, so the turntables begin
        // from the same angle.
        model->transform().setLocalEulerAngles(Vec3(0));
        if (auto* turntable = model->getComponent<TweenAnimation>()) {
          turntable->restart();
          turntable->playForward();
        }
      }
    }
    return;
  }
  gunindex = -1;
  for (size_t i = 0; i < GameTables::guns.size(); ++i) {
    if (GameTables::guns[i]->ID == index) {
      gunindex = static_cast<int>(i);
      break;
    }
  }
  bool owned = owns(index);
  show(_Start_btn_text, owned);
  show(_TryWeapon_Bnt, !owned);
  show(previewTry, !owned);
  ShowPreview(index);
}

// The caption is written even when no preview matches the ID; the picture then stays as it was.
void Home::ShowPreview(int id) {
  ShowPreviewCaption(id);
  for (ShowGun& preview : showGuns) {
    if (preview.id != id) continue;
    if (Camera* camera = preview.Camera.get()) camera->setEnabled(true);
    if (RawImage* image = _MainGunRawImage.get()) image->texture = preview.Picture();
    return;
  }
}

// Reads "Equipped" for the equipped weapon, otherwise "Owned" or "Not owned" followed by the name
// of the equipped one, or "none" if the table does not know it.
void Home::ShowPreviewCaption(int id) {
  auto gun = GameTables::FindGun(id);
  setText(previewName, gun ? gun->Name_id : "");
  const int equipped = profile().mainWeapon;
  if (id == equipped) {
    setText(previewState, "Equipped");
  } else {
    auto main = GameTables::FindGun(equipped);
    setText(previewState, std::string(owns(id) ? "Owned" : "Not owned") + " · equipped: " +
                              (main ? main->Name_id : std::string("none")));
  }
}

// Selects any weapon but equips it only if it is owned. Both ids are written before ShowPreview()
// and SetResetAttribute(), which read them for the caption and for the damage figure.
void Home::CutWeapon(int id) {
  if (owns(id)) profile().mainWeapon = id;
  playNamed(transform().position(), "UI_SwitchIn");
  GameManager::Get()->gunid = id;
  ShowPreview(id);
  // The ground behind the home screen carries the selected weapon.
  if (id != 0)
    if (WaveManager* waves = WaveManager::Current()) waves->LoadWeapon(id);
  SetResetAttribute();
}

// The selection may be hunted with if it is owned or is the weapon of the running trial; a
// trialWeapon of 0 means there is no trial.
bool Home::SelectedForTheHunt() const {
  GameManager* gm = GameManager::Get();
  const int selected = SelectedWeapon();
  return owns(selected) || (gm->trialWeapon != 0 && selected == gm->trialWeapon);
}

void Home::SelectEquippedWeapon() {
  const int equipped = profile().mainWeapon;
  ShowGunManager(equipped);
  // Must come before SetResetAttribute(), which works out the damage from the selected weapon.
  GameManager::Get()->gunid = equipped;
  if (WaveManager* waves = WaveManager::Current()) waves->LoadWeapon(equipped);
  SetResetAttribute();
}

void Home::StartTrial() {
  GameManager* gm = GameManager::Get();
  // Recorded before the tab changes: switching to the hunt tab runs the listener from
  // AttachHandlers(), which would otherwise replace an unowned weapon with the equipped one.
  gm->trialWeapon = SelectedWeapon();
  SwitchPanel(PanelType::Home);
  PlayGame();
}

void Home::EndTrial() {
  // A trial lasts one level: the home screen after it hunts with the equipped weapon again.
  GameManager* gm = GameManager::Get();
  if (gm->trialWeapon == 0) return;
  gm->trialWeapon = 0;
  // A weapon bought in the meantime is owned by now and stays selected.
  if (!owns(SelectedWeapon())) SelectEquippedWeapon();
}

// Stops at both ends instead of wrapping: with five weapons, a step of 1 from position 4 gives 5
// and is ignored. ShowGunManager() updates gunindex for the next step; CutWeapon() then equips an
// owned weapon and rewrites the caption to match.
void Home::Browse(int step) {
  int next = gunindex + step;
  if (gunindex < 0 || next < 0 || next >= static_cast<int>(GameTables::guns.size())) return;
  int id = GameTables::guns[static_cast<size_t>(next)]->ID;
  ShowGunManager(id);
  CutWeapon(id);
}

void Home::ShowAllWeapons() {
  ShowGunManager(-1);
  // Starting from 1 keeps the division for the power bars away from zero.
  int32_t strongest = 1;
  for (const auto& gun : GameTables::guns) strongest = std::max(strongest, gun->damage);
  for (const Ref<GameObject>& itemRef : gunItem) {
    GameObject* item = itemRef.get();
    if (!item) continue;
    int id = 0;
    const std::string& name = item->name();
    // Each list entry is tied to its weapon by object name, which must begin with the ID. Parsing
    // stops at the first character that is no digit, so "12 copy" reads as 12; an entry without a
    // known ID is logged and passed over.
    auto parsed = std::from_chars(name.data(), name.data() + name.size(), id);
    auto gun = parsed.ec == std::errc() ? GameTables::FindGun(id) : nullptr;
    if (!gun) {
      logError("weapon list entry \"{}\" does not name a weapon of the table", name);
      continue;
    }
    Transform& t = item->transform();
    bool owned = owns(id);
    auto child = [&t](const char* path) -> GameObject* {
      Transform* c = t.find(path);
      return c ? &c->gameObject() : nullptr;
    };
    auto childText = [&child](const char* path) -> Text* {
      GameObject* go = child(path);
      return go ? go->getComponent<Text>() : nullptr;
    };
    auto childSlider = [&child](const char* path) -> ws::Slider* {
      GameObject* go = child(path);
      return go ? go->getComponent<ws::Slider>() : nullptr;
    };
    if (GameObject* lock = child("Lock")) lock->setActive(!owned);
    if (GameObject* get = child("Get")) get->setActive(!owned);
    if (Text* money = childText("Get/Money")) {
      money->text = std::to_string(gun->gold);
      money->fontSize = 54;
    }
    // Both bars are filled with a fraction, and the cast keeps the division from being a
    // whole-number one: 6 bullets give 0.4, and a damage of 30 beside a strongest of 120 gives
    // 0.25.
    if (ws::Slider* bullets = childSlider("BulletSlider")) bullets->setValue(static_cast<float>(gun->bullet) / 15);
    if (Text* bullets = childText("Bullet")) bullets->text = "Bullet: " + std::to_string(gun->bullet);
    // Measured against the strongest weapon of the table, so the bars tell the weapons apart.
    if (ws::Slider* power = childSlider("PowerSlider")) power->setValue(static_cast<float>(gun->damage) / strongest);
    if (Text* power = childText("Power")) power->text = "Power: " + std::to_string(gun->damage);
    if (Text* label = childText("Name")) label->text = gun->Name_id;
    // Filling the list again must not add a second purchase to the same button.
    if (GameObject* get = child("Get"); get && !weaponListFilled_) {
      Ref<GameObject> entry = item;
      UIEventListener::Get(get)->OnClick += [this, id, entry](GameObject*) { Buy(id, entry.get()); };
    }
    // Each owned entry moves to the front in turn, so owned weapons lead the list in reverse order
    // of the visit: A and then B end up as B, A.
    if (owned) t.setAsFirstSibling();
  }
  weaponListFilled_ = true;
}

void Home::Buy(int weaponId, GameObject* item) {
  auto gun = GameTables::FindGun(weaponId);
  if (!gun) return;
  PlayerInfo& p = profile();
  // Gold equal to the price is enough. With less, nothing is bought and the player is taken to the
  // shop tab.
  if (p.gold < gun->gold) {
    PlayClick_();
    SwitchPanel(PanelType::Shop);
    return;
  }
  // Ownership is recorded before CutShowWeapon(), which sorts and equips by it.
  if (!owns(weaponId)) p.playerWeaponList.push_back(weaponId);
  if (item) {
    if (Transform* lock = item->transform().find("Lock")) lock->gameObject().setActive(false);
    if (Transform* get = item->transform().find("Get")) get->gameObject().setActive(false);
  }
  playNamed(weaponPosition(*this), "UI_BUY");
  GameManager::Get()->Gold(-gun->gold);
  CutShowWeapon(weaponId);
}

void Home::CutShowWeapon(int id) {
  // Moves owned weapons to the front of the shared table and keeps the order within each group:
  // with A and C owned, A B C D becomes A C B D. Positions change, so ShowGunManager() has to run
  // afterwards to find gunindex again.
  std::stable_partition(GameTables::guns.begin(), GameTables::guns.end(), [](const auto& g) { return owns(g->ID); });
  ShowGunManager(id);
  CutWeapon(id);
  profile().mainWeapon = id;
}

// Returns null, with an error logged, when no preview has this ID; callers must allow for it.
std::shared_ptr<Texture> Home::GetShowRenderTexture(int id) {
  for (const ShowGun& preview : showGuns)
    if (preview.id == id) return preview.Picture();
  logError("未包含此武器");
  return nullptr;
}

void Home::CurrentMaintextShow() {
  Text* text = _miangunText.get();
  if (!text) return;
  // An unfinished flash is completed first, so that two sequences never drive the same text's fade
  // together.
  if (textFlash_.isActive()) textFlash_.complete();
  Sequence flash = Tweens::sequence();
  flash.append(UiTweens::fade(*text, 1, 0.5f)).append(UiTweens::fade(*text, 0, 0.5f));
  textFlash_ = flash;
}

// ---- the attributes ----

void Home::AttachAttributeHandlers() {
  // Index 0 is damage and 1 is gold, here as in AttributeUp() and SetResetAttribute(); the entries
  // of attributes must keep that order.
  const EventTypeEnum offers[] = {EventTypeEnum::Addattribute_Damage, EventTypeEnum::Addattribute_Gold};
  const int levelsNow[] = {profile().attributeDamage_Lv, profile().attributeRewared_Lv};
  for (size_t i = 0; i < attributes.size() && i < 2; ++i) {
    EventTypeEnum offer = offers[i];
    onClick(attributes[i]._upgrade, [this, offer](GameObject*) {
      PlayClick_();
      if (AdMgr::_instance) AdMgr::_instance->ShowRewardedVideo(offer);
    });
    show(attributes[i]._attribute_Ads_Con, levelsNow[i] < ws::attribute::kMaxLevel);
  }
}

// Runs when a rewarded ad has paid out. The new level is stored first and the rows redrawn after,
// so the offer disappears as soon as the top level is reached.
void Home::AttributeUp(int index) {
  playNamed(transform().position(), "LevelUp");
  if (static_cast<size_t>(index) < attributes.size())
    if (ParticleSystem* burst = attributes[static_cast<size_t>(index)].Particle.get()) burst->play();
  GameManager* gm = GameManager::Get();
  if (index == 0)
    gm->attributeDamage_Lv(gm->attributeDamage_Lv() + 1);
  else
    gm->attributeRewared_Lv(gm->attributeRewared_Lv() + 1);
  SetResetAttribute();
}

// Redraws both rows and the damage figure from the profile. Call it after a change of weapon,
// level or attribute, since nothing here updates by itself.
void Home::SetResetAttribute() {
  const int levelsNow[] = {profile().attributeDamage_Lv, profile().attributeRewared_Lv};
  const int percentPerLevel[] = {ws::attribute::kDamagePercentPerLevel, ws::attribute::kGoldPercentPerLevel};
  for (size_t i = 0; i < attributes.size() && i < 2; ++i) ShowAttribute(attributes[i], levelsNow[i], percentPerLevel[i]);
  ResetData();
}

// At level 3 with 2 percent per level the value reads "+6 %". The bar shows the level as a
// fraction of the top level.
void Home::ShowAttribute(ws::attribute& a, int level, int percentPerLevel) {
  show(a._attribute_Ads_Con, level < ws::attribute::kMaxLevel);
  setText(a._attribute_lv_Text, std::to_string(level));
  if (ws::Slider* bar = a.Slider.get()) bar->setValue(static_cast<float>(level) / ws::attribute::kMaxLevel);
  setText(a._value_text, "+" + floatText(static_cast<float>(percentPerLevel * level)) + " %");
  setText(a._Slider_text, std::to_string(level) + "/" + std::to_string(ws::attribute::kMaxLevel));
}

void Home::ResetData() {
  auto gun = GameTables::FindGun(SelectedWeapon());
  if (!gun) return;
  const float damage = static_cast<float>(gun->damage);
  // Each damage level adds 2 percent of the weapon's own damage: 50 at attribute level 5 gives 5 *
  // 2 / 100 * 50 + 50 = 55. Reaching the recommendation exactly already counts as strong enough.
  const float value = static_cast<float>(profile().attributeDamage_Lv) * 2.0f / 100.0f * damage + damage;
  setText(tipDamage_text, floatText(value));
  const Vec4 colour = value >= static_cast<float>(RecommendedDamage(GameManager::Get()->level)) ? kStrongEnough : kTooWeak;
  if (Text* t = tipDamage_text.get()) t->color = colour;
  if (Text* t = tipdamageDes.get()) t->color = colour;
}

// ---- the simple level row ----

void Home::CutLevel(int index) {
  if (index < 0 || static_cast<size_t>(index) >= levels.size()) return;
  // The old highlight goes off before the new one comes on, so choosing the same entry again
  // leaves it lit.
  if (selectedLevel_ >= 0 && static_cast<size_t>(selectedLevel_) < levels.size())
    show(levels[static_cast<size_t>(selectedLevel_)].select, false);
  show(levels[static_cast<size_t>(index)].select, true);
  selectedLevel_ = index;
  GameManager* gm = GameManager::Get();
  if (gm->Level) gm->LoadScene(gm->Level->ID);
}

void Home::ResetItemScale() {
  for (LevelClass& entry : levels) entry.Update();
}

void Home::LevelClass::Update() {
  GameObject* go = _thistran.get();
  if (!go || scele == 0) return;
  const float s = static_cast<float>(scele);
  const float size = std::clamp((s - go->transform().localPosition().x) / s, 0.5f, 1.0f);
  go->transform().setLocalScale(Vec3(size));
}

// Exactly one of the three markers shows. For a player on level 5, entry 3 shows its stars, entry
// 5 the selection and entry 7 the unlock object.
void Home::LevelClass::Info(int levelId, GameObject* tran, int scale) {
  id = levelId;
  _thistran = tran;
  scele = scale;
  const PlayerInfo& p = profile();
  show(unlock, p.Level < id);
  show(star, id < p.Level);
  show(select, id == p.Level);
  int stars = 0;
  for (const LevelStar& s : p.levelStar)
    if (s.Level == id) {
      stars = s.Star;
      break;
    }
  if (GameObject* holder = star.get()) {
    // The first `stars` children are lit and the rest switched off; a level without a record
    // counts as 0 stars.
    const auto& marks = holder->transform().children();
    for (size_t i = 0; i < marks.size(); ++i) marks[i]->gameObject().setActive(static_cast<int>(i) < stars);
  }
}

}  // namespace ws
