/*
 * Checks which graphics lie under a point and in what order they are reported. HitsAt turns a
 * canvas point into a screen point, asks the current InputModule for the hits and returns the
 * names of their objects, topmost first. Points are measured from the centre of the canvas, so a
 * 400 wide image at the origin reaches from -200 to 200. No frame is run, so a change to the tree
 * must show in the very next raycast.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InputModule.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UITestScene.h"

namespace Engine {
namespace {

using Testing::UIScene;

std::vector<std::string> HitsAt(Vector2 canvasPoint) {
  std::vector<RaycastResult> results;
  InputModule::Current().RaycastAll(UIScene::Screen(canvasPoint), results);
  std::vector<std::string> names;
  for (const auto& r : results) names.push_back(r.Object()->Name());
  return names;
}

using Names = std::vector<std::string>;

// Front covers x from 0 to 100 and Child from -50 to 50, so x = 40 lies in both and in Back. A
// child is listed before its parent.
TEST(GraphicRaycaster, ListsHitsTopMostFirstInSiblingAndHierarchyOrder) {
  UIScene scene;
  Image& back = UIScene::AddImage("Back", scene.Root(), {0, 0}, {400, 400});
  UIScene::AddImage("Child", back.GetGameObject(), {0, 0}, {100, 100});
  UIScene::AddImage("Front", scene.Root(), {50, 0}, {100, 100});
  EXPECT_EQ(HitsAt({40, 0}), (Names{"Front", "Child", "Back"}));
  EXPECT_EQ(HitsAt({150, 150}), (Names{"Back"}));
  EXPECT_EQ(HitsAt({300, 0}), Names{});

  // Moving Back to the end of the siblings brings it and its child above Front.
  back.GetGameObject().SetAsLastSibling();
  EXPECT_EQ(HitsAt({40, 0}), (Names{"Child", "Back", "Front"}));
}

// The setup is a plain function pointer, so its lambdas can't capture anything. The name becomes
// part of the test's name and must be unique, without spaces or punctuation.
struct BlockCase {
  const char* name;
  void (*setup)(GameObject& cover);
  Names expected;
};

class Blocking : public ::testing::TestWithParam<BlockCase> {};

TEST_P(Blocking, CoverOverBaseHidesOrPassesTheHit) {
  UIScene scene;
  UIScene::AddImage("Base", scene.Root(), {0, 0}, {300, 300});
  // The panel has no graphic and so is never hit itself. It gives a setup a parent to change
  // without touching Base, which lies outside it.
  GameObject& panel = UIScene::Place(GameObject::Create("Panel", &scene.Root()), {0, 0}, {300, 300});
  Image& cover = UIScene::AddImage("Cover", panel, {0, 0}, {200, 200});
  GetParam().setup(cover.GetGameObject());
  EXPECT_EQ(HitsAt({0, 0}), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Blocking,
    ::testing::Values(
        BlockCase{"Plain", [](GameObject&) {}, {"Cover", "Base"}},
        BlockCase{"TransparentStillBlocks", [](GameObject& c) { c.GetComponent<Image>()->color.a = 0.f; }, {"Cover", "Base"}},
        BlockCase{"NoRaycastTarget", [](GameObject& c) { c.GetComponent<Image>()->SetRaycastTarget(false); }, {"Base"}},
        BlockCase{"GroupNotBlocking",
                  [](GameObject& c) { c.Parent()->AddComponent<CanvasGroup>().SetBlocksRaycasts(false); }, {"Base"}},
        BlockCase{"ChildGroupIgnoresParent",
                  [](GameObject& c) {
                    c.Parent()->AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
                    // The cover's own group cuts it off from the panel's, so it is hit again.
                    c.AddComponent<CanvasGroup>().SetIgnoreParentGroups(true);
                  },
                  {"Cover", "Base"}},
        BlockCase{"InactiveParent", [](GameObject& c) { c.Parent()->SetActive(false); }, {"Base"}},
        BlockCase{"DisabledGraphic", [](GameObject& c) { c.GetComponent<Image>()->SetEnabled(false); }, {"Base"}},
        BlockCase{"OutsideMask",
                  [](GameObject& c) {
                    // The mask is a small corner of the panel, so the centre of the cover is clipped.
                    GameObject& mask = UIScene::Place(GameObject::Create("Mask", c.Parent()), {100, 100}, {50, 50});
                    // The mask reaches from 75 to 125 on both axes, which leaves the tested point
                    // (0, 0) outside.
                    mask.AddComponent<RectMask>();
                    c.SetParent(&mask, true);
                  },
                  {"Base"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GraphicRaycaster, HigherSortOrderAndDeeperCameraWinAcrossCanvases) {
  UIScene scene;
  Canvas& upper = scene.AddCanvas("Upper", scene.camera, 5);
  UIScene::AddImage("Low", scene.Root(), {0, 0}, {100, 100});
  UIScene::AddImage("High", upper.GetGameObject(), {0, 0}, {100, 100});
  EXPECT_EQ(HitsAt({0, 0}), (Names{"High", "Low"}));

  // A canvas of a deeper camera lies above whatever the sort orders say.
  Camera& front = GameObject::Create("FrontCamera").AddComponent<Camera>();
  front.depth = 10.f;
  // Low's canvas moves to the front camera while High keeps its sort order of 5, so depth has to
  // be compared before sort order.
  scene.canvas->worldCamera = &front;
  EXPECT_EQ(HitsAt({0, 0}), (Names{"Low", "High"}));

  // An overlay canvas lies above camera canvases; one without a raycaster takes no hits.
  Canvas& overlay = scene.AddCanvas("Overlay", nullptr, -100);
  // The sort order of -100 shows that the render mode outranks it.
  overlay.renderMode = CanvasRenderMode::ScreenSpaceOverlay;
  UIScene::AddImage("Top", overlay.GetGameObject(), {0, 0}, {100, 100});
  EXPECT_EQ(HitsAt({0, 0}), (Names{"Top", "Low", "High"}));
  overlay.GetGameObject().GetComponent<GraphicRaycaster>()->SetEnabled(false);
  EXPECT_EQ(HitsAt({0, 0}), (Names{"Low", "High"}));
}

TEST(GraphicRaycaster, FollowsRotationAndScale) {
  UIScene scene;
  Image& bar = UIScene::AddImage("Bar", scene.Root(), {0, 0}, {400, 20});
  // Turned upright, the bar reaches 200 up and down but only 10 to each side.
  bar.GetGameObject().SetLocalRotation(90.f);
  EXPECT_EQ(HitsAt({0, 150}), (Names{"Bar"}));
  EXPECT_EQ(HitsAt({150, 0}), Names{});
  // The scale applies to the bar's own x axis, which now points vertically, so its reach drops to
  // 100: 150 misses and 90 hits.
  bar.GetGameObject().SetLocalScale(Vector3{0.5f, 1.f, 1.f});
  EXPECT_EQ(HitsAt({0, 150}), Names{});
  EXPECT_EQ(HitsAt({0, 90}), (Names{"Bar"}));
}

}  // namespace
}  // namespace Engine
