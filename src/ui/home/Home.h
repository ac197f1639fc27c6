#pragma once
// The home screen between levels: the gold display, the three panels (home, shop, weapon), the
// level list and the level panel that starts a level, the crediting of the gold brought back
// from the last level, the first-purchase offer, the rating prompt and the online reward button.
// It lies over the scene of the selected level, which stays its backdrop: its object (and the
// companion object weaponDotDestorObj) are kept across scene loads until the game manager
// destroys the home screen when a level starts.
//
// The weapon browser (previews, buying, equipping, trying) and the two attribute upgrades are
// part of the home screen too.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/EventListeners.h"
#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"
#include "platform/scene/RecordCodec.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Template.h"
#include "platform/tween/Tween.h"
#include "ui/home/ShowGun.h"
#include "ui/home/attribute.h"

namespace ws {

class CanvasGroup;
class GameObject;
class Image;
class RawImage;
class StorePanel;
class Text;
class Texture;
class Toggle;
class ToggleGroup;

class Home : public Component {
 public:
  enum class PanelType { Home = 0, Shop = 1, Weapon = 2 };

  // One entry of the simple level row (the snap-to-centre row, CenterOnChild).
  struct LevelClass {
    int32_t id = 0;  // the level it shows
    Ref<GameObject> unlock;
    Ref<GameObject> select;
    Ref<GameObject> star;  // its children are the star marks
    Ref<GameObject> _thistran;
    int32_t scele = 0;

    // Shrinks the entry the further it lies from the row's start (between half and full size).
    void Update();
    void Info(int id, GameObject* tran, int scele);

    static constexpr auto recordFields() {
      return std::make_tuple(member("id", &LevelClass::id), member("unlock", &LevelClass::unlock),
                             member("select", &LevelClass::select), member("star", &LevelClass::star),
                             member("_thistran", &LevelClass::_thistran), member("scele", &LevelClass::scele));
    }
  };

  // Number of coins of the reward crediting.
  static constexpr int kRewardCoins = 10;

  Ref<GameObject> _start_btn;
  Ref<Text> gold_text;
  Ref<Text> online_Text;
  Ref<GameObject> online_btn;
  Ref<GameObject> online_Panel;
  Ref<GameObject> firstpurchaseBtn;
  Ref<GameObject> firstpurchase_btn;
  Ref<GameObject> firstpurchase_panel;
  Ref<GameObject> firstpurchase_Close_btn;
  Ref<GameObject> firstpurchase_purchasebtn;
  std::vector<Ref<Toggle>> toggles;  // shop, home, weapon
  Ref<ws::ToggleGroup> ToggleGroup;
  Ref<GameObject> GoogleInAppReview;
  Ref<GameObject> attributeMask;
  Ref<GameObject> attribute;
  Ref<GameObject> weaponDotDestorObj;
  Ref<GameObject> levelPanel;
  Ref<GameObject> LevelPanel;
  Ref<Text> Level_text;
  Ref<Text> Sky_text;    // the level's hour and weather and the hunt mode ("Dusk · Rain · Realistic")
  Ref<Image> Sky_icon;   // tinted by the level's sky
  Ref<GameObject> Close_bnt;
  Ref<GameObject> Play_Btn;
  Ref<GameObject> Mask_input;
  Ref<ws::StorePanel> StorePanel;
  TemplateRef _goldTemplate;
  Ref<GameObject> GoldMovePos;
  std::shared_ptr<AudioClip> levelJumpAudioClip;
  std::shared_ptr<AudioClip> newlevelaudioclip;
  std::shared_ptr<AudioClip> openLevelpanel;
  std::shared_ptr<AudioClip> Rewardgold;
  Ref<CanvasGroup> Bg;

  // The weapon browser.
  std::vector<ShowGun> showGuns;
  std::vector<Ref<GameObject>> gunItem;  // one per weapon, named with its id
  Ref<RawImage> _MainGunRawImage;
  Ref<GameObject> L;
  Ref<GameObject> R;
  Ref<GameObject> _Start_btn_text;
  Ref<GameObject> _TryWeapon_Bnt;
  int32_t gunindex = 0;
  Ref<Text> _miangunText;
  Ref<Text> previewName;   // the name of the weapon in the preview
  Ref<Text> previewState;  // whether it is the equipped one, else which one is
  Ref<GameObject> previewTry;  // on the weapon tab: try the weapon shown, which is not owned, for a level

  // The attributes: 0 weapon damage, 1 gold reward.
  std::vector<ws::attribute> attributes;
  Ref<Text> tipDamage_text;
  Ref<Text> tipdamageDes;

  std::vector<LevelClass> levels;

  // Recommended damage for level `level`: 50, and 2 more every ten levels.
  static int RecommendedDamage(int level) { return level / 10 * 2 + 50; }

  void Info();
  // Shows `gold` as the profile's gold (what HomeReset carries).
  void ShowGold(int32_t gold);
  void LoadLevel();
  void SwitchPanel(PanelType type);
  // Opens the level panel (it does not start the level).
  void PlayGame();
  // Starts the level.
  void ActiveGame();
  void ToggleAudio(bool on);
  void PlayClick_();
  void LoadScene(int ID);

  void ShowGunManager(int index);
  void CutWeapon(int id);
  void CutShowWeapon(int id);
  void ShowAllWeapons();
  std::shared_ptr<Texture> GetShowRenderTexture(int id);
  void CurrentMaintextShow();

  void SetResetAttribute();
  void ResetData();

  void CutLevel(int index);
  void ResetItemScale();

  void awake() override;
  void update() override;
  void onDestroy() override;

 private:
  void AttachHandlers();
  void AttachWeaponHandlers();
  void AttachAttributeHandlers();
  void AddListeners();
  void ShowAttributeArea();
  void OfferFirstPurchase();
  void OfferReview();
  Routine OpenlevelPanel();
  // The level panel's line on the level's hour, weather and the hunt mode.
  void ShowSky(int level);
  void SendCoinsHome(const std::vector<Ref<GameObject>>& coins);
  void CoinArrived(GameObject* coin, bool last);
  void OnStartButton();

  EventListeners listeners_;
  void CloseLevelPanel();
  void OpenFirstPurchase();
  void CloseFirstPurchase();
  void TakeFirstPurchase();
  void HideFirstPurchase();
  void Browse(int step);
  void Buy(int weaponId, GameObject* item);
  void ShowPreview(int id);
  // The preview names its weapon and says whether it is the one equipped.
  void ShowPreviewCaption(int id);
  // Holds input back while a panel opens or closes or the hunt starts.
  void HoldInput();
  void AttributeUp(int index);
  void CloseSettingsOnEscape();
  // The hunt is played with an owned weapon unless a trial was watched for the one selected.
  bool SelectedForTheHunt() const;
  void SelectEquippedWeapon();
  void StartTrial();
  void EndTrial();
  void ShowAttribute(ws::attribute& a, int level, int percentPerLevel);
  int SelectedWeapon() const;
  void PlayClip(const std::shared_ptr<AudioClip>& clip, float pitch);

  int selectedLevel_ = -1;   // entry of `levels` selected by CutLevel
  bool weaponListFilled_ = false;
  bool levelPanelOpening_ = false;
  Tween textFlash_;
};

}  // namespace ws
