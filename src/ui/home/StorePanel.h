#pragma once
// The level list of the home screen: one entry per level in a snapping list, entry 0 an empty
// spacer before level 1 and an empty place after the last level, so that every level can come
// to the centre. The list springs back from locked levels, enlarges and highlights the entry
// at its centre, and when it comes to rest on another unlocked level, loads that level's scene
// behind the home screen under a fade cover. Its opening fade starts the home screen's level
// panel sequence (OpenlevelPanel).
#include <memory>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/SnappingListEntry.h"

namespace ws {

class CanvasGroup;
class GameObject;
class SnappingList;

class StorePanel : public Component {
 public:
  // How far from the centre (canvas units) an entry has shrunk and faded to the smallest.
  static constexpr float kFadeDistance = 400;

  Ref<SnappingList> list;
  Ref<CanvasGroup> bgMask;

  // Snaps smoothly to the entry of level `levelID`.
  void Jump(int levelID);
  // The entry at the list's centre now, or nullptr.
  GameObject* CentredItem() const;
  // Entries of the list: the spacer, one per level, one empty place after the last.
  static int EntryCount();

  void awake() override;
  void update() override;
  void lateUpdate() override;
  void onDestroy() override;

 private:
  GameObject* ProvideEntry(SnappingList& from, int index);
  void OnSnapFinished(const SnappingListEntry& entry);
  void FadeCoverIn();
  // The cover's "loading" label, shown only while a ground loads.
  void ShowCoverLabel(bool on);
  Routine LoadLevelScene(int levelId);

  int snapListener_ = 0;
};

}  // namespace ws
