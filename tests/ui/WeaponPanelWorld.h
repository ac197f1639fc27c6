#pragma once
// The home screen's panels in a world of their own: a fresh engine, data folder, profile and
// event bus per test, the game's tables, the panel layouts loaded from their content files, a
// home screen wired to them as the home scene wires it, and taps through the interface's event
// system. Sounds are quiet clips whose playing sources can be counted by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameWorld.h"
#include "audio/AudioMgr.h"
#include "core/Constant.h"
#include "core/GameManager.h"
#include "app/GameSetup.h"
#include "platform/setup/PlatformSetup.h"
#include "core/GameTables.h"
#include "core/WeaponRigs.h"
#include "core/SaveManager.h"
#include "hunt/WaveManager.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/services/AdsSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiSystem.h"
#include "services/AdMgr.h"
#include "ui/home/Home.h"

namespace ws::test {

// The weapon ids of the weapon panel, in the order of its list.
inline const std::vector<int> kPanelWeapons = {1000, 1001, 1005, 1002, 1003, 1004};

class PanelWorld : public GameWorld {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;
  static constexpr const char* kTabs[] = {"Shop", "Home", "Weapon"};

  PanelWorld() : GameWorld("wildscope-panel-tests") {}

  void compose(Engine& e) override {
    GameSetup::declareSettings(e);
    e.settings().set(Constant::kDataDirSetting, dataDir.string());
    PlatformSetup::startSystems(e);
    GameSetup::registerAllComponents(e);
  }

  void SetUp() override {
    GameWorld::SetUp();
    GameTables::Create();
    SaveManager::Get();
    GameManager::Get();
    canvas = engine->createObject("HomeCanvas");
    RectTransform::of(*canvas);
    canvas->addComponent<Canvas>();
  }

  PlayerInfo& profile() { return SaveManager::Get()->PlayerInfo; }
  GameManager& gm() { return *GameManager::Get(); }

  // A layout from Resources/Ui, placed under `parent` (the canvas when not given).
  GameObject* layout(const std::string& name, GameObject* parent = nullptr) {
    auto tpl = engine->resources().loadTemplate("Ui/" + name);
    return engine->instantiate(*tpl, &(parent ? parent : canvas)->transform());
  }
  // A template of Resources/Ui placed in the world, outside the interface.
  GameObject* worldObject(const std::string& name) {
    return engine->instantiate(*engine->resources().loadTemplate("Ui/" + name));
  }
  static GameObject* child(GameObject* root, const std::string& path) {
    Transform* t = root ? root->transform().find(path) : nullptr;
    return t ? &t->gameObject() : nullptr;
  }
  template <class T>
  static T* part(GameObject* root, const std::string& path) {
    GameObject* go = child(root, path);
    return go ? go->getComponent<T>() : nullptr;
  }

  // An area of the canvas between two anchor points, for one panel.
  GameObject* region(const std::string& name, Vec2 anchorMin, Vec2 anchorMax) {
    GameObject* go = engine->createObject(name, &canvas->transform());
    RectTransform& rt = RectTransform::of(*go);
    rt.setAnchors(anchorMin, anchorMax);
    rt.sizeDelta = Vec2(0);
    return go;
  }

  // A plain button of the home screen itself (start, play).
  GameObject* button(const std::string& name, Vec2 at, GameObject* parent) {
    GameObject* go = engine->createObject(name, &parent->transform());
    RectTransform& rt = RectTransform::of(*go);
    rt.sizeDelta = Vec2(200, 100);
    rt.setAnchoredPosition(at);
    go->addComponent<Image>();
    go->addComponent<Button>();
    return go;
  }

  // The home screen laid out as the home scene lays it out: the home page with the attributes
  // and the start button, the weapon and shop pages, the level panel with the damage readout,
  // and the tabs that switch the pages. Its start-up runs at once.
  Home* buildHome() {
    GameObject* homePage = region("HomePage", Vec2(0), Vec2(1));
    GameObject* weaponPage = region("WeaponPage", Vec2(0), Vec2(1));
    GameObject* shopPage = region("ShopPage", Vec2(0), Vec2(1));
    GameObject* attributePlace = engine->createObject("AttributeArea", &homePage->transform());
    RectTransform::of(*attributePlace).sizeDelta = Vec2(420, 380);
    RectTransform::of(*attributePlace).setAnchoredPosition(Vec2(-700, 90));
    attributes = layout("AttributePanel", attributePlace);
    attributeMask = engine->createObject("AttributeMask", &homePage->transform());
    startButton = button("StartButton", Vec2(0, -215), homePage);
    for (const char* label : {"PlayLabel", "TryLabel"}) {
      GameObject* go = engine->createObject(label, &startButton->transform());
      RectTransform::of(*go);
      go->addComponent<Text>()->text = label;
    }
    weaponPanel = layout("WeaponPanel", weaponPage);
    previews = worldObject("WeaponPreviews");
    levelPanel = engine->createObject("LevelPanel", &canvas->transform());
    RectTransform::of(*levelPanel).sizeDelta = Vec2(1000, 640);
    for (const char* text : {"DamageLabel", "Damage"}) {
      GameObject* go = engine->createObject(text, &levelPanel->transform());
      RectTransform::of(*go);
      go->addComponent<Text>()->text = text;
    }
    playButton = button("Play", Vec2(0, -210), levelPanel);
    levelPanel->setActive(false);
    GameObject* tabs = engine->createObject("Tabs", &canvas->transform());
    RectTransform::of(*tabs);
    auto* group = tabs->addComponent<ToggleGroup>();
    tabToggles.clear();
    pages = {shopPage, homePage, weaponPage};
    for (size_t i = 0; i < pages.size(); ++i) {
      GameObject* go = engine->createObject(std::string(kTabs[i]) + "Tab", &tabs->transform());
      RectTransform& rt = RectTransform::of(*go);
      rt.sizeDelta = Vec2(420, 110);
      rt.setAnchoredPosition(Vec2(-460 + 460 * static_cast<float>(i), -480));
      go->addComponent<Image>();
      auto* toggle = go->addComponent<Toggle>();
      toggle->setIsOnWithoutNotify(i == 1);
      toggle->setGroup(group);
      Ref<GameObject> page = pages[i];
      toggle->onValueChanged.addListener([page](bool on) {
        if (GameObject* p = page.get()) p->setActive(on);
      });
      pages[i]->setActive(i == 1);
      tabToggles.push_back(toggle);
    }

    GameObject* go = engine->createObject("Home", &canvas->transform());
    go->setActive(false);
    Home* h = go->addComponent<Home>();
    for (int id : kPanelWeapons) {
      std::string rig = std::to_string(id);
      ShowGun preview;
      preview.id = id;
      preview.Camera = part<Camera>(previews, rig + "/Camera");
      preview.GunObj = child(previews, rig + "/Turntable");
      h->showGuns.push_back(preview);
      h->gunItem.push_back(child(weaponPanel, "List/Viewport/Content/" + rig));
    }
    h->_MainGunRawImage = part<RawImage>(weaponPanel, "Preview/MainGun");
    h->L = child(weaponPanel, "Preview/L");
    h->R = child(weaponPanel, "Preview/R");
    h->_miangunText = part<Text>(weaponPanel, "Preview/Message");
    h->previewTry = child(weaponPanel, "Preview/Try");
    h->_Start_btn_text = child(startButton, "PlayLabel");
    h->_TryWeapon_Bnt = child(startButton, "TryLabel");
    h->weaponDotDestorObj = previews;
    for (const char* area : {"Damage", "Gold"}) {
      GameObject* a = child(attributes, area);
      ws::attribute shown;
      shown._attribute_lv_Text = part<Text>(a, "Badge/Level");
      shown._value_text = part<Text>(a, "Value");
      shown._Slider_text = part<Text>(a, "Slider/Progress");
      shown.Slider = part<ws::Slider>(a, "Slider");
      shown._upgrade = child(a, "Offer/Upgrade");
      shown._attribute_Ads_Con = child(a, "Offer");
      shown.Particle = part<ParticleSystem>(a, "Particle");
      h->attributes.push_back(shown);
    }
    h->attribute = attributePlace;
    h->attributeMask = attributeMask;
    h->tipDamage_text = part<Text>(levelPanel, "Damage");
    h->tipdamageDes = part<Text>(levelPanel, "DamageLabel");
    h->_start_btn = startButton;
    h->Play_Btn = playButton;
    h->levelPanel = levelPanel;
    h->LevelPanel = levelPanel;
    for (Toggle* t : tabToggles) h->toggles.push_back(t);
    h->ToggleGroup = group;
    go->setActive(true);
    home = h;
    return h;
  }
  // Everything left of a home screen goes, as with its scene (a level was played).
  void clearCanvas() {
    for (Transform* t : canvas->transform().children()) engine->destroy(&t->gameObject());
    frames(1);
  }
  // Shows one page as its tab does: "Shop", "Home" or "Weapon".
  void showPage(const std::string& name) {
    for (size_t i = 0; i < pages.size(); ++i)
      if (name == kTabs[i]) tabToggles[i]->setIsOn(true);
  }
  GameObject* item(int id) { return child(weaponPanel, "List/Viewport/Content/" + std::to_string(id)); }
  ShowGun* preview(int id) {
    for (ShowGun& g : home->showGuns)
      if (g.id == id) return &g;
    return nullptr;
  }
  // Which page the home screen's tabs show now: "Shop", "Home" or "Weapon".
  std::string shownTab() const {
    for (size_t i = 0; i < tabToggles.size(); ++i)
      if (tabToggles[i]->isOn()) return kTabs[i];
    return "none";
  }

  // The level behind the home screen: one spawn site and a rig template for every weapon.
  WaveManager* buildGround() {
    GameObject* manager = engine->createObject("Waves");
    manager->setActive(false);
    auto* waves = manager->addComponent<WaveManager>();
    GameObject* site = engine->createObject("Site");
    engine->createObject("1", &site->transform());
    waves->_PlayerTran.push_back(site);
    waves->_WaveTran.push_back(site);
    auto* registry = engine->createObject("WeaponRigs")->addComponent<WeaponRigs>();
    for (const auto& gun : GameTables::guns) {
      std::string name = "Rig_" + std::to_string(gun->ID);
      rigTemplates.push_back(std::make_shared<Template>("PanelTest/" + name, std::make_shared<GameObject>(name)));
      registry->gunObjs.push_back(GunObj{gun->ID, {rigTemplates.back()->path(), rigTemplates.back()}});
    }
    manager->setActive(true);
    return waves;
  }
  std::string rigName() {
    WaveManager* waves = WaveManager::Current();
    GameObject* rig = waves ? waves->Gun() : nullptr;
    return rig ? rig->name() : "none";
  }

  // The sound manager with a quiet clip for each sound the panels play.
  void useSounds() {
    auto* mgr = engine->createObject("AudioMgr")->addComponent<AudioMgr>();
    for (const char* name : {"UIClick", "Buy", "UI_BUY", "UI_SwitchIn", "LevelUp", "click_1"}) {
      std::vector<int16_t> samples(8000, 100);
      mgr->audioList.push_back(std::make_shared<AudioClip>(name, 1, 8000, std::move(samples)));
    }
    frames(1);
  }
  // Sounds of that name playing now (each lasts a second).
  int playing(const std::string& name) {
    int n = 0;
    for (const Ref<AudioSource>& s : AudioMgr::_instance->playaudioList)
      if (s && s->gameObject().name() == name) ++n;
    return n;
  }

  // The ad manager on the local ads service, with short delays and a rewarded ad loaded.
  void useAds() {
    Settings& s = engine->settings();
    AdsSettings::declare(s);
    s.set(AdsSettings::kInitDelay, 0.0);
    s.set(AdsSettings::kLoadDelay, 0.1);
    s.set(AdsSettings::kFillRate, 1.0);
    s.set(AdsSettings::kPageSeconds, 0.5);
    engine->createObject("AdMgr")->addComponent<AdMgr>();
    for (int i = 0; i < 60 && !(AdMgr::_instance->RewardedAd_All && AdMgr::_instance->RewardedAd_All->isLoaded()); ++i)
      frames(1);
    ASSERT_TRUE(AdMgr::_instance->RewardedAd_All && AdMgr::_instance->RewardedAd_All->isLoaded());
  }
  // Lets a shown advertisement play to its end and its reward arrive.
  void watchAd() { seconds(1.0f); }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine->step(kDt);
  }
  void seconds(float s) { frames(static_cast<int>(s / kDt + 0.5f)); }

  // A tap on the middle of `go` through the interface's event system; the element must be the
  // one under the pointer (or inside it).
  void tap(GameObject* go) {
    ASSERT_NE(go, nullptr);
    ASSERT_TRUE(go->activeInHierarchy()) << go->name() << " is hidden";
    frames(1);  // laid out for the frame's screen
    engine->system<UiSystem>().layout();
    Vec3 corners[4];
    RectTransform::of(*go).worldCorners(corners);
    UiPointer p;
    p.position = Vec2(corners[0] + corners[2]) * 0.5f;
    p.down = true;
    p.hovers = false;
    auto& events = engine->system<UiEventSystem>();
    events.feedPointer(p);
    frames(1);
    GameObject* hit = events.hoveredObject();
    ASSERT_TRUE(hit && (hit == go || hit->transform().isChildOf(&go->transform())))
        << "the tap on " << go->name() << " lands on " << (hit ? hit->name() : "nothing");
    p.down = false;
    events.feedPointer(p);
    frames(1);
  }

  static int logLines(const std::string& text) {
    int n = 0;
    for (const auto& line : Log::captured()) n += line.find(text) != std::string::npos;
    return n;
  }

  GameObject* canvas = nullptr;
  Ref<Home> home;
  GameObject* weaponPanel = nullptr;
  GameObject* previews = nullptr;
  GameObject* attributes = nullptr;
  GameObject* attributeMask = nullptr;
  GameObject* startButton = nullptr;
  GameObject* playButton = nullptr;
  GameObject* levelPanel = nullptr;
  std::vector<Toggle*> tabToggles;
  std::vector<GameObject*> pages;  // shop, home, weapon
  std::vector<std::shared_ptr<Template>> rigTemplates;
};

}  // namespace ws::test
