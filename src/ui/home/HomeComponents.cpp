/*
 * Ties the home screen's component classes to the names by which the registry knows them, and
 * pairs each listed field's name with the member it fills. registerHomeComponents is the entry
 * point: it first adds the toggle sound action to the running engine's UI system, if there is an
 * engine, then registers the component types one by one. Home has by far the longest field list,
 * so it has a helper of its own. Apart from that action, the code only describes types and creates
 * no component.
 */
#include "ui/home/HomeComponents.h"

#include "platform/audio/AudioClipCodec.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UiActions.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/SnappingList.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "ui/home/CenterOnChild.h"
#include "ui/home/DemoCarousel.h"
#include "ui/home/GoldShow.h"
#include "ui/home/Home.h"
#include "ui/home/ListItem.h"
#include "ui/home/StartScene.h"
#include "ui/home/StorePanel.h"
#include "ui/home/UI_Control_ScrollFlow.h"
#include "ui/home/UI_Control_ScrollFlow_Item.h"

namespace ws {

namespace {

// Only members that are to be set by name are listed. Runtime state such as gunindex,
// selectedLevel_ and the listeners stays out and starts from the defaults in the class, so a new
// Home member needs a line here only if it is to be filled from outside.
void registerHome(ComponentRegistry& registry) {
  // Several names differ by little: levelPanel and LevelPanel, or firstpurchaseBtn and
  // firstpurchase_btn, are separate members of the same type. A string paired with the wrong one
  // still compiles, so check both halves of a line when changing it.
  registry.add<Home>("Home")
      .field("_start_btn", &Home::_start_btn)
      .field("gold_text", &Home::gold_text)
      .field("online_Text", &Home::online_Text)
      .field("online_btn", &Home::online_btn)
      .field("online_Panel", &Home::online_Panel)
      .field("firstpurchaseBtn", &Home::firstpurchaseBtn)
      .field("firstpurchase_btn", &Home::firstpurchase_btn)
      .field("firstpurchase_panel", &Home::firstpurchase_panel)
      .field("firstpurchase_Close_btn", &Home::firstpurchase_Close_btn)
      .field("firstpurchase_purchasebtn", &Home::firstpurchase_purchasebtn)
      .field("toggles", &Home::toggles)
      .field("ToggleGroup", &Home::ToggleGroup)
      .field("GoogleInAppReview", &Home::GoogleInAppReview)
      .field("attributeMask", &Home::attributeMask)
      .field("attribute", &Home::attribute)
      .field("weaponDotDestorObj", &Home::weaponDotDestorObj)
      .field("levelPanel", &Home::levelPanel)
      .field("LevelPanel", &Home::LevelPanel)
      .field("Level_text", &Home::Level_text)
      .field("Sky_text", &Home::Sky_text)
      .field("Sky_icon", &Home::Sky_icon)
      .field("Close_bnt", &Home::Close_bnt)
      .field("Play_Btn", &Home::Play_Btn)
      .field("Mask_input", &Home::Mask_input)
      .field("StorePanel", &Home::StorePanel)
      .field("_goldTemplate", &Home::_goldTemplate)
      .field("GoldMovePos", &Home::GoldMovePos)
      .field("levelJumpAudioClip", &Home::levelJumpAudioClip)
      .field("newlevelaudioclip", &Home::newlevelaudioclip)
      .field("openLevelpanel", &Home::openLevelpanel)
      .field("Rewardgold", &Home::Rewardgold)
      .field("Bg", &Home::Bg)
      .field("showGuns", &Home::showGuns)
      .field("gunItem", &Home::gunItem)
      .field("_MainGunRawImage", &Home::_MainGunRawImage)
      .field("L", &Home::L)
      .field("R", &Home::R)
      .field("_Start_btn_text", &Home::_Start_btn_text)
      .field("_TryWeapon_Bnt", &Home::_TryWeapon_Bnt)
      .field("_miangunText", &Home::_miangunText)
      .field("previewName", &Home::previewName)
      .field("previewState", &Home::previewState)
      .field("previewTry", &Home::previewTry)
      .field("attributes", &Home::attributes)
      .field("tipDamage_text", &Home::tipDamage_text)
      .field("tipdamageDes", &Home::tipdamageDes)
      .field("levels", &Home::levels);
}

}  // namespace

// The engine is asked for only after exists() has confirmed it, because the types can also be
// registered with no engine running. In that case the action is left out and the type registration
// below goes ahead unchanged.
void registerHomeComponents(ComponentRegistry& registry) {
  // The panel toggles play their sound through a call content can bind.
  if (Engine::exists())
    Engine::get().system<UiSystem>().actions().add("Home.ToggleAudio", [](GameObject& target, const Json& on) {
      // The action acts on the object it is called with: a target without a Home component is
      // passed over silently. The JSON argument is reduced to a bool before it reaches
      // ToggleAudio.
      if (Home* home = target.getComponent<Home>()) home->ToggleAudio(UiActions::truthy(on));
    });
  registry.add<StartScene>("StartScene").field("progress", &StartScene::progress).field("_start", &StartScene::_start);
  registerHome(registry);
  registry.add<StorePanel>("StorePanel").field("list", &StorePanel::list).field("bgMask", &StorePanel::bgMask);
  // mItemDataIndex is listed too, although SetItemData overwrites it whenever an entry is filled.
  // Until then its default of -1 matches no real entry.
  registry.add<ListItem>("ListItem")
      .field("mNameText", &ListItem::mNameText)
      .field("select_image", &ListItem::select_image)
      .field("star_con", &ListItem::star_con)
      .field("_unlock", &ListItem::_unlock)
      .field("mItemDataIndex", &ListItem::mItemDataIndex)
      .field("mContentRootObj", &ListItem::mContentRootObj)
      .field("_icon", &ListItem::_icon)
      .field("imageBg", &ListItem::imageBg);
  // "Home" is here the name of a field of CenterOnChild; it does not clash with the component type
  // registered as "Home" above, since one is a field name and the other a type name.
  registry.add<CenterOnChild>("CenterOnChild")
      .field("Dir", &CenterOnChild::Dir)
      .field("MoveToCenterSpeed", &CenterOnChild::MoveToCenterSpeed)
      .field("CenterScale", &CenterOnChild::CenterScale)
      .field("UnCenterScale", &CenterOnChild::UnCenterScale)
      .field("Home", &CenterOnChild::Home);
  registry.add<GoldShow>("GoldShow")
      .field("mask", &GoldShow::mask)
      .field("GoldTemplate", &GoldShow::GoldTemplate)
      .field("gameGold", &GoldShow::gameGold)
      .field("canvas", &GoldShow::canvas)
      .field("goldaudio", &GoldShow::goldaudio)
      .field("Move", &GoldShow::Move)
      .field("jinbiaudio", &GoldShow::jinbiaudio)
      .field("goldText", &GoldShow::goldText);
  registry.add<UI_Control_ScrollFlow>("UI_Control_ScrollFlow")
      .field("Rect", &UI_Control_ScrollFlow::Rect)
      .field("Width", &UI_Control_ScrollFlow::Width)
      .field("MaxScale", &UI_Control_ScrollFlow::MaxScale)
      .field("StartValue", &UI_Control_ScrollFlow::StartValue)
      .field("AddValue", &UI_Control_ScrollFlow::AddValue)
      .field("VMin", &UI_Control_ScrollFlow::VMin)
      .field("VMax", &UI_Control_ScrollFlow::VMax)
      .field("PositionCurve", &UI_Control_ScrollFlow::PositionCurve)
      .field("ScaleCurve", &UI_Control_ScrollFlow::ScaleCurve)
      .field("ApaCurve", &UI_Control_ScrollFlow::ApaCurve)
      .field("_anim_speed", &UI_Control_ScrollFlow::_anim_speed);
  // This type and DemoCarousel expose no fields, but they still need their entries so that the
  // registry knows them by name.
  registry.add<UI_Control_ScrollFlow_Item>("UI_Control_ScrollFlow_Item");
  registry.add<DemoCarousel>("DemoCarousel");
}

}  // namespace ws
