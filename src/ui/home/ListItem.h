#pragma once
// One entry of the level list: the level number, its stars, the lock of a level not yet
// reached, the icon of the animal the level introduces, and the highlight of the entry at the
// list's centre. Entries are reused from a pool, so filling one sets every part of it.
#include <cstdint>

#include "core/Level.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace ws {

class GameObject;
class Image;
class Text;

class ListItem : public Component {
 public:
  // Heights of the level number: with the animal icon above it, and alone.
  static constexpr float kNameHeightWithIcon = 49;
  static constexpr float kNameHeightAlone = 90;

  Ref<Text> mNameText;
  Ref<GameObject> select_image;
  Ref<GameObject> star_con;  // its children are the star marks, in order
  Ref<GameObject> _unlock;
  int32_t mItemDataIndex = -1;
  Ref<GameObject> mContentRootObj;  // carries the group alpha of the entry
  Ref<Image> _icon;
  Ref<GameObject> imageBg;

  void Init() {}
  void SetStarCount(int) {}
  // Entry `itemIndex` shows `itemData`; entry 0 is the empty spacer before level 1.
  void SetItemData(const ws::Level& itemData, int itemIndex);
  // Highlights this entry exactly when it is entry `currentIndex`.
  void CutSelect(int currentIndex);

 private:
  void ShowStars(int level);
  void ShowAnimalIcon(const ws::Level& level);
  void PlaceName(float height);
};

}  // namespace ws
