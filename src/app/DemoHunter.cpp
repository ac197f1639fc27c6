#include "app/DemoHunter.h"

#include <algorithm>
#include <cmath>

#include <spdlog/fmt/fmt.h>

#include "core/Constant.h"
#include "core/GameManager.h"
#include "core/SaveManager.h"
#include "hunt/AINPC.h"
#include "core/HitZone.h"
#include "core/PlayerSettings.h"
#include "hunt/WaveManager.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/AdsPage.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SnappingList.h"
#include "platform/ui/UiSystem.h"
#include "services/GoogleInAppReview.h"
#include "ui/home/Home.h"
#include "ui/home/StartScene.h"
#include "ui/home/StorePanel.h"
#include "ui/ingame/GameOver_UIPanel.h"
#include "ui/ingame/GameUI.h"
#include "weapons/FpsController.h"
#include "weapons/ScopeSway.h"
#include "platform/ui/UiEventSystem.h"
#include "weapons/TouchMove.h"
#include "weapons/WeaponBasic.h"

namespace ws {

namespace {

// Turning: the view turns at kTurnGain times its error (degrees per second), at most kMaxTurn.
constexpr float kTurnGain = 4;
constexpr float kMaxTurn = 70;
// Largest pointer step of one frame, in pixels.
constexpr float kMaxStep = 1500;
// Aimed well enough to fire (degrees), held for this many frames.
constexpr float kAimTolerance = 0.35f;
// Degrees off the mark at which it holds its breath for a swaying scope.
constexpr float kHoldBreathWithin = 3;
// Metres from the zone at which the bullet camera's slow approach is pictured.
constexpr float kApproachPictureMetres = 5;
// A skilled hunter waits until the sight sits well inside the animal as it sees it: within this
// share of the animal's apparent half size, but never finer than kFinestTolerance (degrees).
constexpr float kSettleShare = 0.5f;
constexpr float kFinestTolerance = 0.03f;
constexpr int kSettledFrames = 4;
// The scope needs this long (seconds) to come up before a shot.
constexpr float kScopeTime = 0.6f;
// Seconds after "play" before the hunt is on (the ready-go banner).
constexpr float kReadyTime = 2.5f;
// A skilled hunter watches at most this many advertisements for bullets in one level.
constexpr int kMostBulletOffersTaken = 2;
// Seconds it waits for the double-gold advertisement before it collects the plain reward.
constexpr float kDoubleOfferPatience = 3;

float wrapDegrees(float a) {
  while (a > 180) a -= 360;
  while (a < -180) a += 360;
  return a;
}
float headingOf(Vec3 v) { return glm::degrees(std::atan2(v.x, v.z)); }
float elevationOf(Vec3 v) {
  float len = glm::length(v);
  return len > 0 ? glm::degrees(std::asin(std::clamp(v.y / len, -1.0f, 1.0f))) : 0;
}

bool shown(GameObject* go) { return go && go->activeInHierarchy(); }

// With hit zones switched on (a Realistic hunt) the heart, as a hunter aims; the body of a
// fish or a bird. None in a Classic hunt.
HitZone* aimedZone(const AINPC& animal) {
  for (const char* zone : {"Heart", "Body"})
    if (HitZone* z = HitZone::Find(animal.gameObject(), zone); z && z->gameObject().activeInHierarchy()) return z;
  return nullptr;
}

// The heart (or a fish's or bird's body) when it aims at zones, else the middle of the animal's box.
Vec3 aimPoint(const AINPC& animal, HitZone* zone) {
  if (zone) return zone->centre();
  if (BoxCollider* box = animal.boxCollider()) {
    Vec3 lo, hi;
    box->worldBounds(lo, hi);
    return (lo + hi) * 0.5f;
  }
  return animal.transform().position() + Vec3(0, 0.5f, 0);
}

// The size of what the hunter aims at, in the world: its zone, else the animal's box.
Vec3 zoneSize(const HitZone& zone) {
  const auto* box = zone.getComponent<BoxCollider>();
  return box ? box->size * zone.transform().lossyScale() : Vec3(0);
}

std::optional<Vec3> aimedSize(const AINPC& animal, HitZone* zone) {
  if (zone) return zoneSize(*zone);
  if (BoxCollider* box = animal.boxCollider()) {
    Vec3 lo, hi;
    box->worldBounds(lo, hi);
    return hi - lo;
  }
  return std::nullopt;
}

// Degrees the sight may sit off its point for a skilled hunter to fire: a small or far target
// asks for a steadier sight than a deer at twenty metres, and a heart for a steadier one than
// the whole animal.
float settleTolerance(std::optional<Vec3> size, Vec3 point, Vec3 eye) {
  if (!size) return kAimTolerance;
  const float halfSize = 0.5f * std::min(size->y, std::max(size->x, size->z));
  const float distance = glm::length(point - eye);
  if (distance <= halfSize) return kAimTolerance;
  const float apparent = glm::degrees(std::atan(halfSize / distance));
  return std::clamp(kSettleShare * apparent, kFinestTolerance, kAimTolerance);
}

}  // namespace

std::string DemoHunter::summary() const {
  if (!round_.finished) return fmt::format("Demo hunt stopped on level {}: {}", round_.level, round_.problem);
  return fmt::format("Level {}: score {} of {}, {} star{}, {} gold won", round_.level, round_.score, round_.target,
                     round_.stars, round_.stars == 1 ? "" : "s", round_.goldWon);
}

void DemoHunter::setSkill(const BotSkill& skill, uint64_t seed) {
  skill_ = skill;
  chance_.seed(seed);
}

bool DemoHunter::Reacted() const { return !skill_ || engine_.time().unscaledTime() >= readyAt_; }

void DemoHunter::ReactLater() {
  if (skill_) readyAt_ = engine_.time().unscaledTime() + skill_->reactionSeconds;
}

bool DemoHunter::Takes() { return chance_.value() >= skill_->declineChance; }

float DemoHunter::AimMiss() {
  if (!skill_ || skill_->aimErrorDegrees <= 0) return 0;
  // Box-Muller: a normal draw from two uniform ones, the same on every machine.
  float u1 = std::max(chance_.value(), 1e-7f);
  float u2 = chance_.value();
  return skill_->aimErrorDegrees * std::sqrt(-2 * std::log(u1)) * std::cos(2 * glm::pi<float>() * u2);
}

void DemoHunter::beforeFrame() {
  if (done()) return;
  if (engine_.time().unscaledTime() - stageStart_ > kStageLimit) {
    stop("no progress for " + std::to_string(static_cast<int>(kStageLimit)) + " s");
    return;
  }
  // While a screen changes the game holds clicks back; a person waits for it too.
  if (auto* ui = engine_.findSystem<UiEventSystem>(); ui && ui->inputHeld() && !pressing_) return;
  switch (stage_) {
    case Stage::Loading: Loading(); break;
    case Stage::Home: AtHome(); break;
    case Stage::Hunt: Hunting(); break;
    case Stage::Result: AtResult(); break;
    case Stage::Returning: Returning(); break;
    default: break;
  }
}

void DemoHunter::Enter(Stage next) {
  stage_ = next;
  stageStart_ = engine_.time().unscaledTime();
}

void DemoHunter::Moment(const char* name, bool& once) {
  if (once) return;
  once = true;
  if (onMoment) onMoment(name);
}

void DemoHunter::stop(const std::string& why) {
  if (done()) return;
  round_.problem = why;
  stage_ = Stage::Stuck;
}

void DemoHunter::nextRound() {
  if (stage_ != Stage::Done) return;
  round_ = Round{};
  pressing_ = false;
  askedForBullets_ = false;
  bulletOffersTaken_ = 0;
  askedDouble_ = false;
  tally_.clear();
  Enter(Stage::Home);
}

Vec2 DemoHunter::ScreenCentre() const { return engine_.system<UiSystem>().screenSize() * 0.5f; }

void DemoHunter::Tap(GameObject& control) {
  Vec3 c[4];
  RectTransform::of(control).worldCorners(c);
  engine_.system<InputSystem>().scripted().tap(Vec2((c[0] + c[2]) * 0.5f)).wait(2);
}

bool DemoHunter::ClosePopups() {
  // The rating prompt and the first-purchase offer open by themselves over the home screen.
  if (auto* review = engine_.findObjectOfType<GoogleInAppReview>(); review && review->_close &&
                                                                     shown(review->_close.get())) {
    Tap(*review->_close);
    return true;
  }
  Home* home = GameManager::Get()->Home.get();
  if (home && shown(home->firstpurchase_panel.get()) && home->firstpurchase_Close_btn &&
      home->firstpurchase_panel->transform().localScale().x > 0.99f) {
    Tap(*home->firstpurchase_Close_btn);
    return true;
  }
  return false;
}

bool DemoHunter::ChoosingLevel(Home& home, bool panelOpen) {
  GameManager* gm = GameManager::Get();
  StorePanel* store = home.StorePanel.get();
  SnappingList* list = store ? store->list.get() : nullptr;
  if (wantedLevel_ <= 0 || !list) return false;
  GameObject* panel = home.levelPanel.get();
  const bool panelClosed = !shown(panel) || panel->transform().localScale().x < 0.001f;
  const bool settling = list->isDragging() || list->isSnapping() || engine_.scenes().loading() ||
                        (store->bgMask && shown(&store->bgMask->gameObject()));
  if (list->currentSnapIndex() == wantedLevel_ && gm->level == wantedLevel_) {
    // There: open the level panel again once the ground has loaded, then play as usual.
    if (settling) return true;
    if (panelClosed && home._start_btn) {
      Tap(*home._start_btn);
      return true;
    }
    return false;
  }
  // The level panel covers the list: put it away first.
  if (!panelClosed) {
    if (panelOpen && !ClosePopups() && home.Close_bnt) Tap(*home.Close_bnt);
    return true;
  }
  if (settling) return true;
  // Drag the list by whole entries, at most three at a time, and hold still before letting go
  // so that it does not coast.
  GameObject* entry = list->shownEntryNamed(list->currentSnapIndex());
  if (!entry) return true;
  Vec3 e[4], l[4];
  RectTransform::of(*entry).worldCorners(e);
  RectTransform::of(list->gameObject()).worldCorners(l);
  float width = e[2].x - e[0].x;
  float pitch = width + list->itemSpacing * width / std::max(list->itemSize, 1.0f);
  int entries = std::clamp(wantedLevel_ - list->currentSnapIndex(), -3, 3);
  Vec2 from((l[0].x + l[2].x) * 0.5f, (l[0].y + l[2].y) * 0.5f);
  engine_.system<InputSystem>().scripted().press(from).dragBy(Vec2(-pitch * static_cast<float>(entries), 0), 12).wait(6)
      .release().wait(2);
  return true;
}

void DemoHunter::Loading() {
  if (!engine_.system<InputSystem>().scripted().idle()) return;
  StartScene* start = engine_.findObjectOfType<StartScene>();
  if (!start) {
    if (GameManager::Get()->Home) Enter(Stage::Home);
    return;
  }
  if (start->progressValue < 1 || !start->_start) return;
  Moment("start", tookStart_);
  Tap(*start->_start);
}

void DemoHunter::AtHome() {
  if (!engine_.system<InputSystem>().scripted().idle()) return;
  Home* home = GameManager::Get()->Home.get();
  if (!home) return;
  GameObject* panel = home->levelPanel.get();
  bool open = shown(panel) && panel->transform().localScale().x > 0.999f && !shown(home->Mask_input.get());
  if (ChoosingLevel(*home, open) || !open || ClosePopups()) return;
  if (engine_.scenes().loading()) return;
  Moment("home", tookHome_);
  GameManager* gm = GameManager::Get();
  round_.level = gm->level;
  goldBefore_ = SaveManager::Get()->PlayerInfo.gold;
  Tap(*home->Play_Btn);
  huntStart_ = engine_.time().unscaledTime();
  huntClockStart_ = engine_.time().time();
  Enter(Stage::Hunt);
}

void DemoHunter::Hunting() {
  GameManager* gm = GameManager::Get();
  tally_.look();
  round_.animals = tally_.animals();
  round_.hits = tally_.hits();
  round_.kills = tally_.kills();
  if (HuntEnded(*gm)) return;
  if (gm->IsGameOver) return;  // the result panel is on its way
  if (!engine_.system<InputSystem>().scripted().idle()) return;
  if (engine_.time().unscaledTime() - huntStart_ < kReadyTime) return;
  if (WatchingShot(*gm)) return;
  shotFrames_ = 0;
  if (AnsweringHud()) return;
  askedForBullets_ = false;
  TakeAim(*gm);
}

bool DemoHunter::HuntEnded(GameManager& gm) {
  if (!engine_.findObjectOfType<GameOver_UIPanel>()) return false;
  ScriptedInput& input = engine_.system<InputSystem>().scripted();
  if (pressing_ && input.idle()) input.release();
  if (holdingBreath_ && input.idle()) input.keyUp(Key::LeftShift);
  holdingBreath_ = false;
  pressing_ = false;
  round_.huntSeconds = engine_.time().time() - huntClockStart_;
  // The level also ends by itself on the last bullet when no more are offered.
  if (WeaponBasic* weapon = gm.WeaponBasic.get(); weapon && weapon->currentAmmo <= 0 && gm.score < gm.LevelmaxScore)
    round_.outOfAmmo = true;
  Enter(Stage::Result);
  ReactLater();
  return true;
}

bool DemoHunter::WatchingShot(GameManager& gm) {
  if (!gm.isShotMove && engine_.time().timeScale() != 0) return false;
  sawShot_ = true;
  ++shotFrames_;
  // A Realistic strike on a zone is pictured in its slow approach, the zone outlined; any
  // other shot just after it leaves.
  WeaponBasic* weapon = gm.WeaponBasic.get();
  HitZone* zone = weapon ? weapon->strikeZone() : nullptr;
  Camera* follow = weapon ? weapon->strikeCamera() : nullptr;
  if (zone && follow) {
    if (glm::distance(follow->transform().position(), zone->centre()) < kApproachPictureMetres) Moment("bullet", tookBullet_);
  } else if (shotFrames_ == 20) {
    Moment("bullet", tookBullet_);
  }
  return true;
}

bool DemoHunter::AnsweringHud() {
  GameUI* hud = GameUI::_instance;
  if (hud && shown(hud->_NpcMoneyTip.get()) && ++tipFrames_ == 24) Moment("kill", tookKill_);
  // The one-time help over the hunt: read, then put away.
  if (!pressing_ && hud && shown(hud->_SkillTipPanel.get()) && hud->_SkillTipPanel_Close) {
    Tap(*hud->_SkillTipPanel_Close);
    return true;
  }
  // An advertisement plays: it ends by itself.
  if (auto* ad = engine_.findObjectOfType<AdsPage>(); ad && !ad->ended()) return true;
  // Out of bullets, with a full load offered for an advertisement: watch it once; offered again
  // (or with no advertisement to show) decline, and the level ends.
  if (!hud || !shown(hud->_adAddBulletPanel.get())) return false;
  if (!Reacted()) return true;
  bool take = skill_ ? bulletOffersTaken_ < kMostBulletOffersTaken && !askedForBullets_ && Takes() : !askedForBullets_;
  const char* answer = take ? "GetAd" : "NO";
  if (take) ++bulletOffersTaken_;
  if (!take) round_.outOfAmmo = true;
  askedForBullets_ = true;
  ReactLater();
  if (Transform* button = hud->_adAddBulletPanel->transform().find(answer)) Tap(button->gameObject());
  return true;
}

void DemoHunter::TakeAim(GameManager& gm) {
  WeaponBasic* weapon = gm.WeaponBasic.get();
  Camera* camera = weapon ? weapon->sightCamera() : nullptr;
  if (!weapon || !camera || !TouchMove::_instance) return;
  AINPC* target = NearestAnimal(*camera);
  if (!target) return;

  if (!pressing_) {
    if (weapon->isReloading || weapon->currentAmmo <= 0 || !Reacted()) return;
    aimMiss_ = Vec2(AimMiss(), AimMiss());
    engine_.system<InputSystem>().scripted().press(ScreenCentre());
    pressing_ = true;
    pressedAt_ = engine_.time().unscaledTime();
    settledFrames_ = 0;
    return;
  }
  Aim(*target, *camera);
}

void DemoHunter::Aim(AINPC& target, Camera& camera) {
  ScriptedInput& input = engine_.system<InputSystem>().scripted();
  GameManager* gm = GameManager::Get();
  FpsController* body = gm->fpsController.get();
  Vec3 forward = camera.transform().forward();
  HitZone* zone = AimedZone(target);
  const Vec3 point = aimPoint(target, zone), eye = camera.transform().position();
  Vec3 toTarget = point - eye;
  // It holds over for the drop and off for the wind, as the scope's marks and wind arrow show.
  if (WeaponBasic* weapon = gm->WeaponBasic.get()) toTarget -= weapon->PathOffset(camera, glm::length(toTarget));
  float yawError = wrapDegrees(headingOf(toTarget) + aimMiss_.x - headingOf(forward));
  float pitchError = elevationOf(toTarget) + aimMiss_.y - elevationOf(forward);

  const float tolerance = skill_ ? settleTolerance(aimedSize(target, zone), point, eye) : kAimTolerance;
  bool aimed = std::abs(yawError) < tolerance && std::abs(pitchError) < tolerance;
  settledFrames_ = aimed ? settledFrames_ + 1 : 0;
  bool scopeUp = engine_.time().unscaledTime() - pressedAt_ >= kScopeTime;
  WeaponBasic* weapon = gm->WeaponBasic.get();
  bool ready = weapon && !weapon->isReloading && !weapon->isInspecting && weapon->currentAmmo > 0;
  // Playing as well as it can, it fires only when the shot will hit; a skilled hunter fires
  // where its (straying) aim has settled.
  // A swaying scope: like a hunter it holds its breath once the sight is near, and lets it go
  // with the shot.
  if (!holdingBreath_ && scopeUp && weapon && SwayingScope(*weapon) && std::abs(yawError) < kHoldBreathWithin &&
      std::abs(pitchError) < kHoldBreathWithin) {
    input.keyDown(Key::LeftShift);
    holdingBreath_ = true;
  }
  if (settledFrames_ >= kSettledFrames && scopeUp && ready && (skill_ || AimRayHits(camera, target))) {
    Moment("scope", tookScope_);
    input.release();
    if (holdingBreath_) input.keyUp(Key::LeftShift);
    holdingBreath_ = false;
    pressing_ = false;
    ++round_.shots;
    ReactLater();
    return;
  }

  // The look follows the drag through a smoothing of its speed: steer that speed so the view
  // turns at the rate wanted.
  float dt = std::max(engine_.time().deltaTime(), 1.0f / 240.0f);
  Vec2 step(0);
  if (body) {
    float smoothing = std::clamp(body->recoverTime * dt, 1e-4f, 1.0f);
    float scalar = body->rotSpeedScalar > 0 ? body->rotSpeedScalar : 1;
    Vec2 wantedRate(std::clamp(yawError * kTurnGain, -kMaxTurn, kMaxTurn),
                    std::clamp(pitchError * kTurnGain, -kMaxTurn, kMaxTurn));
    // A drag turns the view as it turns a player's, through the player's sensitivity and invert;
    // the bot drags so that the view turns as it does with the settings its steering was tuned on.
    const bool scoped = weapon && weapon->isAiming;
    const Vec2 tuned = PlayerSettings{}.TurnPerPixel(scalar, scoped);
    const Vec2 turn = PlayerSettings::Current(engine_.settings()).TurnPerPixel(scalar, scoped);
    Vec2 wantedSpeed = wantedRate / scalar * (tuned / turn);
    Vec2 speed(body->currentXSpeed, body->currentYSpeed);
    step = dt * (speed + (wantedSpeed - speed) / smoothing);
  }
  step = glm::clamp(step, Vec2(-kMaxStep), Vec2(kMaxStep));
  input.dragBy(step, 1);
}

bool DemoHunter::SwayingScope(const WeaponBasic& weapon) const {
  const ScopeSway* sway = weapon.getComponent<ScopeSway>();
  return sway && sway->swaying();
}

AINPC* DemoHunter::NearestAnimal(const Camera& camera) const {
  WaveManager* waves = WaveManager::Current();
  if (!waves) return nullptr;
  AINPC* best = nullptr;
  float bestDistance = 0;
  Vec3 from = camera.transform().position();
  for (const Ref<AINPC>& ref : waves->NpcList) {
    AINPC* animal = ref.get();
    if (!animal || animal->aiStatus == AINPC::AiStatus::Dead || !animal->gameObject().activeInHierarchy()) continue;
    float d = glm::length(animal->transform().position() - from);
    if (!best || d < bestDistance) {
      best = animal;
      bestDistance = d;
    }
  }
  return best;
}

HitZone* DemoHunter::AimedZone(const AINPC& target) const {
  return skill_ && skill_->aimsAtMiddle ? nullptr : aimedZone(target);
}

bool DemoHunter::AimRayHits(const Camera& camera, const AINPC& target) const {
  // The zone it aims at, not just the animal: near enough on the box can still be a leg.
  // It holds over for the drop and off for the wind as well as the rifle allows.
  if (HitZone* zone = AimedZone(target)) {
    WeaponBasic* weapon = GameManager::Get()->WeaponBasic.get();
    std::optional<RaycastHit> hit = weapon ? weapon->ZoneShot(camera) : std::nullopt;
    return hit && HitZone::Of(*hit) == zone;
  }
  auto hit = engine_.system<PhysicsWorld>().raycast(camera.transform().position(), camera.transform().forward(),
                                                   PhysicsWorld::kInfinity, layerBit(Constant::Npclayer));
  if (!hit || !hit->gameObject) return false;
  const Transform& t = hit->gameObject->transform();
  return &t.gameObject() == &target.gameObject() || t.isChildOf(&target.transform());
}

void DemoHunter::AtResult() {
  if (!engine_.system<InputSystem>().scripted().idle()) return;
  GameOver_UIPanel* panel = engine_.findObjectOfType<GameOver_UIPanel>();
  if (!panel) {
    // The double-gold advertisement paid out and the panel left by itself.
    if (askedDouble_) {
      round_.doubled = true;
      Enter(Stage::Returning);
    }
    return;
  }
  // An interstitial may cover the panel after collecting, or the double-gold advertisement
  // plays; either ends by itself.
  if (auto* ad = engine_.findObjectOfType<AdsPage>(); ad && !ad->ended()) {
    askedDoubleAt_ = engine_.time().unscaledTime();
    return;
  }
  if (!panel->IsExit || !panel->Get_btn || !Reacted()) return;
  Moment("result", tookResult_);
  GameManager* gm = GameManager::Get();
  round_.score = gm->score;
  round_.target = gm->LevelmaxScore;
  round_.stars = panel->starcount;
  round_.reward = panel->rewardGold;
  if (skill_ && !askedDouble_ && panel->Double_btn && shown(panel->Double_btn.get()) && Takes()) {
    askedDouble_ = true;
    askedDoubleAt_ = engine_.time().unscaledTime();
    Tap(*panel->Double_btn);
    return;
  }
  // No advertisement came for the double reward: collect the plain one.
  if (askedDouble_ && engine_.time().unscaledTime() - askedDoubleAt_ < kDoubleOfferPatience) return;
  Tap(*panel->Get_btn);
  Enter(Stage::Returning);
}

void DemoHunter::Returning() {
  if (!engine_.system<InputSystem>().scripted().idle()) return;
  if (auto* ad = engine_.findObjectOfType<AdsPage>(); ad && !ad->ended()) return;
  Home* home = GameManager::Get()->Home.get();
  if (!home) {
    // Still on the result panel: the collect tap may have come before it listened.
    if (auto* panel = engine_.findObjectOfType<GameOver_UIPanel>();
        panel && panel->Get_btn && engine_.time().unscaledTime() - stageStart_ > 3)
      Enter(Stage::Result);
    return;
  }
  GameObject* levelPanel = home->levelPanel.get();
  if (!shown(levelPanel) || shown(home->Mask_input.get())) return;
  round_.goldWon = SaveManager::Get()->PlayerInfo.gold - goldBefore_;
  round_.finished = true;
  Enter(Stage::Done);
}

}  // namespace ws
