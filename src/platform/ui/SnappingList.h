#pragma once
// A scrolling list of many entries (the level list) that only holds objects for the entries in
// view: the game's provider fills an entry for an index from objects taken from a pool, and
// entries that scroll out of view go back to the pool. The list comes to rest with one entry at
// its snap centre and then reports it.
//
// The object carrying the list is its view (give it a RectMask2D); `content` is a child that
// the list moves. The content's children present at init() are the entry templates, found by
// name through newListItem().
#include <functional>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/SnappingListEntry.h"
#include "platform/ui/UiEvent.h"

namespace ws {

class RectTransform;

class SnappingList : public Component,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
 public:
  // Fills the entry for `index`, taking it from newListItem(); nullptr leaves a gap.
  using Provider = std::function<GameObject*(SnappingList& list, int index)>;

  Ref<RectTransform> content;
  bool vertical = false;    // entries run left to right, or top to bottom
  float itemSize = 0;       // along the list; 0: the first template's size
  float itemSpacing = 0;
  float paddingStart = 0;   // before the first entry
  float paddingEnd = 0;     // after the last entry
  float snapCenter = 0.5f;  // where entries come to rest, as a fraction of the view
  float snapSpeed = 10;     // fraction of the remaining way covered per second while snapping
  float snapStartSpeed = 50;  // coasting slower than this (units per second) starts the snap
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second of coasting
  UiEvent<const SnappingListEntry&> onSnapFinished;

  void init(int itemCount, Provider provider);
  int itemCount() const { return count_; }
  // An entry object made from the template named `templateName`, reused from the pool when
  // one is there; nullptr (and an error in the log) when the list has no such template.
  GameObject* newListItem(const std::string& templateName);

  // Moves the content so that entry `index` is at the start of the view.
  void moveToIndex(int index);
  // Ends a snap (or makes one) at once: the entry nearest the snap centre is put on it.
  void finishSnapImmediately();
  // Snaps smoothly so that entry `index` comes to the snap centre. During a drag it is where
  // the list goes once released.
  void snapToIndex(int index);
  // The entry nearest to the snap centre now, -1 for an empty list.
  int currentSnapIndex() const;
  bool isDragging() const { return dragging_; }
  bool isSnapping() const { return snapping_; }
  float scrollOffset() const { return offset_; }

  // The entries shown, by index; their distances are as of the last updateSnapDistances().
  const std::vector<SnappingListEntry>& shownEntries() const { return shown_; }
  void updateSnapDistances();
  // The shown entry whose object is named `index` in decimal; logs "item==null" when none is.
  GameObject* shownEntryNamed(int index) const;
  // Asks the provider again for every entry shown.
  void refreshShownEntries();

  void onInitializePotentialDrag(PointerEventData& e) override;
  void onBeginDrag(PointerEventData& e) override;
  void onDrag(PointerEventData& e) override;
  void onEndDrag(PointerEventData& e) override;
  void lateUpdate() override;
  // The mouse wheel over the list steps it one entry (down or towards the user: the next).
  void stepFromWheel();

 private:
  float entrySize() const;
  float stride() const { return entrySize() + itemSpacing; }
  float viewLength() const;
  float contentLength() const;
  float maxOffset() const;
  float entryStart(int index) const { return paddingStart + static_cast<float>(index) * stride(); }
  float offsetToCenter(int index) const;
  int nearestIndex(float offset) const;
  bool pointerAlong(const PointerEventData& e, float& along) const;

  void startSnap(int index);
  void finishSnap();
  void coast(float dt);
  void applyOffset();
  void refreshShown();
  void place(GameObject& entry, int index);
  void recycle(GameObject& entry);
  void recycleAll();
  void findTemplates();

  Provider provider_;
  int count_ = 0;
  float offset_ = 0;
  float velocity_ = 0;
  float previousOffset_ = 0;
  bool dragging_ = false;
  bool snapping_ = false;
  bool settled_ = true;
  int snapTarget_ = -1;
  int pendingTarget_ = -1;
  float dragStartAlong_ = 0;
  float dragStartOffset_ = 0;

  std::vector<SnappingListEntry> shown_;
  std::set<int> gaps_;
  std::map<std::string, Ref<GameObject>> templates_;
  std::map<std::string, std::vector<Ref<GameObject>>> pool_;
  std::unordered_map<const GameObject*, std::string> origin_;
};

}  // namespace ws
