/*
 * Checks the sizes and positions that layout groups and the content size fitter give to real
 * rectangles. LayoutScene builds a 400 x 300 panel with a group of the wanted type and three
 * children of known size. Each test then sets up the group, runs a frame so that the layout is
 * applied, and measures the result; after further changes it runs another frame before measuring
 * again.
 */
#include <gtest/gtest.h>

#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "tests/platform/ui/UITestScene.h"

namespace Engine {
namespace {

using Testing::UIScene;

// Top-left corner of a child relative to the top-left corner of its parent, y downwards.
Vector2 OffsetFromTopLeft(GameObject& parent, GameObject& child) {
  const auto p = parent.GetComponent<RectTransform>()->GetWorldCorners();
  const auto c = child.GetComponent<RectTransform>()->GetWorldCorners();
  // Corner 1 is the top left one. World y points up, so parent minus child gives a distance
  // downwards.
  return Vector2{c[1].x - p[1].x, p[1].y - c[1].y};
}

Vector2 SizeOf(GameObject& object) { return object.GetComponent<RectTransform>()->Size(); }

// The pointers stay null until Make has been called, so a test calls it before anything else.
struct LayoutScene : UIScene {
  GameObject* panel = nullptr;
  GameObject* a = nullptr;
  GameObject* b = nullptr;
  GameObject* c = nullptr;
  template <class Group>
  Group& Make() {
    panel = &UIScene::Place(GameObject::Create("Panel", &Root()), {0, 0}, {400, 300});
    Group& group = panel->AddComponent<Group>();
    a = &UIScene::Place(GameObject::Create("A", panel), {0, 0}, {100, 50});
    b = &UIScene::Place(GameObject::Create("B", panel), {0, 0}, {60, 80});
    c = &UIScene::Place(GameObject::Create("C", panel), {0, 0}, {20, 20});
    return group;
  }
};

TEST(LayoutGroup, VerticalStacksWithPaddingSpacingAndAlignment) {
  LayoutScene scene;
  auto& group = scene.Make<VerticalLayoutGroup>();
  group.SetPadding(RectOffset{10, 20, 5, 0});
  group.SetSpacing(4);
  scene.c->SetActive(false);  // inactive children take no room
  scene.Frame();
  EXPECT_EQ(OffsetFromTopLeft(*scene.panel, *scene.a), (Vector2{10, 5}));
  EXPECT_EQ(OffsetFromTopLeft(*scene.panel, *scene.b), (Vector2{10, 59}));
  // Width is 10 + 100 + 20 for the padding and the widest child; height is 5 + 50 + 4 + 80,
  // without the inactive C.
  EXPECT_EQ(group.PreferredSize(), (Vector2{130, 139}));

  group.SetChildAlignment(TextAnchor::LowerRight);
  scene.Frame();
  // Column of 134 in 295 of room: pushed to the bottom; each child flush right.
  EXPECT_EQ(OffsetFromTopLeft(*scene.panel, *scene.a), (Vector2{280, 300 - 134 - 0}));
  // The right padding puts the edge at 380, so A starts at 280 and B at 320.
  EXPECT_EQ(OffsetFromTopLeft(*scene.panel, *scene.b), (Vector2{320, 300 - 80}));
}

TEST(LayoutGroup, HorizontalControlsAndExpandsChildSizes) {
  LayoutScene scene;
  auto& group = scene.Make<HorizontalLayoutGroup>();
  group.SetSpacing(10);
  group.SetChildControlWidth(true);
  group.SetChildControlHeight(true);
  group.SetChildForceExpandHeight(true);
  scene.a->AddComponent<LayoutElement>().SetPreferredWidth(100);
  scene.b->AddComponent<LayoutElement>().SetPreferredWidth(60);
  scene.c->AddComponent<LayoutElement>().SetPreferredWidth(50);
  scene.Frame();
  EXPECT_EQ(SizeOf(*scene.a), (Vector2{100, 300}));
  EXPECT_EQ(SizeOf(*scene.c), (Vector2{50, 300}));
  EXPECT_EQ(OffsetFromTopLeft(*scene.panel, *scene.b), (Vector2{110, 0}));
  // A, B and two gaps come first: 100 + 10 + 60 + 10.
  EXPECT_EQ(OffsetFromTopLeft(*scene.panel, *scene.c), (Vector2{180, 0}));

  // Expanding the width spreads the 400 - 230 of free room equally.
  group.SetChildForceExpandWidth(true);
  scene.Frame();
  const float share = 170.f / 3.f;
  EXPECT_NEAR(SizeOf(*scene.a).x, 100 + share, 1e-3f);
  EXPECT_NEAR(OffsetFromTopLeft(*scene.panel, *scene.c).x, 100 + 60 + 2 * share + 20, 1e-3f);

  // An ignored child gives up its gap as well as its width, so C moves to 100 + 10.
  scene.b->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
  group.SetChildForceExpandWidth(false);
  scene.Frame();
  EXPECT_EQ(OffsetFromTopLeft(*scene.panel, *scene.c), (Vector2{110, 0}));
}

TEST(ContentSizeFitter, GrowsTheContentWithItsList) {
  LayoutScene scene;
  auto& group = scene.Make<VerticalLayoutGroup>();
  group.SetSpacing(10);
  auto& fitter = scene.panel->AddComponent<ContentSizeFitter>();
  fitter.SetVerticalFit(FitMode::PreferredSize);
  scene.Frame();
  // Three children and two gaps make 170, so the fitter also shrinks the panel from its 300.
  EXPECT_FLOAT_EQ(SizeOf(*scene.panel).y, 50 + 80 + 20 + 20);
  UIScene::Place(GameObject::Create("D", scene.panel), {0, 0}, {10, 100});
  scene.Frame();
  // D adds its 100 and a third gap, which makes 280.
  EXPECT_FLOAT_EQ(SizeOf(*scene.panel).y, 50 + 80 + 20 + 100 + 30);
}

}  // namespace
}  // namespace Engine
