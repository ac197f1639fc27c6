/*
 * Fills a pooled level list entry from its level and the player's profile. SetItemData runs the
 * whole refresh through the private helpers and stores the index that CutSelect later compares, so
 * an entry must be filled before it can be highlighted.
 */
#include "ui/home/ListItem.h"

#include <string>

#include "core/UiHelpers.h"
#include "core/GameTables.h"
#include "core/SaveManager.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ws {

void ListItem::SetItemData(const ws::Level& itemData, int itemIndex) {
  const int profileLevel = SaveManager::Get()->PlayerInfo.Level;
  show(mContentRootObj, itemIndex != 0);
  mItemDataIndex = itemIndex;
  if (Text* name = mNameText.get()) name->text = std::to_string(itemData.ID);
  // With the profile at level 5, entry 4 shows its stars, entry 6 its lock, and entry 5, the one
  // to play next, neither.
  show(_unlock, profileLevel < itemIndex);
  show(star_con, itemIndex < profileLevel);
  ShowStars(itemIndex);
  ShowAnimalIcon(itemData);
}

void ListItem::ShowStars(int level) {
  GameObject* holder = star_con.get();
  if (!holder) return;
  int stars = 0;
  for (const LevelStar& s : SaveManager::Get()->PlayerInfo.levelStar) {
    if (s.Level == level) {
      stars = s.Star;
      break;
    }
  }
  // A reused entry may still show the stars of the level it showed before.
  const auto& marks = holder->transform().children();
  // With 2 stars, marks 0 and 1 are on and the rest off; a level without a record keeps stars at
  // 0, which turns all off.
  for (size_t i = 0; i < marks.size(); ++i) marks[i]->gameObject().setActive(static_cast<int>(i) < stars);
}

void ListItem::ShowAnimalIcon(const ws::Level& level) {
  const LevelLockData* lock = GameTables::FindLevelLock(level.ID);
  // The icon shows the animal the level brings, completed or still to come.
  bool withIcon = lock != nullptr;
  if (Image* icon = _icon.get()) {
    icon->setEnabled(withIcon);
    if (withIcon) icon->setSprite("Icon/" + lock->npcicon);
  }
  // The number moves even when the entry has no icon image, as the height depends only on the
  // table lookup.
  PlaceName(withIcon ? kNameHeightWithIcon : kNameHeightAlone);
  show(imageBg, !withIcon);
}

void ListItem::PlaceName(float height) {
  Text* name = mNameText.get();
  if (!name) return;
  Vec3 p = name->transform().localPosition();
  name->transform().setLocalPosition(Vec3(p.x, height, p.z));
}

void ListItem::CutSelect(int currentIndex) { show(select_image, mItemDataIndex == currentIndex); }

}  // namespace ws
