/*
 * Checks the event bus: which callbacks a broadcast runs, in what order, and how they are taken
 * out again. The bus is reached through static calls but belongs to the current engine, so the
 * fixture's own Engine gives each test an empty one. Listeners write to a shared log, which the
 * tests compare as a whole, so that a wrong order or an extra run shows as well as a missing one.
 * The signature of the first listener added fixes the type of an event, and later calls with
 * another signature are refused with an exact message.
 */
#include "core/EventCenter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/EventListeners.h"
#include "core/HuntScore.h"
#include "platform/scene/Engine.h"

namespace ws {
namespace {

// The log `calls` is cleared by hand between two broadcasts of one test, so that each comparison
// sees the later one alone.
class Bus : public testing::Test {
 protected:
  Engine engine;  // the bus of this test's engine
  std::vector<std::string> calls;
};

// Catches EventCenterError alone; another exception passes through and fails the test. When
// nothing is thrown the marker text comes back, which can't equal an expected message.
std::string errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const EventCenterError& e) {
    return e.what();
  }
  return "<no error>";
}

TEST_F(Bus, BroadcastingAnUnknownTypeDoesNothing) {
  EXPECT_NO_THROW(EventCenter::Broadcast(EventTypeEnum::GameOver));
  EXPECT_NO_THROW(EventCenter::Broadcast<int>(EventTypeEnum::GameOver, 3));
  // Removing a plain CallBack from a type without an entry is silent. The typed removal of
  // ShopFree in the misuse test throws in the same situation.
  EXPECT_NO_THROW(EventCenter::RemoveListener(EventTypeEnum::GameOver, CallBack([] {})));
  // Neither the broadcasts nor the removal may leave an empty entry behind.
  EXPECT_FALSE(EventCenter::HasEntry(EventTypeEnum::GameOver));
}

TEST_F(Bus, RunsListenersInOrderAndRemovesExactlyTheOneNamed) {
  // The callbacks are kept in variables because removal needs the same callback again: a copy
  // counts as equal to the one it was copied from.
  CallBack first([this] { calls.push_back("first"); });
  CallBack second([this] { calls.push_back("second"); });
  EventCenter::AddListener(EventTypeEnum::HomeReset, first);
  EventCenter::AddListener(EventTypeEnum::HomeReset, second);
  EventCenter::AddListener(EventTypeEnum::HomeReset, first);
  EventCenter::Broadcast(EventTypeEnum::HomeReset);
  // A callback added twice is kept twice and runs twice, each time at its own place.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "first"}));

  EventCenter::RemoveListener(EventTypeEnum::HomeReset, second);
  calls.clear();
  EventCenter::Broadcast(EventTypeEnum::HomeReset);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "first"}));

  // A callback that is not there changes nothing; the last occurrence goes first.
  EventCenter::RemoveListener(EventTypeEnum::HomeReset, second);
  EventCenter::RemoveListener(EventTypeEnum::HomeReset, first);
  calls.clear();
  EventCenter::Broadcast(EventTypeEnum::HomeReset);
  EXPECT_EQ(calls, std::vector<std::string>{"first"});
  EventCenter::RemoveListener(EventTypeEnum::HomeReset, first);
  // Taking out the last listener also drops the entry of the event type.
  EXPECT_FALSE(EventCenter::HasEntry(EventTypeEnum::HomeReset));
}

TEST_F(Bus, AnOwnersListenersEndWithItAndNoOtherOnes) {
  // Held by pointer so that the test can end this owner halfway, while `home` lives on to the end
  // of the test.
  auto hud = std::make_unique<EventListeners>();
  EventListeners home;
  hud->Add(EventTypeEnum::GameOver, CallBack([this] { calls.push_back("hud"); }));
  hud->Add(EventTypeEnum::GameDataReset, CallBack1<HuntScore>([this](HuntScore s) {
             calls.push_back("hud " + std::to_string(s.score) + "/" + std::to_string(s.target));
           }));
  home.Add(EventTypeEnum::GameOver, CallBack([this] { calls.push_back("home"); }));
  EventCenter::Broadcast(EventTypeEnum::GameOver);
  // The listener prints the score and the target, so {12, 40, 5} gives "hud 12/40".
  EventCenter::Broadcast(EventTypeEnum::GameDataReset, HuntScore{12, 40, 5});
  EXPECT_EQ(calls, (std::vector<std::string>{"hud", "home", "hud 12/40"}));

  // The destructor must take out both listeners although their signatures differ. GameOver keeps
  // its entry through `home`, while GameDataReset loses its last listener and so its entry.
  hud.reset();
  calls.clear();
  EventCenter::Broadcast(EventTypeEnum::GameOver);
  EventCenter::Broadcast(EventTypeEnum::GameDataReset, HuntScore{});
  EXPECT_EQ(calls, std::vector<std::string>{"home"});
  EXPECT_FALSE(EventCenter::HasEntry(EventTypeEnum::GameDataReset));

  // A bus cleared first (a new run of the game) leaves the owner nothing to take out.
  EventCenter::Clear();
  // The owner still lists a listener that the bus has already dropped; RemoveAll has to bear that
  // and empty its own list.
  EXPECT_NO_THROW(home.RemoveAll());
  EXPECT_TRUE(home.empty());
}

TEST_F(Bus, TypedListenersGetTheArgumentsAndAreRemovedOneAtATime) {
  CallBack2<int, std::string> record([this](int n, std::string s) { calls.push_back(s + std::to_string(n)); });
  CallBack2<int, std::string> other([this](int, std::string) { calls.push_back("other"); });
  EventCenter::AddListener(EventTypeEnum::One, record);
  EventCenter::AddListener(EventTypeEnum::One, other);
  EventCenter::AddListener(EventTypeEnum::One, record);
  // The types are spelled out because "x" would be deduced as a character pointer, which doesn't
  // match a listener taking std::string.
  EventCenter::Broadcast<int, std::string>(EventTypeEnum::One, 7, "x");
  EXPECT_EQ(calls, (std::vector<std::string>{"x7", "other", "x7"}));

  // The last occurrence goes first.
  EventCenter::RemoveListener(EventTypeEnum::One, record);
  calls.clear();
  EventCenter::Broadcast<int, std::string>(EventTypeEnum::One, 1, "y");
  // The order proves which one went: from record, other, record the last was taken out. Had the
  // first gone, the log would read "other", "y1".
  EXPECT_EQ(calls, (std::vector<std::string>{"y1", "other"}));

  EventCenter::RemoveListener(EventTypeEnum::One, record);
  EventCenter::RemoveListener(EventTypeEnum::One, other);
  EXPECT_FALSE(EventCenter::HasEntry(EventTypeEnum::One));
}

// A plain object with a member function, to make callbacks that are recognised by their object and
// member and not by being copies.
struct Screen {
  int redraws = 0;
  void Redraw(int) { ++redraws; }
};

TEST_F(Bus, CallbacksOfTheSameObjectAndMemberAreTheSameListener) {
  Screen a, b;
  EventCenter::AddListener(EventTypeEnum::GameDataReset, CallBack1<int>(&a, &Screen::Redraw));
  EventCenter::AddListener(EventTypeEnum::GameDataReset, CallBack1<int>(&b, &Screen::Redraw));
  // This is a newly built callback, yet it finds the one added for `a`, since object and member
  // are the same. The one for `b` shares the member only and stays.
  EventCenter::RemoveListener(EventTypeEnum::GameDataReset, CallBack1<int>(&a, &Screen::Redraw));
  EventCenter::Broadcast(EventTypeEnum::GameDataReset, 1);
  EXPECT_EQ(a.redraws, 0);
  EXPECT_EQ(b.redraws, 1);
}

// Compares whole messages, so the event's name, both signatures and the wording are all fixed
// here. GameOver holds a plain callback and hint one taking an int; each call below clashes with
// one of them or names a type without an entry.
TEST_F(Bus, ReportsMisuseWithItsMessages) {
  EventCenter::AddListener(EventTypeEnum::GameOver, CallBack([] {}));
  EventCenter::AddListener(EventTypeEnum::hint, CallBack1<int>([](int) {}));

  EXPECT_EQ(errorOf([] { EventCenter::AddListener(EventTypeEnum::GameOver, CallBack1<int>([](int) {})); }),
            "尝试为事件GameOver添加不同类型的委托，当前事件所对应的委托是CallBack，要添加的委托类型为CallBack<int>");
  EXPECT_EQ(errorOf([] { EventCenter::AddListener(EventTypeEnum::hint, CallBack([] {})); }),
            "尝试为事件hint添加不同类型的委托，当前事件所对应的委托是CallBack<int>，要添加的委托类型为CallBack");
  EXPECT_EQ(errorOf([] { EventCenter::Broadcast(EventTypeEnum::hint); }),
            "广播事件错误：事件hint对应委托具有不同的类型");
  EXPECT_EQ(errorOf([] { EventCenter::Broadcast<float>(EventTypeEnum::GameOver, 1.0f); }),
            "广播事件错误：事件GameOver对应委托具有不同的类型");
  EXPECT_EQ(errorOf([] { EventCenter::RemoveListener(EventTypeEnum::ShopFree, CallBack1<int>([](int) {})); }),
            "移除监听错误：没有事件码ShopFree");
  // The message writes std::string as "string", whatever name the compiler has for the type.
  EXPECT_EQ(errorOf([] {
              EventCenter::RemoveListener(EventTypeEnum::hint, CallBack2<int, std::string>([](int, std::string) {}));
            }),
            "移除监听错误：尝试为事件hint移除不同类型的委托，当前委托类型为CallBack<int>，要移除的委托类型为"
            "CallBack<int, string>");

  // The chains that refused stay as they were.
  int runs = 0;
  // Adding and running a plain callback still works, which shows that the refused int listener
  // neither joined the chain nor changed its type.
  EventCenter::AddListener(EventTypeEnum::GameOver, CallBack([&runs] { ++runs; }));
  EventCenter::Broadcast(EventTypeEnum::GameOver);
  EXPECT_EQ(runs, 1);
}

// The error reaches the caller of Broadcast, and the listeners after the failing one don't run.
TEST_F(Bus, AListenerErrorStopsTheBroadcast) {
  EventCenter::AddListener(EventTypeEnum::GameOver, CallBack([] { throw std::runtime_error("listener failed"); }));
  EventCenter::AddListener(EventTypeEnum::GameOver, CallBack([this] { calls.push_back("second"); }));
  EXPECT_THROW(EventCenter::Broadcast(EventTypeEnum::GameOver), std::runtime_error);
  EXPECT_TRUE(calls.empty());
}

TEST_F(Bus, ListenersAddedDuringABroadcastRunFromTheNextOne) {
  CallBack late([this] { calls.push_back("late"); });
  // `late` is captured by value, so the listener owns its copy. A broadcast must go through the
  // listeners it began with: the chain grows while it is being run, and "late" must not show up in
  // this round.
  EventCenter::AddListener(EventTypeEnum::HomeReset, CallBack([this, late] {
                             calls.push_back("early");
                             EventCenter::AddListener(EventTypeEnum::HomeReset, late);
                           }));
  EventCenter::Broadcast(EventTypeEnum::HomeReset);
  EXPECT_EQ(calls, std::vector<std::string>{"early"});
}

}  // namespace
}  // namespace ws
