/*
 * Checks the click listener that can be attached to any scene object. Get() finds or adds the
 * component, handlers are added to its event lists, and the tests call the onPointer methods
 * directly, without an input system. Each handler notes its label and the object it was given in
 * one shared list, so a comparison of that list checks which handlers ran and in what order.
 */
#include "core/UIEventListener.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "StartedEngine.h"

namespace ws {
namespace {

class ClickListener : public testing::Test {
 protected:
  // Declared before button, whose initializer uses it; members are initialized in the order they
  // are declared.
  StartedEngine engine;
  GameObject* button = engine.createObject("Play");
  std::vector<std::string> calls;
  PointerEventData event;
  // The handler captures this and writes to calls, so it may only run while the fixture lives.
  UIEventListener::UIEventProxy record(const std::string& what) {
    return UIEventListener::UIEventProxy([this, what](GameObject* go) { calls.push_back(what + ":" + go->name()); });
  }
};

TEST_F(ClickListener, GetGivesOneListenerPerObject) {
  UIEventListener* a = UIEventListener::Get(button);
  UIEventListener* b = UIEventListener::Get(button);
  EXPECT_EQ(a, b);
  EXPECT_EQ(button->getComponents<UIEventListener>().size(), 1u);
  a->OnClick += record("first");
  b->OnClick += record("second");
  a->onPointerClick(event);
  EXPECT_EQ(calls, (std::vector<std::string>{"first:Play", "second:Play"}));
}

TEST_F(ClickListener, AHandlerAddedTwiceRunsTwiceAndIsRemovedOnceAtATime) {
  auto handler = record("click");
  UIEventListener* l = UIEventListener::Get(button);
  // The handler is kept in a variable so that += and -= are given the same delegate. Two additions
  // make two entries, and one -= takes away one of them.
  l->OnClick += handler;
  l->OnClick += handler;
  l->onPointerClick(event);
  EXPECT_EQ(calls.size(), 2u);
  l->OnClick -= handler;
  calls.clear();
  l->onPointerClick(event);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(ClickListener, EachPointerEventCallsItsOwnList) {
  UIEventListener* l = UIEventListener::Get(button);
  l->onPointerClick(event);  // no handlers: nothing happens
  l->OnMouseEnter += record("enter");
  l->OnMouseExit += record("exit");
  l->OnMouseDown += record("down");
  l->OnMouseUp += record("up");
  l->onPointerEnter(event);
  l->onPointerDown(event);
  l->onPointerUp(event);
  l->onPointerClick(event);
  l->onPointerExit(event);
  // The click sent between up and exit leaves no entry, because OnClick still has no handler.
  EXPECT_EQ(calls, (std::vector<std::string>{"enter:Play", "down:Play", "up:Play", "exit:Play"}));
}

}  // namespace
}  // namespace ws
