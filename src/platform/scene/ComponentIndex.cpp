/*
 * Keeps components in one group per exact class and settles a type query by testing one member of
 * each group. Answers are remembered, so a repeated query tests only new groups and those that
 * were empty before.
 */
#include "platform/scene/ComponentIndex.h"

#include "platform/scene/Component.h"

namespace ws {

ComponentIndex::~ComponentIndex() {
  for (auto& g : groups_)
    for (Component* c : g->members) c->index_ = nullptr;
}

void ComponentIndex::add(Component& c) {
  if (c.index_) return;
  auto [it, fresh] = byClass_.try_emplace(std::type_index(typeid(c)), static_cast<int>(groups_.size()));
  if (fresh) groups_.push_back(std::make_unique<Group>());
  Group& g = *groups_[static_cast<size_t>(it->second)];
  c.index_ = this;
  c.indexGroup_ = it->second;
  c.indexSlot_ = static_cast<int>(g.members.size());
  g.members.push_back(&c);
}

void ComponentIndex::remove(Component& c) {
  if (c.index_ != this) return;
  auto& members = groups_[static_cast<size_t>(c.indexGroup_)]->members;
  Component* last = members.back();
  // The last member fills the freed slot, so nothing else shifts: removing A from A, B, C leaves
  // C, B. If c is itself last, this changes nothing and the pop removes it.
  members[static_cast<size_t>(c.indexSlot_)] = last;
  last->indexSlot_ = c.indexSlot_;
  members.pop_back();
  c.index_ = nullptr;
  c.indexGroup_ = -1;
  c.indexSlot_ = -1;
}

void ComponentIndex::collect(std::type_index query, bool (*isA)(const Component&), std::vector<Component*>& out) {
  Answer& a = answers_[query];
  for (; a.seen < groups_.size(); ++a.seen) a.unknown.push_back(groups_[a.seen].get());
  // A group's members all share one class, so one member answers for the whole group.
  for (size_t i = 0; i < a.unknown.size();) {
    Group* g = a.unknown[i];
    if (g->members.empty()) {
      ++i;
      continue;
    }
    if (isA(*g->members.front())) a.holding.push_back(g);
    // The last unknown group takes this place, so i stays put to test it next.
    a.unknown[i] = a.unknown.back();
    a.unknown.pop_back();
  }
  for (Group* g : a.holding) out.insert(out.end(), g->members.begin(), g->members.end());
}

}  // namespace ws
