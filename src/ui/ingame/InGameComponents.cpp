/*
 * Gives the component registry the hunt screen's component classes: the heads-up display, scope
 * readout and zoom, bullet-camera helpers, result panel and pause menu. Each class is added under
 * a string name, and the chained calls pair further strings with pointers to its public members.
 * The code creates no component and keeps no state of its own; everything it knows ends up in the
 * registry passed in. What a component works out while running, such as the pause menu's saved
 * clock speed, is not listed here.
 */
#include "ui/ingame/InGameComponents.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioClipCodec.h"
#include "platform/render/Camera.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/ingame/BehindMarkers.h"
#include "ui/ingame/BulletCameraFade.h"
#include "ui/ingame/GameOver_UIPanel.h"
#include "ui/ingame/GameUI.h"
#include "ui/ingame/PauseMenu.h"
#include "ui/ingame/ScopeReadout.h"
#include "ui/ingame/ScopeZoomPanel.h"
#include "platform/ui/Button.h"
#include "ui/ingame/ZoneOutline.h"
#include "ui/home/SettingsPanel.h"

namespace ws {

// The compiler checks the member pointers but not the strings beside them. Renaming a member
// breaks the build here, while a mistyped or swapped string still compiles. A new field that
// should be reachable by name needs its own line in its class's chain.
void registerInGameComponents(ComponentRegistry& registry) {
  // The order of holdover matters: the readout places entry i at the drop for 200 + 100 * i
  // metres, so the third mark stands for 400 m.
  registry.add<ScopeReadout>("ScopeReadout")
      .field("wind", &ScopeReadout::wind)
      .field("windArrow", &ScopeReadout::windArrow)
      .field("windSpeed", &ScopeReadout::windSpeed)
      .field("scope", &ScopeReadout::scope)
      .field("range", &ScopeReadout::range)
      .field("holdover", &ScopeReadout::holdover);
  registry.add<BehindMarkers>("BehindMarkers")
      .field("marker", &BehindMarkers::marker)
      .field("showSeconds", &BehindMarkers::showSeconds)
      .field("edgeInset", &BehindMarkers::edgeInset)
      .field("heightRange", &BehindMarkers::heightRange);
  // The two zoom buttons are Button references, unlike the pause menu's, which are plain
  // GameObjects.
  registry.add<ScopeZoomPanel>("ScopeZoomPanel")
      .field("readout", &ScopeZoomPanel::readout)
      .field("magnification", &ScopeZoomPanel::magnification)
      .field("buttons", &ScopeZoomPanel::buttons)
      .field("zoomIn", &ScopeZoomPanel::zoomIn)
      .field("zoomOut", &ScopeZoomPanel::zoomOut);
  registry.add<BulletCameraFade>("BulletCameraFade")
      .field("group", &BulletCameraFade::group)
      .field("alpha", &BulletCameraFade::alpha)
      .field("seconds", &BulletCameraFade::seconds);
  // Both fields have defaults in the class; the edges themselves and whether they are up are
  // private and stay out.
  registry.add<ZoneOutline>("ZoneOutline").field("color", &ZoneOutline::color).field("thickness", &ZoneOutline::thickness);
  // Guncamear and GunCamear differ only in the case of one letter but are separate fields: the
  // first is a Camera, which the scope readout prefers to the weapon's own sight camera, the
  // second a GameObject. _stra must be in award order, for 50, 70 and 90 % of the target. The
  // public members bullets, index, isShow, IsTip and ActiveTipTween are not registered.
  registry.add<GameUI>("GameUI")
      .field("_score_text", &GameUI::_score_text)
      .field("_monet_text", &GameUI::_monet_text)
      .field("_damage_text", &GameUI::_damage_text)
      .field("_zone_text", &GameUI::_zone_text)
      .field("Slider", &GameUI::Slider)
      .field("_targetHpSlider", &GameUI::_targetHpSlider)
      .field("_targetMoneytext", &GameUI::_targetMoneytext)
      .field("_targetHpCanvasGroup", &GameUI::_targetHpCanvasGroup)
      .field("_targetMoney", &GameUI::_targetMoney)
      .field("_damage_CanvasGroup", &GameUI::_damage_CanvasGroup)
      .field("_stra", &GameUI::_stra)
      .field("Guncamear", &GameUI::Guncamear)
      .field("_score", &GameUI::_score)
      .field("_bulletcon", &GameUI::_bulletcon)
      .field("_adAddBulletPanel", &GameUI::_adAddBulletPanel)
      .field("GunAni", &GameUI::GunAni)
      .field("MoveCemear", &GameUI::MoveCemear)
      .field("MoveCemear_target", &GameUI::MoveCemear_target)
      .field("GunCamear", &GameUI::GunCamear)
      .field("_back_tbn", &GameUI::_back_tbn)
      .field("_hintBtn", &GameUI::_hintBtn)
      .field("_NpcDetection", &GameUI::_NpcDetection)
      .field("_hintBtnimage", &GameUI::_hintBtnimage)
      .field("_SeductionTips", &GameUI::_SeductionTips)
      .field("_TopTipPanel", &GameUI::_TopTipPanel)
      .field("_LockNpcTip", &GameUI::_LockNpcTip)
      .field("_NpcMoneyTip", &GameUI::_NpcMoneyTip)
      .field("_SkillTipPanel", &GameUI::_SkillTipPanel)
      .field("_SkillTipPanel_Close", &GameUI::_SkillTipPanel_Close)
      .field("gameOverPanel", &GameUI::gameOverPanel)
      .field("isShowTip", &GameUI::isShowTip)
      .field("ReadyGOTip", &GameUI::ReadyGOTip)
      .field("gotext", &GameUI::gotext)
      .field("ReadyAudio", &GameUI::ReadyAudio)
      .field("GoAudio", &GameUI::GoAudio)
      .field("AddBulletText", &GameUI::AddBulletText);

  // Several names here are near twins, such as gold and gameGold or stalist and gameStalist, so
  // check both halves of a line when editing it.
  registry.add<GameOver_UIPanel>("GameOver_UIPanel")
      .field("low", &GameOver_UIPanel::low)
      .field("high", &GameOver_UIPanel::high)
      .field("stalist", &GameOver_UIPanel::stalist)
      .field("gameStalist", &GameOver_UIPanel::gameStalist)
      .field("activeSta", &GameOver_UIPanel::activeSta)
      .field("movesta", &GameOver_UIPanel::movesta)
      .field("move", &GameOver_UIPanel::move)
      .field("active", &GameOver_UIPanel::active)
      .field("gold", &GameOver_UIPanel::gold)
      .field("score", &GameOver_UIPanel::score)
      .field("Get_btn", &GameOver_UIPanel::Get_btn)
      .field("Double_btn", &GameOver_UIPanel::Double_btn)
      .field("Retry_btn", &GameOver_UIPanel::Retry_btn)
      .field("gameGold", &GameOver_UIPanel::gameGold)
      .field("goldTemplate", &GameOver_UIPanel::goldTemplate)
      .field("ShowgoldObj", &GameOver_UIPanel::ShowgoldObj)
      .field("goldAudioClip", &GameOver_UIPanel::goldAudioClip)
      .field("goldAudioClip2", &GameOver_UIPanel::goldAudioClip2)
      .field("Canvas", &GameOver_UIPanel::Canvas)
      .field("rewardgold", &GameOver_UIPanel::rewardgold)
      .field("failureobj", &GameOver_UIPanel::failureobj)
      .field("failureobjLow", &GameOver_UIPanel::failureobjLow);
  // The panel and its four buttons are GameObjects, while settingsPanel refers to the component
  // itself, because the menu calls IsOpen and Close on it.
  registry.add<PauseMenu>("PauseMenu")
      .field("menu", &PauseMenu::menu)
      .field("pauseButton", &PauseMenu::pauseButton)
      .field("resumeButton", &PauseMenu::resumeButton)
      .field("restartButton", &PauseMenu::restartButton)
      .field("homeButton", &PauseMenu::homeButton)
      .field("settingsPanel", &PauseMenu::settingsPanel);
}

}  // namespace ws
