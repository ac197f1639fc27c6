/*
 * Drives the level list and swaps the level scene behind it. Entry indexes equal level numbers,
 * with index 0 as the leading spacer, and snapping, locking and loading all rely on that. Each
 * frame update pulls the list back from entries out of reach, and lateUpdate then scales and fades
 * entries by their distance from the centre. When a snap ends on another unlocked level, the game
 * manager is switched to it, the cover fades in, and a routine loads the scene and uncovers the
 * list.
 */
#include "ui/home/StorePanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/EventCenter.h"
#include "core/GameManager.h"
#include "core/LevelSceneRule.h"
#include "core/GameTables.h"
#include "core/SaveManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/SnappingList.h"
#include "platform/ui/UiTweens.h"
#include "ui/home/ListItem.h"
#include "ui/home/PlayableLevel.h"

namespace ws {

namespace {
int profileLevel() { return SaveManager::Get()->PlayerInfo.Level; }
}  // namespace

// With 30 levels this gives 32: the spacer at 0, levels 1 to 30, and the empty place at 31.
int StorePanel::EntryCount() { return PlayableLevel::Last() + 2; }

void StorePanel::ShowCoverLabel(bool on) {
  CanvasGroup* cover = bgMask.get();
  Transform* label = cover ? cover->transform().find("Label") : nullptr;
  if (label) label->gameObject().setActive(on);
}

void StorePanel::awake() {
  if (CanvasGroup* cover = bgMask.get()) {
    cover->gameObject().setActive(true);
    // The ground is already loaded: the cover only fades away, saying nothing over the list.
    ShowCoverLabel(false);
    Ref<CanvasGroup> coverRef = bgMask;
    // The callback holds a reference and looks the cover up again, because the object may be gone
    // when the delayed fade ends.
    UiTweens::fade(*cover, 0, 0.2f).setDelay(0.5f).onComplete([coverRef] {
      CanvasGroup* c = coverRef.get();
      if (!c) return;
      c->gameObject().setActive(false);
      // Back to opaque while hidden, ready for the next scene change.
      UiTweens::fade(*c, 1, 0.1f).onComplete([] { EventCenter::Broadcast(EventTypeEnum::OpenlevelPanel); });
    });
  }
  SnappingList* l = list.get();
  if (!l) {
    logError("level list {} has no snapping list", gameObject().name());
    return;
  }
  l->init(EntryCount(), [this](SnappingList& from, int index) { return ProvideEntry(from, index); });
  int level = profileLevel();
  // The start position lies two entries before the player's level, so level 5 moves to index 3;
  // level 1 would give -1 and uses 0 instead.
  l->moveToIndex(level == 1 ? 0 : level - 2);
  l->finishSnapImmediately();
  // Attached after the list has been placed, so that the opening snap cannot set off a level load.
  // The returned id is what onDestroy needs to detach it.
  snapListener_ = l->onSnapFinished.addListener([this](const SnappingListEntry& e) { OnSnapFinished(e); });
}

void StorePanel::onDestroy() {
  if (SnappingList* l = list.get()) l->onSnapFinished.removeListener(snapListener_);
}

GameObject* StorePanel::ProvideEntry(SnappingList& from, int index) {
  if (index < 0 || index >= from.itemCount()) return nullptr;
  // The spacer at index 0 borrows level 1's record so that it has an entry to show, but is still
  // named and filled with index 0. The index after the last level finds no record and gets no
  // entry.
  auto level = GameTables::FindLevel(index == 0 ? 1 : index);
  if (!level) return nullptr;
  GameObject* entry = from.newListItem("Image");
  if (!entry) return nullptr;
  entry->setName(std::to_string(index));
  if (ListItem* item = entry->getComponent<ListItem>()) item->SetItemData(*level, index);
  return entry;
}

// The number is clamped to the table first, so a level past the end snaps to the last one.
void StorePanel::Jump(int levelID) {
  if (SnappingList* l = list.get()) l->snapToIndex(PlayableLevel::Number(levelID));
}

GameObject* StorePanel::CentredItem() const {
  SnappingList* l = list.get();
  return l ? l->shownEntryNamed(l->currentSnapIndex()) : nullptr;
}

void StorePanel::update() {
  SnappingList* l = list.get();
  if (!l || l->itemCount() == 0) return;
  int centre = l->currentSnapIndex();
  // Clamped because the profile's level can pass the end of the table; unclamped, the list could
  // come to rest on the empty last place.
  int highest = PlayableLevel::Number(profileLevel());
  // Locked levels can be dragged into view, but once let go the list springs back to the
  // highest unlocked one; the spacer before level 1 springs back to level 1.
  if (l->isDragging()) return;
  if (centre >= highest + 1) l->snapToIndex(highest);
  else if (centre < 1) l->snapToIndex(1);
}

void StorePanel::lateUpdate() {
  SnappingList* l = list.get();
  if (!l || l->itemCount() == 0) return;
  // Refreshes the distances that the loop below reads, so they match this frame's scroll position.
  l->updateSnapDistances();
  int centre = l->currentSnapIndex();
  for (const SnappingListEntry& e : l->shownEntries()) {
    GameObject* go = e.object.get();
    if (!go) continue;
    // The same factor sets both size and opacity. At the centre it is 1, 40 units away 1 - 40 /
    // 400 = 0.9, and from 80 units on the lower bound holds it at 0.8.
    float c = std::clamp(1 - std::abs(e.distanceFromSnapCenter) / kFadeDistance, 0.8f, 1.3f);
    ListItem* item = go->getComponent<ListItem>();
    if (item && item->mContentRootObj)
      if (auto* group = item->mContentRootObj->getComponent<CanvasGroup>()) group->alpha = c;
    go->transform().setLocalScale(Vec3(c, c, 1));
    if (item) item->CutSelect(centre);
  }
}

void StorePanel::OnSnapFinished(const SnappingListEntry& entry) {
  int i = entry.index;
  GameManager* gm = GameManager::Get();
  // Locked levels, the level already behind the home screen, and the spacers load nothing.
  if (i > profileLevel() || i == gm->level || i < 1) return;
  auto record = GameTables::FindLevel(i);
  if (!record) return;
  gm->Level = record;
  // Set before the load begins, so that a further snap on the same entry counts as the current
  // level and starts no second load.
  gm->level = record->ID;
  FadeCoverIn();
  startRoutine(LoadLevelScene(record->ID));
}

void StorePanel::FadeCoverIn() {
  CanvasGroup* cover = bgMask.get();
  if (!cover) return;
  // The cover is inactive after its last fade, so it has to be switched on before it can be seen.
  cover->gameObject().setActive(true);
  ShowCoverLabel(true);
  UiTweens::fade(*cover, 1, 0.1f);
}

Routine StorePanel::LoadLevelScene(int levelId) {
  // Longer than the 0.1 second fade of the cover, so the list is hidden before loading starts.
  co_await Wait::seconds(0.2f);
  std::string scene = LevelSceneRule::SceneFor(levelId);
  // A level without a scene name loads nothing, but the routine still goes on to lift the cover.
  if (!scene.empty()) {
    std::shared_ptr<AsyncLoad> load = engine().scenes().loadSceneAsync(scene);
    // Held back so that the new scene appears only when the routine allows it, under the closed
    // cover.
    load->allowSceneActivation = false;
    co_await Wait::seconds(0.2f);
    Wait loaded = Wait::until([load] { return load->progress() >= 0.9f || load->isDone(); });
    co_await std::move(loaded);
    load->allowSceneActivation = true;
    // Gives the activated scene a moment to appear before the cover lifts.
    co_await Wait::seconds(0.2f);
  }
  if (CanvasGroup* cover = bgMask.get()) {
    ShowCoverLabel(false);  // loaded: the label goes before the cover fades over the list
    Ref<CanvasGroup> coverRef = bgMask;
    UiTweens::fade(*cover, 0, 0.2f).onComplete([coverRef] {
      if (CanvasGroup* c = coverRef.get()) c->gameObject().setActive(false);
    });
  }
}

}  // namespace ws
