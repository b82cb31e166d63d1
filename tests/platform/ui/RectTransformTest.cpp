#include <gtest/gtest.h>

#include "platform/ui/Camera.h"
#include "platform/ui/RectTransform.h"
#include "tests/platform/ui/UITestScene.h"

namespace Engine {
namespace {

using Testing::UIScene;

struct RectCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  Rect expectedWorld;  // min corner and size, in the parent's space
};

class RectMath : public ::testing::TestWithParam<RectCase> {};

TEST_P(RectMath, CornersFollowAnchorsPivotAndSize) {
  const RectCase& c = GetParam();
  UIScene scene;
  GameObject& parent = UIScene::Place(GameObject::Create("Parent", &scene.Root()), {0.f, 0.f}, {400.f, 200.f});
  GameObject& child = GameObject::Create("Child", &parent);
  auto& rect = child.AddComponent<RectTransform>();
  rect.anchorMin = c.anchorMin;
  rect.anchorMax = c.anchorMax;
  rect.pivot = c.pivot;
  rect.sizeDelta = c.sizeDelta;
  rect.SetAnchoredPosition(c.anchoredPosition);
  const auto corners = rect.GetWorldCorners();
  EXPECT_NEAR(corners[0].x, c.expectedWorld.x, 1e-3f);
  EXPECT_NEAR(corners[0].y, c.expectedWorld.y, 1e-3f);
  EXPECT_NEAR(corners[2].x - corners[0].x, c.expectedWorld.width, 1e-3f);
  EXPECT_NEAR(corners[2].y - corners[0].y, c.expectedWorld.height, 1e-3f);
  EXPECT_NEAR(rect.AnchoredPosition().x, c.anchoredPosition.x, 1e-3f);
  EXPECT_NEAR(rect.AnchoredPosition().y, c.anchoredPosition.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RectMath,
    ::testing::Values(RectCase{"Centered", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50}, {0, 0}, {-50, -25, 100, 50}},
                      RectCase{"Stretched", {0, 0}, {1, 1}, {.5f, .5f}, {-20, -20}, {0, 0}, {-190, -90, 380, 180}},
                      RectCase{"TopLeft", {0, 1}, {0, 1}, {0, 1}, {100, 40}, {10, -10}, {-190, 50, 100, 40}},
                      RectCase{"BottomRight", {1, 0}, {1, 0}, {1, 0}, {60, 60}, {-5, 5}, {135, -95, 60, 60}},
                      RectCase{"RowStretch", {0, .5f}, {1, .5f}, {.5f, .5f}, {0, 30}, {0, 0}, {-200, -15, 400, 30}},
                      RectCase{"OffCenterPivot", {.5f, .5f}, {.5f, .5f}, {.25f, .75f}, {40, 40}, {20, 0}, {10, -30, 40, 40}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RectTransform, RotationAndScaleOfParentsPlaceCornersAndMapScreenPointsBack) {
  UIScene scene;
  GameObject& parent = UIScene::Place(GameObject::Create("Parent", &scene.Root()), {0.f, 0.f}, {200.f, 200.f});
  parent.SetLocalRotation(90.f);
  parent.SetLocalScale(Vector3{2.f, 2.f, 1.f});
  GameObject& child = UIScene::Place(GameObject::Create("Child", &parent), {50.f, 0.f}, {10.f, 10.f});
  auto& rect = *child.GetComponent<RectTransform>();
  const Vector2 centre = rect.ScreenCenter();
  // (50, 0) scaled by 2 and turned a quarter counter-clockwise is (0, 100): above the centre.
  EXPECT_NEAR(centre.x, 540.f, 1e-3f);
  EXPECT_NEAR(centre.y, 860.f, 1e-3f);
  Vector2 local;
  ASSERT_TRUE(rect.ScreenPointToLocalPoint(Vector2{540.f + 10.f, 860.f}, scene.camera, local));
  // Ten pixels to the right on screen is -5 along the child's own y (rotated, scaled by 2).
  EXPECT_NEAR(local.x, 0.f, 1e-3f);
  EXPECT_NEAR(local.y, -5.f, 1e-3f);
  EXPECT_TRUE(rect.ContainsScreenPoint(Vector2{540.f, 860.f}, scene.camera));
  EXPECT_FALSE(rect.ContainsScreenPoint(Vector2{540.f, 960.f}, scene.camera));

  parent.SetLocalScale(Vector3{0.f, 0.f, 1.f});
  EXPECT_FALSE(rect.ScreenPointToLocalPoint(Vector2{540.f, 860.f}, scene.camera, local));
}

TEST(RectTransform, AnchoredPositionSurvivesParentResizeAndReadsBackForeignMoves) {
  UIScene scene;
  GameObject& parent = UIScene::Place(GameObject::Create("Parent", &scene.Root()), {0.f, 0.f}, {400.f, 200.f});
  GameObject& child = GameObject::Create("Child", &parent);
  auto& rect = child.AddComponent<RectTransform>();
  rect.anchorMin = rect.anchorMax = rect.pivot = Vector2{0.f, 1.f};
  rect.sizeDelta = Vector2{10.f, 10.f};
  rect.SetAnchoredPosition(Vector2{5.f, -5.f});

  parent.GetComponent<RectTransform>()->sizeDelta = Vector2{600.f, 300.f};
  scene.Frame();  // the canvas walk re-anchors every rectangle
  auto corners = rect.GetWorldCorners();
  EXPECT_NEAR(corners[1].x, -300.f + 5.f, 1e-3f);
  EXPECT_NEAR(corners[1].y, 150.f - 5.f, 1e-3f);

  // A position tween writes the local position; the anchored position follows it.
  Vector3 local = child.LocalPosition();
  child.SetLocalPosition(Vector3{local.x + 20.f, local.y, 0.f});
  EXPECT_NEAR(rect.AnchoredPosition().x, 25.f, 1e-3f);
  scene.Frame();
  EXPECT_NEAR(rect.AnchoredPosition().x, 25.f, 1e-3f);
  corners = rect.GetWorldCorners();
  EXPECT_NEAR(corners[1].x, -300.f + 25.f, 1e-3f);
}

TEST(RectTransform, PlainObjectsInBetweenPassTheirParentsRectangleOn) {
  UIScene scene;
  GameObject& layer = GameObject::Create("Normal", &scene.Root());  // no rectangle of its own
  GameObject& form = GameObject::Create("Form", &layer);
  auto& rect = form.AddComponent<RectTransform>();
  rect.anchorMin = Vector2{0.f, 0.f};
  rect.anchorMax = Vector2{1.f, 1.f};
  rect.sizeDelta = Vector2{};
  EXPECT_EQ(rect.Size(), (Vector2{1080.f, 1920.f}));
  scene.Frame();
  EXPECT_EQ(rect.GetWorldCorners()[0], (Vector2{-540.f, -960.f}));
}

TEST(Canvas, ScalesTheReferenceResolutionToTheScreen) {
  UIScene scene(Vector2{540.f, 960.f});
  EXPECT_FLOAT_EQ(scene.canvas->ScaleFactor(), 0.5f);
  EXPECT_FLOAT_EQ(scene.canvas->Size().x, 1080.f);
  EXPECT_FLOAT_EQ(scene.canvas->Size().y, 1920.f);
  GameObject& child = UIScene::Place(GameObject::Create("Child", &scene.Root()), {100.f, 200.f}, {10.f, 10.f});
  const Vector2 centre = child.GetComponent<RectTransform>()->ScreenCenter();
  EXPECT_NEAR(centre.x, 270.f + 50.f, 1e-3f);
  EXPECT_NEAR(centre.y, 480.f - 100.f, 1e-3f);

  // A wider screen matched on width shows more height; matched on height, more width.
  UIScreen::SetSize(Vector2{1080.f, 2340.f});
  EXPECT_FLOAT_EQ(scene.canvas->ScaleFactor(), 1.f);
  EXPECT_FLOAT_EQ(scene.canvas->Size().y, 2340.f);
  scene.canvas->matchWidthOrHeight = 1.f;
  EXPECT_NEAR(scene.canvas->Size().y, 1920.f, 1e-2f);
}

}  // namespace
}  // namespace Engine
