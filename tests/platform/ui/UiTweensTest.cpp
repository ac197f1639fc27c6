/*
 * Runs UI tweens on a headless engine, stepping it 1/60 s at a time and reading the animated
 * values back. One test lets several kinds of tween reach their end values; the other destroys a
 * target halfway and checks that its tween goes with it.
 */
#include <gmock/gmock.h>

#include "UiFixture.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

namespace ws::test {
namespace {

using UiTweensTest = UiFixture;

TEST_F(UiTweensTest, FadesFillsAndMovesReachTheirEnds) {
  GameObject* c = canvas();
  GameObject* panel = image(c, "Cover", Vec2(0), Vec2(100));
  auto* group = panel->addComponent<CanvasGroup>();
  auto* img = panel->getComponent<Image>();
  auto* text = element(c, "Damage", Vec2(0), Vec2(100))->addComponent<Text>();
  RectTransform& tip = RectTransform::of(text->gameObject());
  bool faded = false;
  UiTweens::fade(*group, 0, 0.2f).onComplete([&] { faded = true; });
  UiTweens::fade(*text, 0.25f, 0.2f);
  UiTweens::fill(*img, 0, 0.2f);
  UiTweens::anchorPosY(tip, 151, 0.2f);
  // 3 frames are 0.05 s of the 0.2 s tweens, so the fade is under way; 15 more make 0.3 s, past
  // the end.
  frames(3);
  EXPECT_GT(group->alpha, 0);
  EXPECT_LT(group->alpha, 1);
  frames(15);
  EXPECT_TRUE(faded);
  EXPECT_FLOAT_EQ(group->alpha, 0);
  EXPECT_FLOAT_EQ(text->color.a, 0.25f);
  EXPECT_FLOAT_EQ(img->fillAmount, 0);
  EXPECT_FLOAT_EQ(tip.anchoredPosition().y, 151);
  EXPECT_FLOAT_EQ(text->gameObject().transform().localPosition().y, 151);
}

TEST_F(UiTweensTest, StopsWhenItsTargetIsDestroyed) {
  GameObject* c = canvas();
  GameObject* panel = image(c, "Cover", Vec2(0), Vec2(100));
  bool called = false;
  UiTweens::fade(*panel->getComponent<Image>(), 0, 1).onComplete([&] { called = true; });
  frame();
  engine.destroy(panel);
  // 91 frames in all are about 1.5 s, so a surviving 1 s fade would have completed.
  frames(90);
  EXPECT_FALSE(called);
  EXPECT_EQ(engine.system<TweenSystem>().activeCount(), 0u);
}

}  // namespace
}  // namespace ws::test
