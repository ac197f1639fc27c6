/*
 * Drives one demo hunt as a state machine that moves forward one step per frame. Each stage looks
 * up scene objects, sends scripted taps, presses and drags to the input system, and sets a
 * cool-down so that the game can respond before the next look. A stage change restarts the stage's
 * frame count, which feeds the timeout in step. The result stage stores the figures that summary
 * prints.
 */
#include "app/DemoBot.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "hunt/AINPC.h"
#include "hunt/WaveManager.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Engine.h"
#include "platform/ui/RectTransform.h"
#include "ui/home/StartScene.h"
#include "ui/ingame/GameOver_UIPanel.h"

namespace ws {

namespace {
// 60 x 240 = 14400 frames, which is four minutes at 60 frames a second.
constexpr long kStageTimeoutFrames = 60 * 240;  // four minutes of frames for any one stage
constexpr float kAimTolerancePx = 5.0f;
constexpr float kMaxDragPx = 30.0f;
}  // namespace

DemoBot::DemoBot(Engine& engine, std::filesystem::path shotsDir) : engine_(engine), shotsDir_(std::move(shotsDir)) {
  if (!shotsDir_.empty()) std::filesystem::create_directories(shotsDir_);
}

void DemoBot::step() {
  ++frame_;
  ++stageFrame_;
  // The stage's frame count above runs on during a cool-down, so waiting counts towards the
  // timeout, though the timeout is tested once the cool-down is over.
  if (coolDown_ > 0) {
    --coolDown_;
    return;
  }
  if (!finished() && stageFrame_ > kStageTimeoutFrames) {
    failure_ = "the demo gave up waiting in one stage";
    stage_ = Stage::Failed;
    return;
  }
  switch (stage_) {
    case Stage::Loading: loading(); break;
    case Stage::Home: home(); break;
    case Stage::Hunting: hunting(); break;
    case Stage::Result: result(); break;
    case Stage::Returning: returning(); break;
    default: break;
  }
}

Vec2 DemoBot::screenCentre() const {
  auto& r = engine_.system<RenderSystem>();
  return {r.width() * 0.5f, r.height() * 0.5f};
}

void DemoBot::screenshot(const std::string& name) {
  auto& r = engine_.system<RenderSystem>();
  if (shotsDir_.empty() || !r.hasGl()) return;
  r.capturePng(shotsDir_ / (name + ".png"));
}

// Taps the middle of the control, halfway between two opposite corners. It sets a short cool-down,
// so a caller that needs a longer wait must set coolDown_ after this call.
void DemoBot::tap(GameObject& go) {
  Vec3 c[4];
  RectTransform::of(go).worldCorners(c);
  engine_.system<InputSystem>().scripted().tap(Vec2((c[0] + c[2]) * 0.5f));
  coolDown_ = 10;
}

bool DemoBot::tapIfActive(const std::string& path) {
  GameObject* go = engine_.find(path);
  if (!go || !go->activeInHierarchy()) return false;
  tap(*go);
  return true;
}

void DemoBot::loading() {
  StartScene* start = engine_.findObjectOfType<StartScene>();
  if (start && start->progressValue >= 1 && start->_start) {
    if (!shotStart_) {
      screenshot("1-start");
      shotStart_ = true;
    }
    tap(*start->_start);
    coolDown_ = 30;
    return;
  }
  // Both conditions matter: the start scene must be gone and the home screen must exist before the
  // stage changes.
  if (!start && engine_.find("Home")) {
    stage_ = Stage::Home;
    stageFrame_ = 0;
    coolDown_ = 60;  // let the home screen settle
  }
}

void DemoBot::home() {
  if (!shotHome_) {
    screenshot("2-home");
    shotHome_ = true;
  }
  // The order goes from what lies on top to what lies beneath: close the offer, else play from an
  // open level panel, else press the start button that leads to it. One tap is made per pass, and
  // the next pass looks at the screen afresh.
  if (tapIfActive("Home/FirstPurchasePanel/Close")) return;
  if (tapIfActive("Home/LevelPanel/Play")) {
    stage_ = Stage::Hunting;
    stageFrame_ = 0;
    coolDown_ = 180;  // the ready-go banner
    level_ = GameManager::Get()->level;
    return;
  }
  tapIfActive("Home/Panels/HomePanel/StartButton");
  coolDown_ = 30;
}

AINPC* DemoBot::nearestAnimal() const {
  Camera* cam = Camera::main();
  WaveManager* waves = engine_.findObjectOfType<WaveManager>();
  if (!cam || !waves) return nullptr;
  AINPC* best = nullptr;
  // Larger than any distance expected in a scene, so the first living, active animal replaces it.
  float bestDistance = 1e30f;
  for (auto& ref : waves->NpcList) {
    AINPC* npc = ref.get();
    if (!npc || npc->aiSatus == AINPC::AiSatus::Dead || !npc->gameObject().activeInHierarchy()) continue;
    float d = glm::length(npc->transform().position() - cam->transform().position());
    if (d < bestDistance) {
      bestDistance = d;
      best = npc;
    }
  }
  return best;
}

// One frame of aiming: measures how far the target is from the screen's centre in pixels, then
// either counts a steady frame and perhaps fires, or drags by a share of that offset. Firing means
// releasing the press that hunting made.
void DemoBot::aimAt(AINPC& target) {
  Camera* cam = Camera::main();
  if (!cam) return;
  Vec3 point = target.transform().position() + Vec3(0, 0.5f, 0);
  if (auto* box = target.gameObject().getComponent<BoxCollider>()) point = target.transform().transformPoint(box->center);
  Vec3 screen = cam->worldToScreenPoint(point);
  Vec2 offset = Vec2(screen) - screenCentre();
  // A point behind the camera has no useful screen position, so half the screen's width stands in
  // as a sideways offset. At 1280 pixels wide that is 640, enough to drag at the full step.
  if (screen.z <= 0) offset = Vec2(screenCentre().x, 0);  // behind us: keep turning
  // Learn which way a drag turns the view: an offset that grew after a drag flips that axis.
  for (int i = 0; i < 2; ++i)
    if (aimFrames_ > 2 && std::abs(lastOffset_[i]) > 20 && std::abs(offset[i]) > std::abs(lastOffset_[i]) * 1.2f)
      sign_[i] = -sign_[i];
  lastOffset_ = offset;
  ++aimFrames_;
  if (glm::length(offset) < kAimTolerancePx) {
    // Three steady frames in a row are needed; a frame outside the tolerance sets the count back
    // to zero, so a sight merely sweeping across the target does not fire.
    if (++steadyFrames_ >= 3) {
      if (!shotAim_) {
        screenshot("3-aiming");
        shotAim_ = true;
      }
      engine_.system<InputSystem>().scripted().release();
      pressed_ = false;
      coolDown_ = 20;
    }
    return;
  }
  steadyFrames_ = 0;
  // The drag shrinks as the sight closes in, which limits overshoot. An offset of 20 pixels gives
  // 7; one of 200 gives 70, which is cut to 30 with its direction kept.
  Vec2 drag = offset * 0.35f * sign_;
  float len = glm::length(drag);
  if (len > kMaxDragPx) drag *= kMaxDragPx / len;
  if (aimFrames_ > 900) {  // could not settle: take the shot anyway
    engine_.system<InputSystem>().scripted().release();
    pressed_ = false;
    coolDown_ = 20;
    return;
  }
  engine_.system<InputSystem>().scripted().dragBy(drag, 1);
}

void DemoBot::hunting() {
  GameManager* gm = GameManager::Get();
  // Tested before the bullet camera and the game-over flag, since those return early and would
  // keep the bot from seeing the panel. A press still held is let go, so it does not carry over
  // into the taps on the panel.
  if (GameObject* panel = engine_.find("GameOverPanel"); panel && panel->activeInHierarchy()) {
    if (pressed_) engine_.system<InputSystem>().scripted().release();
    pressed_ = false;
    stage_ = Stage::Result;
    stageFrame_ = 0;
    coolDown_ = 120;
    return;
  }
  if (gm->isShotMove) {
    if (!shotBullet_ && stageFrame_ > 0) {
      screenshot("4-bullet-camera");
      shotBullet_ = true;
    }
    return;
  }
  if (gm->IsGameOver) return;
  tapIfActive("NO");  // out of bullets: decline the offer so the level ends
  AINPC* target = nearestAnimal();
  if (!target) return;
  // The press and the aiming are separate passes. The aiming state is cleared here, but sign_ is
  // kept, so the drag directions learnt on one shot serve the next.
  if (!pressed_) {
    engine_.system<InputSystem>().scripted().press(screenCentre());
    pressed_ = true;
    steadyFrames_ = 0;
    aimFrames_ = 0;
    lastOffset_ = Vec2(0);
    coolDown_ = 20;  // the scope comes up
    return;
  }
  aimAt(*target);
}

void DemoBot::result() {
  GameManager* gm = GameManager::Get();
  if (!shotResult_) {
    screenshot("5-result");
    shotResult_ = true;
    score_ = gm->Score();
    target_ = gm->LevelmaxScore;
    if (auto* panel = engine_.findObjectOfType<GameOver_UIPanel>()) {
      stars_ = panel->starcount;
      gold_ = panel->rewardGold;
    }
  }
  // Stars and gold are read again on each pass while the panel exists, so the last values seen are
  // kept. The collect button is tapped again about every 60 frames until the home screen appears.
  if (auto* panel = engine_.findObjectOfType<GameOver_UIPanel>()) {
    stars_ = panel->starcount;
    gold_ = panel->rewardGold;
    if (panel->Get_btn && panel->Get_btn->activeInHierarchy()) {
      tap(*panel->Get_btn);
      coolDown_ = 60;
    }
  }
  if (engine_.find("Home")) {
    stage_ = Stage::Returning;
    stageFrame_ = 0;
  }
}

void DemoBot::returning() {
  // 240 frames are four seconds at 60 a second, well below the stage timeout.
  if (stageFrame_ > 240) stage_ = Stage::Done;  // the coins fly to the gold display
}

// Figures not reached yet print as 0, as when the bot fails before the result panel; the reason
// for a failure is added in brackets.
std::string DemoBot::summary() const {
  std::string line = "level " + std::to_string(level_) + ": score " + std::to_string(score_) + " of " +
                     std::to_string(target_) + ", " + std::to_string(stars_) + " stars, " + std::to_string(gold_) +
                     " gold won";
  if (stage_ == Stage::Failed) line += " (" + failure_ + ")";
  return line;
}

}  // namespace ws
