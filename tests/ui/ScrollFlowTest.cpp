#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiEventSystem.h"
#include "ui/home/HomeComponents.h"
#include "ui/home/UI_Control_ScrollFlow.h"
#include "ui/home/UI_Control_ScrollFlow_Item.h"
#include "StartedEngine.h"
#include "platform/render/RenderSystem.h"

namespace ws {
namespace {

using Item = UI_Control_ScrollFlow_Item;

// A carousel of `count` cards 150 units wide on a 1920 x 1080 canvas. Position runs straight from
// x = -500 at v = 0 to 500 at v = 1, so a card at v sits at (2v - 1) x 500; scale and alpha peak
// at the middle.
class ScrollFlow : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;
  StartedEngine engine;
  UI_Control_ScrollFlow* flow = nullptr;
  std::vector<Item*> cards;  // in the order they were made
  std::vector<Item*> ended;  // MoveEnd calls

  ScrollFlow() {
    engine.system<RenderSystem>().setSize(1920, 1080);
    registerUiComponents(engine.registry());
    registerHomeComponents(engine.registry());
  }

  void build(int count) {
    GameObject* canvas = engine.createObject("Canvas");
    RectTransform::of(*canvas);
    canvas->addComponent<Canvas>();
    GameObject* track = engine.createObject("Track", &canvas->transform());
    RectTransform::of(*track).sizeDelta = Vec2(1200, 300);
    track->addComponent<Image>()->color = Vec4(0);
    flow = track->addComponent<UI_Control_ScrollFlow>();
    flow->PositionCurve = AnimationCurve::linear(0, -1, 1, 1);
    flow->ScaleCurve = AnimationCurve({{0, 0.5f, 1, 1}, {0.5f, 1, 1, -1}, {1, 0.5f, -1, -1}});
    flow->ApaCurve = AnimationCurve({{0, 0, 2, 2}, {0.5f, 1, 2, -2}, {1, 0, -2, -2}});
    for (int i = 0; i < count; ++i) {
      GameObject* card = engine.createObject("Card" + std::to_string(i), &track->transform());
      RectTransform::of(*card).sizeDelta = Vec2(150, 200);
      card->addComponent<Image>()->color = Vec4(0.8f, 0.6f, 0.2f, 1);
      GameObject* label = engine.createObject("Label", &card->transform());
      RectTransform::of(*label);
      label->addComponent<Text>()->raycastTarget = false;
      cards.push_back(card->addComponent<Item>());
    }
    flow->MoveEnd.addListener([this](Item* item) { ended.push_back(item); });
    flow->Refresh();
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step(kDt);
  }
  void settle() {
    for (int i = 0; i < 600 && flow->_anim; ++i) engine.step(kDt);
    ASSERT_FALSE(flow->_anim) << "the carousel never came to rest";
  }
  void pointer(float x, bool down) {
    UiPointer p;
    p.position = Vec2(960 + x, 540);
    p.down = down;
    p.hovers = false;
    engine.system<UiEventSystem>().feedPointer(p);
    engine.step(kDt);
  }
  // A finger drag from the middle by `dx` units in steps of 10.
  void drag(float dx) {
    pointer(0, true);
    int steps = static_cast<int>(std::abs(dx) / 10);
    for (int i = 1; i <= steps; ++i) pointer(dx * i / steps, true);
    pointer(dx, false);
  }
  void tap(float x) {
    pointer(x, true);
    pointer(x, false);
  }
  int indexOf(const Item* item) const {
    return static_cast<int>(std::find(cards.begin(), cards.end(), item) - cards.begin());
  }
  // Track values by card, in the order the cards were made.
  std::vector<float> values() const {
    std::vector<float> out;
    for (Item* c : cards) out.push_back(c->v);
    return out;
  }
  static void expectValues(const std::vector<float>& actual, const std::vector<float>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4f) << "card " << i;
  }
};

TEST_F(ScrollFlow, FiveCardsSpreadOverTheTrackWithTheMiddleOneCurrent) {
  build(5);
  expectValues(values(), {0.1f, 0.3f, 0.5f, 0.7f, 0.9f});
  EXPECT_FLOAT_EQ(flow->VMax, 0.9f);
  EXPECT_EQ(flow->Current.get(), cards[2]);
  EXPECT_EQ(ended, std::vector<Item*>{cards[2]});
  for (int i = 0; i < 5; ++i) {
    Item* c = cards[i];
    float v = 0.1f + 0.2f * i;
    EXPECT_NEAR(c->transform().localPosition().x, (2 * v - 1) * 500, 1e-2f) << i;
    float scale = 1 - std::abs(v - 0.5f);
    EXPECT_NEAR(c->transform().localScale().x, scale, 1e-4f) << i;
    EXPECT_EQ(c->transform().localScale().z, 1.0f);
    EXPECT_NEAR(c->img->color.a, 1 - 2 * std::abs(v - 0.5f), 1e-4f) << i;
    EXPECT_FLOAT_EQ(c->img->color.r, 0.8f) << "the colour stays";
    EXPECT_EQ(c->transform().child(0)->gameObject().getComponent<Text>()->text, std::to_string(i));
  }
}

TEST_F(ScrollFlow, TrackEndAndCurrentCardByNumberOfCards) {
  struct Case {
    int cards;
    float vmax;
    int current;
  };
  const Case cases[] = {{1, 0.9f, 0}, {3, 0.9f, 2}, {5, 0.9f, 2}, {7, 1.3f, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cards);
    cards.clear();
    ended.clear();
    build(c.cards);
    EXPECT_NEAR(flow->VMax, c.vmax, 1e-6f);
    EXPECT_EQ(indexOf(flow->Current.get()), c.current);
  }
}

TEST_F(ScrollFlow, BiggerCardsAreDrawnOverSmallerOnes) {
  build(5);
  frames(1);
  // Later siblings are drawn over earlier ones: scales grow along the siblings, the middle card last.
  const std::vector<Transform*>& order = flow->transform().children();
  for (size_t i = 1; i < order.size(); ++i)
    EXPECT_LE(order[i - 1]->gameObject().getComponent<Item>()->sv, order[i]->gameObject().getComponent<Item>()->sv + 1e-4f);
  EXPECT_EQ(order.back()->gameObject().getComponent<Item>(), cards[2]);
}

TEST_F(ScrollFlow, ReleasedDragGlidesToTheNextSlotInItsDirection) {
  struct Case {
    const char* what;
    float dx;
    std::vector<float> values;
    int current;
    size_t moveEnds;
  };
  const Case cases[] = {
      // 30 units right is 0.06 along: on to the next slot forwards. Cards reaching the right
      // end come round to the front.
      {"a little right", 30, {0.3f, 0.5f, 0.7f, -0.1f, 0.1f}, 1, 1},
      // 30 units left: back to the slot behind; the first card went round to the end.
      {"a little left", -30, {0.9f, 0.1f, 0.3f, 0.5f, 0.7f}, 3, 1},
      // Exactly one slot right: a whole slot more.
      {"one slot right", 100, {0.5f, 0.7f, -0.1f, 0.1f, 0.3f}, 0, 1},
      // Exactly one slot left: it is on a slot already and stays; the handler is told at once.
      {"one slot left", -100, {0.9f, 0.1f, 0.3f, 0.5f, 0.7f}, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cards.clear();
    build(5);
    ended.clear();
    drag(c.dx);
    settle();
    expectValues(values(), c.values);
    EXPECT_EQ(indexOf(flow->Current.get()), c.current);
    EXPECT_EQ(ended.size(), c.moveEnds);
    if (c.moveEnds) {
      EXPECT_EQ(ended.back(), flow->Current.get());
    }
  }
}

TEST_F(ScrollFlow, GlidingTakesFramesAtItsSpeedAndADragStopsIt) {
  build(5);
  flow->AnimToEnd(0.2f);
  frames(1);
  EXPECT_TRUE(flow->_anim);
  EXPECT_NEAR(cards[0]->v, 0.1f + kDt, 1e-5f);
  settle();
  expectValues(values(), {0.3f, 0.5f, 0.7f, -0.1f, 0.1f});

  flow->AnimToEnd(-0.2f);
  frames(2);
  pointer(0, true);
  pointer(20, true);  // the drag begins
  EXPECT_FALSE(flow->_anim);
  pointer(20, false);
  settle();
  for (float v : values()) {
    float slots = (v - 0.1f) / 0.2f;
    EXPECT_NEAR(slots, std::round(slots), 1e-3f) << v;
  }
}

TEST_F(ScrollFlow, TapBringsACardToTheMiddle) {
  build(5);
  ended.clear();
  tap(0);  // the middle card: nothing to do
  frames(2);
  EXPECT_FALSE(flow->_anim);
  EXPECT_TRUE(ended.empty());
  expectValues(values(), {0.1f, 0.3f, 0.5f, 0.7f, 0.9f});

  tap(200);  // the card at 0.7
  EXPECT_TRUE(flow->_anim);
  settle();
  EXPECT_EQ(flow->Current.get(), cards[3]);
  EXPECT_NEAR(cards[3]->v, 0.5f, 1e-4f);
  EXPECT_EQ(ended, std::vector<Item*>{cards[3]});

  // A tap after a drag is still a tap.
  drag(-100);
  settle();
  int middle = indexOf(flow->Current.get());
  tap(-200);
  settle();
  EXPECT_EQ(indexOf(flow->Current.get()), (middle + 4) % 5);
}

TEST_F(ScrollFlow, LongDragsNeverRunOutOfCards) {
  build(5);
  for (float dx : {-430.0f, 770.0f, -1000.0f}) {
    drag(dx);
    settle();
    // Five neighbouring slots, one of them the middle, none beyond the ends of the track.
    std::vector<float> v = values();
    std::sort(v.begin(), v.end());
    for (size_t i = 1; i < v.size(); ++i) EXPECT_NEAR(v[i] - v[i - 1], 0.2f, 1e-4f);
    EXPECT_GE(v.front(), -0.1f - 1e-4f);
    EXPECT_LE(v.back(), 0.9f + 1e-4f);
    EXPECT_NEAR(flow->Current->v, 0.5f, 1e-4f);
    // Track order is kept: ascending v.
    for (size_t i = 1; i < flow->Items.size(); ++i) EXPECT_LT(flow->Items[i - 1]->v, flow->Items[i]->v);
  }
}

TEST_F(ScrollFlow, RefreshingAgainRebuildsRatherThanAddsUp) {
  build(5);
  drag(30);
  settle();
  flow->Refresh();
  // Laid out afresh by child order (which drawing has changed), not moved on from where they were.
  ASSERT_EQ(flow->Items.size(), 5u);
  for (int i = 0; i < 5; ++i)
    EXPECT_NEAR(flow->transform().child(i)->gameObject().getComponent<Item>()->v, 0.1f + 0.2f * i, 1e-5f) << i;
}

TEST_F(ScrollFlow, DemoLayoutBuildsItselfOnItsFirstFrame) {
  std::shared_ptr<Template> tpl = engine.resources().loadTemplate("Ui/ScrollFlowDemo");
  GameObject* demo = engine.instantiate(*tpl);
  frames(1);
  auto* demoFlow = demo->getComponentInChildren<UI_Control_ScrollFlow>();
  ASSERT_NE(demoFlow, nullptr);
  ASSERT_EQ(demoFlow->Items.size(), 5u);
  EXPECT_NEAR(demoFlow->Current->v, 0.5f, 1e-6f);
  EXPECT_NEAR(demoFlow->Current->transform().localPosition().x, 0, 1e-3f);
  EXPECT_NEAR(demoFlow->Current->sv, demoFlow->MaxScale, 1e-4f);
}

}  // namespace
}  // namespace ws
