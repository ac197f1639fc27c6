/*
 * Exercises the interface controls with simulated pointer input and checks their state and the
 * callbacks they send. The first tests build a canvas, add controls in code and press or drag at
 * points measured from its centre, while one goes through the scripted input system instead. The
 * later tests write JSON into a temporary folder, load it as a template and check that bindings
 * reach their targets or that bad content is reported. A frame is run after building and before
 * pointer input.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "UiFixture.h"
#include "platform/core/ContentError.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace ws::test {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

using Controls = UiFixture;

TEST_F(Controls, ToggleGroupKeepsOneOn) {
  GameObject* c = canvas();
  auto* group = c->addComponent<ToggleGroup>();
  std::vector<Toggle*> tabs;
  std::vector<std::string> changes;
  for (int i = 0; i < 3; ++i) {
    auto* t = image(c, "Tab" + std::to_string(i), Vec2(-300 + 300 * i, 0), Vec2(200))->addComponent<Toggle>();
    // Done before the toggle joins the group and before a listener is attached, so the change list
    // starts empty with tab 1 on.
    t->setIsOnWithoutNotify(i == 1);
    t->setGroup(group);
    // The index is captured by value because the loop variable changes; the list is captured by
    // reference and outlives the input sent below.
    t->onValueChanged.addListener([&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
    tabs.push_back(t);
  }
  frame();
  tap(Vec2(300, 0));  // tab 2
  // The old tab reports off before the new one reports on, so listeners that swap panels hide one
  // first.
  EXPECT_THAT(changes, ElementsAre("1-", "2+"));
  changes.clear();
  tap(Vec2(300, 0));  // clicking the one that is on keeps it on
  EXPECT_THAT(changes, ::testing::IsEmpty());
  EXPECT_TRUE(tabs[2]->isOn());
  // Lifts the rule that one toggle must stay on, so the same tap that was ignored above now
  // switches tab 2 off.
  group->allowSwitchOff = true;
  tap(Vec2(300, 0));
  EXPECT_FALSE(group->anyTogglesOn());
  // As the home screen switches panels from code: on, and the group told.
  tabs[0]->setIsOn(true);
  group->notifyToggleOn(*tabs[0]);
  EXPECT_EQ(group->activeToggles(), std::vector<Toggle*>{tabs[0]});
}

TEST_F(Controls, SliderFillFollowsItsValue) {
  GameObject* c = canvas();
  GameObject* bar = image(c, "Bar", Vec2(0), Vec2(400, 40));
  auto* slider = bar->addComponent<Slider>();
  GameObject* area = element(bar, "Fill Area", Vec2(0), Vec2(0));
  // Stretched anchors with zero extra size make the area as wide as the bar, 400 units. A value of
  // 10 out of 40 then gives a fill of 0.25 * 400 = 100.
  RectTransform::of(*area).setAnchors(Vec2(0), Vec2(1));
  GameObject* fill = image(area, "Fill", Vec2(0), Vec2(0));
  slider->fillRect = Ref<RectTransform>(&RectTransform::of(*fill));
  slider->maxValue = 40;
  slider->setValue(10);
  frame();
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.25f);
  EXPECT_FLOAT_EQ(RectTransform::of(*fill).rect().width(), 100);
  slider->setValue(90);
  EXPECT_FLOAT_EQ(slider->value(), 40) << "kept within its range";
  // Pressing on it sets the value under the pointer.
  float heard = -1;
  slider->onValueChanged.addListener([&](float v) { heard = v; });
  // The bar spans -200 to 200, so the press is at (100 + 200) / 400 = 0.75 of the range, and 0.75
  // * 40 = 30.
  tap(Vec2(100, 0));  // three quarters along
  EXPECT_FLOAT_EQ(slider->value(), 30);
  EXPECT_FLOAT_EQ(heard, 30);
  // A display-only slider ignores the pointer.
  slider->interactable = false;
  tap(Vec2(-200, 0));
  EXPECT_FLOAT_EQ(slider->value(), 30);
}

TEST_F(Controls, ScrollViewFollowsTheDragAndStaysInBoundsWhenClamped) {
  GameObject* c = canvas();
  GameObject* view = image(c, "View", Vec2(0), Vec2(400, 200));
  auto* scroll = view->addComponent<ScrollRect>();
  GameObject* content = element(view, "Content", Vec2(0), Vec2(1200, 200));
  RectTransform& contentRect = RectTransform::of(*content);
  // With anchor and pivot on the left edge, the anchored x is the distance between the left edges
  // of content and view. It may run from 0 down to 400 - 1200 = -800.
  contentRect.setAnchors(Vec2(0, 0.5f), Vec2(0, 0.5f));
  contentRect.pivot = Vec2(0, 0.5f);
  contentRect.setAnchoredPosition(Vec2(0));
  scroll->content = Ref<RectTransform>(&contentRect);
  scroll->vertical = false;
  scroll->movementType = ScrollRect::MovementType::Clamped;
  // Without inertia the content does not coast after release, so the position can be compared
  // exactly.
  scroll->inertia = false;
  frame();

  drag(Vec2(100, 0), Vec2(-200, 0), 5);
  EXPECT_FLOAT_EQ(contentRect.anchoredPosition().x, -300);
  // The content has moved 300 of its 800 units of travel: 300 / 800 = 0.375.
  EXPECT_NEAR(scroll->normalizedPosition().x, 0.375f, 1e-4f);
  drag(Vec2(100, 0), Vec2(-900, 0), 5);
  EXPECT_FLOAT_EQ(contentRect.anchoredPosition().x, -800) << "its right edge stops at the view's";
  drag(Vec2(-190, 0), Vec2(700, 0), 5);  // the finger may leave the view while dragging
  EXPECT_FLOAT_EQ(contentRect.anchoredPosition().x, 0);
  EXPECT_FLOAT_EQ(contentRect.anchoredPosition().y, 0) << "vertical scrolling is off";
}

TEST_F(Controls, RealInputPathClicksAndDrags) {
  auto& input = engine.system<InputSystem>();
  GameObject* c = canvas();
  GameObject* go = image(c, "Back", Vec2(0), Vec2(200));
  listen(go);
  int clicks = 0;
  go->addComponent<Button>()->onClick.addListener([&] { ++clicks; });
  // Scripted input takes screen points, and (960, 540) is the centre of the 1920 by 1080 screen.
  // The wait keeps the tap and the following press apart as two gestures.
  input.scripted().tap(Vec2(960, 540)).wait(1).press(Vec2(960, 540)).dragBy(Vec2(60, 0), 3).release();
  frames(10);
  EXPECT_EQ(clicks, 1);
  // Only the tap produces a click. The second press turns into a drag, so it ends with up and end
  // and leaves the count at 1.
  EXPECT_THAT(take(), ElementsAre("Back:down", "Back:up", "Back:click", "Back:down", "Back:begin", "Back:drag",
                                  "Back:drag", "Back:drag", "Back:up", "Back:end"));
}

// Interface content loaded from files, with bindings to calls.
struct UiContent : UiFixture {
  // The process id and test name keep tests that run at the same time from sharing, or deleting,
  // each other's files.
  fs::path dir = fs::temp_directory_path() / ("ws-ui-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
  UiContent() {
    fs::create_directories(dir);
    engine.resources().addRoot(dir);
  }
  ~UiContent() override { fs::remove_all(dir); }
  GameObject* load(const std::string& name, const std::string& json) {
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the next line reads it.
    std::ofstream(dir / (name + ".json")) << json;
    return engine.instantiate(*engine.resources().loadTemplate(name));
  }
};

TEST_F(UiContent, TabsFromContentShowTheirPanels) {
  // Both tabs name "." as their group, which is the root that carries the ToggleGroup, not the tab
  // itself. Each binding gives no value of its own, so setActive receives the toggle's new state:
  // switching Shop on shows its panel, and the group switching Home off hides Main.
  GameObject* root = load("Home", R"({"name": "Home", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
      {"type": "ToggleGroup"}],
    "children": [
      {"name": "ShopTab", "components": [
        {"type": "RectTransform", "anchoredPosition": [-200, 0], "sizeDelta": [150, 80]},
        {"type": "Image", "color": [0.2, 0.4, 0.8, 1]},
        {"type": "Toggle", "isOn": false, "group": ".",
         "onValueChanged": [{"target": "Shop", "call": "setActive"}]}]},
      {"name": "HomeTab", "components": [
        {"type": "RectTransform", "anchoredPosition": [200, 0], "sizeDelta": [150, 80]},
        {"type": "Image"},
        {"type": "Toggle", "isOn": true, "group": ".",
         "onValueChanged": [{"target": "Main", "call": "setActive"}]}]},
      {"name": "Shop", "active": false, "components": [{"type": "RectTransform", "anchorMin": [0, 0],
        "anchorMax": [1, 0.25], "sizeDelta": [0, 0]}, {"type": "Text", "text": "Shop", "alignment": "MiddleCenter",
        "fontSize": 40}]},
      {"name": "Main", "components": [{"type": "RectTransform"}]}]})");
  frame();
  ASSERT_NE(root, nullptr);
  GameObject* shop = &root->transform().find("Shop")->gameObject();
  GameObject* main = &root->transform().find("Main")->gameObject();
  tap(Vec2(-200, 0));
  EXPECT_TRUE(shop->activeSelf());
  EXPECT_FALSE(main->activeSelf());
  tap(Vec2(200, 0));
  EXPECT_FALSE(shop->activeSelf());
  EXPECT_TRUE(main->activeSelf());
  EXPECT_EQ(shop->getComponent<Text>()->alignment, TextAnchor::MiddleCenter);
  // The anchors cover the full width and a quarter of the height with no extra size: 1080 / 4 =
  // 270.
  EXPECT_EQ(RectTransform::of(*shop).rect().size(), Vec2(1920, 270));
}

// The action receives the bound target and the value written in the content. Since "." is resolved
// from the root of the template, the name heard is Row although the button sits on Go.
TEST_F(UiContent, GameCallsCanBeBound) {
  std::vector<std::string> heard;
  ui.actions().add("Home.ToggleAudio", [&](GameObject& target, const Json& value) {
    heard.push_back(target.name() + "=" + value.dump());
  });
  load("Row", R"({"name": "Row", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
    "children": [{"name": "Go", "components": [{"type": "RectTransform"}, {"type": "Image"},
      {"type": "Button", "onClick": [{"target": ".", "call": "Home.ToggleAudio", "value": 7}]}]}]})");
  frame();
  tap(Vec2(0));
  EXPECT_THAT(heard, ElementsAre("Row=7"));
}

TEST_F(UiContent, BadContentNamesTheFieldAndWhatWasExpected) {
  struct Case {
    const char* component;
    const char* expected;
  };
  // Each row pairs one faulty component with the part of the message that must point to it.
  // Numbers in the path are positions in an array, so onClick/0 is the first binding.
  const Case cases[] = {
      {R"({"type": "Button", "onClick": [{"target": ".", "call": 3}]})", "/components/0/onClick/0/call: the name of"},
      {R"({"type": "Button", "onClick": [{"target": ".", "call": "show", "when": 1}]})",
       "/components/0/onClick/0/when: a binding key"},
      {R"({"type": "Text", "alignment": "Centre"})", "/components/0/alignment: one of UpperLeft (0)"},
      {R"({"type": "Image", "imageType": 7})", "/components/0/imageType: one of Simple (0), Filled (3)"},
      {R"({"type": "Image", "fillMethod": 2})", "/components/0/fillMethod: one of Horizontal (0), Vertical (1), Radial360 (4)"},
      {R"({"type": "Image", "sprite": "Icon/NoSuchIcon"})", "/components/0/sprite: a sprite resource path"},
      {R"({"type": "Toggle", "onValueChanged": [{"call": "show"}]})", "/components/0/onValueChanged/0/target"},
  };
  int n = 0;
  for (const Case& c : cases) {
    // A separate file name for each case lets the check below prove that the message names the
    // file at fault.
    std::string name = "Bad" + std::to_string(n++);
    std::ofstream(dir / (name + ".json")) << R"({"name": "X", "components": [)" << c.component << "]}";
    try {
      engine.resources().loadTemplate(name);
      // Reached only when loading did not throw. ADD_FAILURE records this and lets the remaining
      // cases run.
      ADD_FAILURE() << "no error for " << c.component;
    } catch (const ContentError& e) {
      EXPECT_THAT(e.what(), HasSubstr(name + ".json")) << c.component;
      EXPECT_THAT(e.what(), HasSubstr(c.expected)) << c.component;
    }
  }
}

// Unlike a misspelt field, an unknown call name does not stop the load; it is logged when the
// object is instantiated. The lines are therefore captured around the load, and copied out before
// capture stops.
TEST_F(UiContent, UnknownCallIsReportedWithTheObjectWhenItWakes) {
  Log::startCapture();
  load("Odd", R"({"name": "Odd", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
    "children": [{"name": "Go", "components": [{"type": "RectTransform"}, {"type": "Image"},
      {"type": "Button", "onClick": [{"target": ".", "call": "launchRockets"}]}]}]})");
  auto lines = Log::captured();
  Log::stopCapture();
  // Stops the test here if nothing was logged, since back() on an empty list is undefined.
  ASSERT_FALSE(lines.empty());
  EXPECT_THAT(lines.back(), HasSubstr("Odd/Go"));
  EXPECT_THAT(lines.back(), HasSubstr("Button.onClick"));
  EXPECT_THAT(lines.back(), HasSubstr("launchRockets"));
  frame();
  tap(Vec2(0));  // clicking it does nothing worse than saying so again
}

}  // namespace
}  // namespace ws::test
