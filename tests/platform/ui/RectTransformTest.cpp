/*
 * Checks how UI rectangles get their place and size from anchors, pivot, size delta and anchored
 * position, and how a canvas scales its own units to screen pixels. Each test builds a UIScene,
 * hangs objects under its root and compares rectangles, corners or screen points with worked
 * numbers. Some values are read straight after a setter and some after scene.Frame(), because the
 * answer on demand and the canvas walk have to agree. The last tests read a parent rectangle,
 * change the tree and read again, to catch a kept answer that has gone stale.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/ui/Camera.h"
#include "platform/ui/RectTransform.h"
#include "tests/platform/ui/UITestScene.h"

namespace Engine {
namespace {

using Testing::UIScene;

// The anchors are fractions of the parent's rectangle and the pivot is a fraction of the child's
// own, with y pointing up. Where the two anchors coincide on an axis, sizeDelta is the size
// itself; where they differ, it is added to the span between them.
struct RectCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  Rect expectedWorld;  // min corner and size, in the parent's space
};

class RectMath : public ::testing::TestWithParam<RectCase> {};

// The parent is 400 by 200 and centred, so it runs from (-200, -100) to (200, 100). Corner 0 is
// the lower left and corner 2 the upper right, so their difference is the size.
TEST_P(RectMath, CornersFollowAnchorsPivotAndSize) {
  const RectCase& c = GetParam();
  UIScene scene;
  GameObject& parent = UIScene::Place(GameObject::Create("Parent", &scene.Root()), {0.f, 0.f}, {400.f, 200.f});
  GameObject& child = GameObject::Create("Child", &parent);
  auto& rect = child.AddComponent<RectTransform>();
  rect.SetAnchorMin(c.anchorMin);
  rect.SetAnchorMax(c.anchorMax);
  rect.SetPivot(c.pivot);
  rect.SetSizeDelta(c.sizeDelta);
  rect.SetAnchoredPosition(c.anchoredPosition);
  const auto corners = rect.GetWorldCorners();
  EXPECT_NEAR(corners[0].x, c.expectedWorld.x, 1e-3f);
  EXPECT_NEAR(corners[0].y, c.expectedWorld.y, 1e-3f);
  EXPECT_NEAR(corners[2].x - corners[0].x, c.expectedWorld.width, 1e-3f);
  EXPECT_NEAR(corners[2].y - corners[0].y, c.expectedWorld.height, 1e-3f);
  EXPECT_NEAR(rect.AnchoredPosition().x, c.anchoredPosition.x, 1e-3f);
  EXPECT_NEAR(rect.AnchoredPosition().y, c.anchoredPosition.y, 1e-3f);
}

// TopLeft: the anchor is the parent's corner (-200, 100), the offset (10, -10) puts the pivot at
// (-190, 90), and since the pivot is the child's own top left, its lower edge is 90 - 40 = 50.
// Stretched: 400 - 20 by 200 - 20 gives 380 by 180. OffCenterPivot: the pivot lands on (20, 0), so
// the minimum corner is 20 - 0.25 * 40 = 10 and 0 - 0.75 * 40 = -30.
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
  // Screen y grows downwards, so 100 above the centre line at 960 is 860.
  EXPECT_NEAR(centre.y, 860.f, 1e-3f);
  Vector2 local;
  ASSERT_TRUE(rect.ScreenPointToLocalPoint(Vector2{540.f + 10.f, 860.f}, scene.camera, local));
  // Ten pixels to the right on screen is -5 along the child's own y (rotated, scaled by 2).
  EXPECT_NEAR(local.x, 0.f, 1e-3f);
  EXPECT_NEAR(local.y, -5.f, 1e-3f);
  EXPECT_TRUE(rect.ContainsScreenPoint(Vector2{540.f, 860.f}, scene.camera));
  // This point is the middle of the screen, 100 pixels below the child. In the child's units that
  // is 50 away, well outside its half size of 5.
  EXPECT_FALSE(rect.ContainsScreenPoint(Vector2{540.f, 960.f}, scene.camera));

  // A zero scale flattens the rectangle to a point. Many local points then share one screen point,
  // so there is no way back and the conversion has to report failure.
  parent.SetLocalScale(Vector3{0.f, 0.f, 1.f});
  EXPECT_FALSE(rect.ScreenPointToLocalPoint(Vector2{540.f, 860.f}, scene.camera, local));
}

TEST(RectTransform, AnchoredPositionSurvivesParentResizeAndReadsBackForeignMoves) {
  UIScene scene;
  GameObject& parent = UIScene::Place(GameObject::Create("Parent", &scene.Root()), {0.f, 0.f}, {400.f, 200.f});
  GameObject& child = GameObject::Create("Child", &parent);
  auto& rect = child.AddComponent<RectTransform>();
  rect.SetAnchorMin(Vector2{0.f, 1.f});
  rect.SetAnchorMax(Vector2{0.f, 1.f});
  rect.SetPivot(Vector2{0.f, 1.f});
  rect.SetSizeDelta(Vector2{10.f, 10.f});
  rect.SetAnchoredPosition(Vector2{5.f, -5.f});

  // The parent grows about its centre, so its top left moves from (-200, 100) to (-300, 150). The
  // child is anchored there and keeps its offset (5, -5), which puts corner 1, the top left, at
  // (-295, 145).
  parent.GetComponent<RectTransform>()->SetSizeDelta(Vector2{600.f, 300.f});
  scene.Frame();  // the canvas walk re-anchors every rectangle
  auto corners = rect.GetWorldCorners();
  EXPECT_NEAR(corners[1].x, -300.f + 5.f, 1e-3f);
  EXPECT_NEAR(corners[1].y, 150.f - 5.f, 1e-3f);

  // A position tween writes the local position; the anchored position follows it.
  Vector3 local = child.LocalPosition();
  child.SetLocalPosition(Vector3{local.x + 20.f, local.y, 0.f});
  // Read before a frame runs, so the getter must already report 5 + 20 = 25. The same check after
  // the frame shows that the walk keeps the move and does not put the old offset back.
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
  rect.SetAnchorMin(Vector2{0.f, 0.f});
  rect.SetAnchorMax(Vector2{1.f, 1.f});
  rect.SetSizeDelta(Vector2{});
  // Asked before scene.Frame() is called, so the size has to be found on demand by looking past
  // the plain layer to the root canvas.
  EXPECT_EQ(rect.Size(), (Vector2{1080.f, 1920.f}));
  scene.Frame();
  EXPECT_EQ(rect.GetWorldCorners()[0], (Vector2{-540.f, -960.f}));
}

TEST(RectTransform, RectanglesDeepInATreeComeFromTheRootCanvasDownThroughANestedCanvas) {
  UIScene scene;
  GameObject& panel = GameObject::Create("Panel", &scene.Root());
  auto& panelRect = panel.AddComponent<RectTransform>();
  panelRect.SetAnchorMin(Vector2{0.f, 0.f});
  panelRect.SetAnchorMax(Vector2{1.f, 1.f});
  panelRect.SetSizeDelta(Vector2{-80.f, -40.f});  // 1000 x 1880
  GameObject& layer = GameObject::Create("Layer", &panel);  // no rectangle of its own
  GameObject& nested = GameObject::Create("Nested", &layer);
  nested.AddComponent<Canvas>();  // inside another canvas: sized by its parent, not the screen
  auto& nestedRect = *nested.GetComponent<RectTransform>();
  nestedRect.SetAnchorMin(Vector2{0.f, 0.f});
  // The nested canvas takes the left half of the panel: 1000 * 0.5 = 500 wide and the full 1880
  // high. Its pivot stays in the middle, so its own rectangle starts at (-250, -940).
  nestedRect.SetAnchorMax(Vector2{0.5f, 1.f});
  nestedRect.SetSizeDelta(Vector2{});
  GameObject& leaf = GameObject::Create("Leaf", &nested);
  auto& leafRect = leaf.AddComponent<RectTransform>();
  leafRect.SetAnchorMin(Vector2{0.f, 0.f});
  leafRect.SetAnchorMax(Vector2{1.f, 1.f});
  leafRect.SetPivot(Vector2{0.f, 0.f});
  leafRect.SetSizeDelta(Vector2{-100.f, -80.f});

  struct Expect {
    const char* what;
    Rect actual, expected;
  };
  const RectTransform& rootRect = *scene.Root().GetComponent<RectTransform>();
  // GetRect() is measured from the rectangle's own pivot, not from the parent. The leaf has its
  // pivot in the lower left corner and so starts at (0, 0), with 500 - 100 by 1880 - 80 as its
  // size. The root has no rectangle above it and gets an empty one.
  const Expect cases[] = {
      {"root's own", rootRect.GetRect(), Rect{-540.f, -960.f, 1080.f, 1920.f}},
      {"root's parent", rootRect.ParentRect(), Rect{}},
      {"panel's parent", panelRect.ParentRect(), Rect{-540.f, -960.f, 1080.f, 1920.f}},
      {"panel's own", panelRect.GetRect(), Rect{-500.f, -940.f, 1000.f, 1880.f}},
      {"nested canvas's own", nestedRect.GetRect(), Rect{-250.f, -940.f, 500.f, 1880.f}},
      {"leaf's parent", leafRect.ParentRect(), Rect{-250.f, -940.f, 500.f, 1880.f}},
      {"leaf's own", leafRect.GetRect(), Rect{0.f, 0.f, 400.f, 1800.f}},
  };
  for (const Expect& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FLOAT_EQ(c.actual.x, c.expected.x);
    EXPECT_FLOAT_EQ(c.actual.y, c.expected.y);
    EXPECT_FLOAT_EQ(c.actual.width, c.expected.width);
    EXPECT_FLOAT_EQ(c.actual.height, c.expected.height);
  }

  // An anchored position set from a script lands where the canvas walk puts it.
  leafRect.SetAnchoredPosition(Vector2{30.f, 40.f});
  // Taken before the frame and compared after it: if the setter and the canvas walk placed the
  // leaf differently, it would jump on the next frame.
  const Vector3 before = leaf.LocalPosition();
  scene.Frame();
  EXPECT_FLOAT_EQ(leaf.LocalPosition().x, before.x);
  EXPECT_FLOAT_EQ(leaf.LocalPosition().y, before.y);
  EXPECT_FLOAT_EQ(before.x, -250.f + 30.f);
  EXPECT_FLOAT_EQ(before.y, -940.f + 40.f);
  // The nested canvas is a plain step on the way to the screen: its own place counts, and only
  // the root canvas scales.
  EXPECT_FLOAT_EQ(nested.LocalPosition().x, -250.f);
  const auto corners = leafRect.GetWorldCorners();
  // The corner adds up the steps of the tree: -250 for the nested canvas plus -220 for the leaf is
  // -470. The panel and the layer sit at 0 and add nothing.
  EXPECT_FLOAT_EQ(corners[0].x, -250.f + before.x);
  EXPECT_FLOAT_EQ(corners[0].y, before.y);
  EXPECT_FLOAT_EQ(corners[2].x - corners[0].x, 400.f);
}

// Each step changes just one of screen, reference and match against the step before. A scale kept
// from the previous step therefore fails here, and the trace names the input that was not
// followed.
TEST(Canvas, ScaleFollowsEachThingItIsWorkedOutFrom) {
  UIScene scene(Vector2{1080.f, 1920.f});
  Canvas& canvas = *scene.canvas;
  EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.f);
  struct Step {
    const char* change;
    Vector2 screen, reference;
    float match, expected;
  };
  // At match 0 the scale is the width ratio and at 1 the height ratio. In between they blend as
  // powers, not as a plain average: ratios of 1 and 2 at 0.5 give sqrt(1 * 2), about 1.414, and
  // not 1.5.
  const Step steps[] = {
      {"screen halved", {540.f, 960.f}, {1080.f, 1920.f}, 0.f, 0.5f},
      {"reference halved", {540.f, 960.f}, {540.f, 960.f}, 0.f, 1.f},
      {"only the height doubled, matched on width", {540.f, 1920.f}, {540.f, 960.f}, 0.f, 1.f},
      {"the same matched on height", {540.f, 1920.f}, {540.f, 960.f}, 1.f, 2.f},
      {"halfway between", {540.f, 1920.f}, {540.f, 960.f}, 0.5f, std::sqrt(2.f)},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.change);
    UIScreen::SetSize(step.screen);
    canvas.referenceResolution = step.reference;
    canvas.matchWidthOrHeight = step.match;
    EXPECT_NEAR(canvas.ScaleFactor(), step.expected, 1e-5f);
    // The canvas measures the screen in its own units, so its width is the screen's divided by the
    // scale: 540 / 1.414 is about 381.8 in the last step.
    EXPECT_NEAR(canvas.Size().x, step.screen.x / step.expected, 1e-2f);
  }
}

TEST(Canvas, ScalesTheReferenceResolutionToTheScreen) {
  UIScene scene(Vector2{540.f, 960.f});
  EXPECT_FLOAT_EQ(scene.canvas->ScaleFactor(), 0.5f);
  EXPECT_FLOAT_EQ(scene.canvas->Size().x, 1080.f);
  EXPECT_FLOAT_EQ(scene.canvas->Size().y, 1920.f);
  GameObject& child = UIScene::Place(GameObject::Create("Child", &scene.Root()), {100.f, 200.f}, {10.f, 10.f});
  const Vector2 centre = child.GetComponent<RectTransform>()->ScreenCenter();
  // At scale 0.5 the offset (100, 200) becomes (50, 100) pixels from the middle of the screen at
  // (270, 480).
  EXPECT_NEAR(centre.x, 270.f + 50.f, 1e-3f);
  EXPECT_NEAR(centre.y, 480.f - 100.f, 1e-3f);

  // A wider screen matched on width shows more height; matched on height, more width.
  UIScreen::SetSize(Vector2{1080.f, 2340.f});
  EXPECT_FLOAT_EQ(scene.canvas->ScaleFactor(), 1.f);
  EXPECT_FLOAT_EQ(scene.canvas->Size().y, 2340.f);
  scene.canvas->matchWidthOrHeight = 1.f;
  // The scale is now 2340 / 1920 = 1.21875, which brings the height back to the reference's 1920.
  EXPECT_NEAR(scene.canvas->Size().y, 1920.f, 1e-2f);
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

// A kept parent rectangle must never outlive what it came from: each edit below changes the
// grandchild's parent rectangle, asked for once before the edit (so it is kept) and once after.
TEST(RectTransform, AKeptParentRectangleFollowsEveryChangeAboveIt) {
  struct Edit {
    const char* name;
    std::function<void(UIScene&, GameObject& panel, GameObject& row, GameObject& other)> change;
  };
  // The edits reach the cell by different routes: its parent's fields, an object two levels up, a
  // new parent, a removed component and the inputs of the canvas scale. None of them runs a frame,
  // so a kept answer cannot count on the canvas walk to renew it. The wider screen counts too:
  // matched on width, 1200 / 1080 makes the canvas 1728 high instead of 1920.
  const Edit edits[] = {
      {"panel size", [](UIScene&, GameObject& panel, GameObject&, GameObject&) {
         panel.GetComponent<RectTransform>()->SetSizeDelta(Vector2{300.f, 100.f});
       }},
      {"row anchors", [](UIScene&, GameObject&, GameObject& row, GameObject&) {
         row.GetComponent<RectTransform>()->SetAnchorMax(Vector2{0.5f, 1.f});
       }},
      {"row pivot", [](UIScene&, GameObject&, GameObject& row, GameObject&) {
         // The size stays the same, but the rectangle is measured from the pivot, so its minimum
         // corner moves.
         row.GetComponent<RectTransform>()->SetPivot(Vector2{0.f, 0.f});
       }},
      {"row moved to another parent", [](UIScene&, GameObject&, GameObject& row, GameObject& other) {
         row.SetParent(&other, false);
       }},
      {"row's rectangle removed", [](UIScene&, GameObject&, GameObject& row, GameObject&) {
         // Without its rectangle the row is a plain object, and the cell must now get the panel's
         // rectangle instead.
         GameObject::DestroyImmediate(Handle<Component>(row.GetComponent<RectTransform>()));
       }},
      {"screen resized", [](UIScene&, GameObject&, GameObject&, GameObject&) { UIScreen::SetSize(Vector2{1200.f, 1920.f}); }},
      {"reference resolution", [](UIScene& scene, GameObject&, GameObject&, GameObject&) {
         // On a screen of 1080 by 1920 this makes the scale 1.5 and the canvas 720 by 1280, which
         // the stretched panel and row follow.
         scene.canvas->referenceResolution = Vector2{720.f, 1280.f};
       }},
  };
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.name);
    // Built anew for each edit, so that no tree carries the change made to the one before.
    UIScene scene;
    GameObject& panel = UIScene::Place(GameObject::Create("Panel", &scene.Root()), {0.f, 0.f}, {400.f, 200.f});
    panel.GetComponent<RectTransform>()->SetAnchorMin(Vector2{0.f, 0.f});
    panel.GetComponent<RectTransform>()->SetAnchorMax(Vector2{1.f, 1.f});
    GameObject& other = UIScene::Place(GameObject::Create("Other", &scene.Root()), {0.f, 0.f}, {50.f, 70.f});
    GameObject& row = UIScene::Place(GameObject::Create("Row", &panel), {0.f, 0.f}, {-20.f, 40.f});
    row.GetComponent<RectTransform>()->SetAnchorMin(Vector2{0.f, 0.f});
    row.GetComponent<RectTransform>()->SetAnchorMax(Vector2{1.f, 0.5f});
    GameObject& cell = UIScene::Place(GameObject::Create("Cell", &row), {0.f, 0.f}, {10.f, 10.f});
    auto& rect = *cell.GetComponent<RectTransform>();

    const Rect before = rect.ParentRect();
    edit.change(scene, panel, row, other);
    const Rect kept = rect.ParentRect();
    // The answer of a fresh object in the same place is worked out from scratch.
    GameObject& fresh = UIScene::Place(GameObject::Create("Fresh", cell.Parent()), {0.f, 0.f}, {10.f, 10.f});
    const Rect worked = fresh.GetComponent<RectTransform>()->ParentRect();
    // Guards the test itself: if an edit altered nothing, a stale answer would pass the comparison
    // below.
    EXPECT_NE(kept, before);
    EXPECT_EQ(kept, worked);
  }
}

// The label has no children when it is resized, so no parent rectangle comes from it yet and the
// icon's answer must stay as it was. The glyph added afterwards must still see the width of 300
// and not the 10 the label started with.
TEST(RectTransform, ALeafThatChangesSizeLeavesItsSiblingsKeptAnswersRight) {
  UIScene scene;
  GameObject& panel = UIScene::Place(GameObject::Create("Panel", &scene.Root()), {0.f, 0.f}, {400.f, 200.f});
  GameObject& label = UIScene::Place(GameObject::Create("Label", &panel), {0.f, 0.f}, {10.f, 10.f});
  GameObject& icon = UIScene::Place(GameObject::Create("Icon", &panel), {0.f, 0.f}, {10.f, 10.f});
  const Rect before = icon.GetComponent<RectTransform>()->ParentRect();
  label.GetComponent<RectTransform>()->SetSizeDelta(Vector2{300.f, 30.f});
  EXPECT_EQ(icon.GetComponent<RectTransform>()->ParentRect(), before);
  // The label grows a child: the child's parent rectangle is the label's new one.
  GameObject& glyph = UIScene::Place(GameObject::Create("Glyph", &label), {0.f, 0.f}, {1.f, 1.f});
  EXPECT_EQ(glyph.GetComponent<RectTransform>()->ParentRect().width, 300.f);
}

}  // namespace
}  // namespace Engine
