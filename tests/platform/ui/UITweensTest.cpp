/*
 * Runs UI tweens frame by frame in a UIScene and reads the animated properties halfway, after the
 * end, and after the target is destroyed or its tween killed. Tweens advance only as Frame steps
 * the world by 1/60 s, so a frame count stands for a time.
 */
#include <gtest/gtest.h>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UITweens.h"
#include "tests/platform/ui/UITestScene.h"

namespace Engine {
namespace {

using Testing::UIScene;

TEST(UITweens, MoveSizeFillFadeAndColourOverTheirDuration) {
  UIScene scene;
  Image& image = UIScene::AddImage("Bar", scene.Root(), {0, 0}, {100, 20});
  RectTransform& rect = image.GetRectTransform();
  CanvasGroup& group = image.GetGameObject().AddComponent<CanvasGroup>();
  image.type = ImageType::Filled;
  image.fillAmount = 0.f;
  UITweens::AnchorPosY(rect, 500.f, 1.f).SetEase(Ease::Linear);
  UITweens::SizeDelta(rect, Vector2{300.f, 20.f}, 1.f).SetEase(Ease::Linear);
  UITweens::FillAmount(image, 1.f, 0.5f).SetEase(Ease::Linear);
  UITweens::Fade(group, 0.f, 1.f).SetEase(Ease::Linear);
  UITweens::ColorTo(image, Color{1.f, 0.f, 0.f, 1.f}, 1.f).SetEase(Ease::Linear);
  for (int i = 0; i < 30; ++i) scene.Frame();
  // 30 frames make 0.5 s, half of the one-second tweens: y is at 250 of 500 and the width has gone
  // from 100 to 200 on its way to 300, while the half-second fill is done.
  EXPECT_NEAR(rect.AnchoredPosition().y, 250.f, 1.f);
  EXPECT_NEAR(rect.SizeDelta().x, 200.f, 1.f);
  EXPECT_NEAR(image.fillAmount, 1.f, 1e-4f);
  EXPECT_NEAR(group.alpha, 0.5f, 0.01f);
  EXPECT_NEAR(image.color.g, 0.5f, 0.01f);
  for (int i = 0; i < 40; ++i) scene.Frame();
  // 70 frames are past the one-second end, so the values must rest on their targets without
  // overshoot.
  EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, 500.f);
  EXPECT_FLOAT_EQ(group.alpha, 0.f);
  EXPECT_EQ(image.color, (Color{1.f, 0.f, 0.f, 1.f}));
}

TEST(UITweens, ATweenOfADestroyedWidgetIsDroppedAndKillByTargetStopsIt) {
  UIScene scene;
  Image& image = UIScene::AddImage("Gone", scene.Root(), {0, 0}, {10, 10});
  Tween fade = UITweens::Fade(image, 0.f, 1.f);
  GameObject::DestroyImmediate(image.GetGameObject().Self());
  scene.Frame();
  scene.Frame();
  EXPECT_FALSE(fade.IsActive());

  Image& other = UIScene::AddImage("Other", scene.Root(), {0, 0}, {10, 10});
  RectTransform& rect = other.GetRectTransform();
  UITweens::AnchorPosX(rect, 100.f, 1.f);
  // The handle names the RectTransform the tween was made on, and the result counts the tweens
  // stopped.
  EXPECT_EQ(Tween::KillTarget(Handle<RectTransform>(&rect)), 1);
  scene.Frame();
  EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, 0.f);
}

}  // namespace
}  // namespace Engine
