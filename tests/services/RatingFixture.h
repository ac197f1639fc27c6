#pragma once
// A headless game engine with a fresh data folder and the rating panel on a canvas, a store
// that records what it is asked, and a finger that taps the panel's buttons.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameWorld.h"
#include "core/GameManager.h"
#include "app/GameSetup.h"
#include "core/GameTables.h"
#include "core/SaveManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/services/StoreDesktopBridge.h"
#include "platform/services/StoreSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiFrame.h"
#include "platform/ui/UiSystem.h"
#include "services/GoogleInAppReview.h"
#include "services/RatingComponents.h"
#include "RecordingStore.h"

namespace ws::test {

class RatingFixture : public GameWorld {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;

  GoogleInAppReview* panel = nullptr;
  std::vector<std::string> openedPages;  // by the desktop bridge

  RatingFixture() : GameWorld("wildscope-rating") {}

  // Each run of the game (startEngine() starts the next on the same data folder) has the
  // desktop store, its pages recorded.
  void compose(Engine& e) override {
    GameSetup::prepare(e, {dataDir.string(), "-", true, 1});
    if (!e.registry().find("GoogleInAppReview")) registerRatingComponents(e.registry());
    e.system<StoreSystem>().setBridge(std::make_unique<StoreDesktopBridge>([this](const std::string& url) {
      openedPages.push_back(url);
      return true;
    }));
    GameManager::Get();
    SaveManager::Get();
  }
  RecordingStore& useRecordingStore() {
    auto store = std::make_unique<RecordingStore>();
    RecordingStore& ref = *store;
    engine->system<StoreSystem>().setBridge(std::move(store));
    return ref;
  }
  PlayerInfo& profile() { return SaveManager::Get()->PlayerInfo; }

  // Shows the panel the way the home screen does: on a canvas, running from the next frame.
  void showPanel() {
    GameObject* canvas = engine->createObject("HomeCanvas");
    RectTransform::of(*canvas);
    canvas->addComponent<Canvas>();
    std::shared_ptr<Template> tpl = engine->resources().loadTemplate("Ui/RatingPanel");
    GameObject* go = engine->instantiate(*tpl, &canvas->transform());
    panel = go->getComponent<GoogleInAppReview>();
    ASSERT_NE(panel, nullptr);
    frames(30);  // first frame, then the opening tween of 0.2 s
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine->step(kDt);
  }
  // A finger press and release on the middle of the panel's element at `path`.
  void tap(const std::string& path) {
    Transform* target = panel->transform().find(path);
    ASSERT_NE(target, nullptr) << path;
    const UiFrame& frame = engine->system<UiSystem>().layout();
    const UiFrame::Node* node = frame.nodeOf(target->gameObject());
    ASSERT_NE(node, nullptr) << path << " is not laid out";
    Vec4 at = node->toScreen * Vec4(node->rect->laidOutRect().center(), 0, 1);
    UiPointer p;
    p.position = Vec2(at);
    p.hovers = false;
    p.down = true;
    engine->system<UiEventSystem>().feedPointer(p);
    engine->step(kDt);
    p.down = false;
    engine->system<UiEventSystem>().feedPointer(p);
    engine->step(kDt);
  }
  static int logLines(const std::string& text) {
    int n = 0;
    for (const std::string& line : Log::captured()) n += line.find(text) != std::string::npos;
    return n;
  }
};

}  // namespace ws::test
