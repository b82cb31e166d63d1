// The helpers over the UI layer: raycasts at the pointer, screen and world points, the
// two-signal pointer reader, anchored-position setters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/pool/ListPool.h"
#include "framework/util/CommonTools.h"
#include "framework/util/PhoneTouch.h"
#include "framework/util/TransformExtension.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIScreen.h"

namespace {

using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;
using Qorvin::CommonTools;

// One camera canvas on a 1080 x 1920 screen: canvas units are screen pixels, origin at the
// centre, y up; screen points have the origin top left, y down.
class UiHelpersTest : public testing::Test {
 protected:
  // The world member is built before this body runs, so the objects created here already have a
  // world.
  UiHelpersTest() {
    Engine::UIScreen::SetSize({1080.f, 1920.f});
    camera = &GameObject::Create("UICamera").AddComponent<Engine::Camera>();
    GameObject& root = GameObject::Create("Canvas");
    auto& canvas = root.AddComponent<Engine::Canvas>();
    canvas.worldCamera = camera;
    raycaster = &root.AddComponent<Engine::GraphicRaycaster>();
    events = &root.AddComponent<Engine::EventSystem>();
    // Back spans -200 to 200 on both axes, Front 0 to 100 in x and -50 to 50 in y, so a point in
    // Front hits both.
    AddImage("Back", root, {0, 0}, {400, 400});
    AddImage("Front", root, {50, 0}, {100, 100});
  }

  static void AddImage(const std::string& name, GameObject& parent, Vector2 center, Vector2 size) {
    GameObject& object = GameObject::Create(name, &parent);
    auto& rect = object.AddComponent<Engine::RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(center);
    object.AddComponent<Engine::Image>();
  }

  // Converts to top-left, y-down screen points: {60, 0} becomes (600, 960) and {400, 400} becomes
  // (940, 560). The frame lets the world step with the new position before the caller checks
  // anything.
  void PointerTo(Vector2 canvasPoint) {
    Engine::PointerInput::Current().MoveTo(540.f + canvasPoint.x, 960.f - canvasPoint.y);
    world.RunFrame(1.f / 60.f);
  }

  Engine::World world;
  Engine::Camera* camera = nullptr;
  Engine::GraphicRaycaster* raycaster = nullptr;
  Engine::EventSystem* events = nullptr;
};

std::vector<std::string> Names(const std::vector<Engine::RaycastResult>& results) {
  std::vector<std::string> names;
  for (const auto& r : results) names.push_back(r.Object()->Name());
  return names;
}

TEST_F(UiHelpersTest, GuiRaycastListsWhatIsUnderThePointerAfterEmptyingTheList) {
  // Starts with three stale entries: a helper that appended would end with five, and the exact
  // comparison below would fail.
  std::vector<Engine::RaycastResult> results(3);
  PointerTo({60, 0});
  EXPECT_TRUE(CommonTools::GuiRaycastObjects(*events, *raycaster, results));
  EXPECT_EQ(Names(results), (std::vector<std::string>{"Front", "Back"}));
  EXPECT_TRUE(CommonTools::CheckGuiRaycastObjects(*events, *raycaster));

  // On the screen but beyond Back's edge at 200, so nothing is hit and the two earlier results
  // must still be cleared.
  PointerTo({400, 400});
  EXPECT_FALSE(CommonTools::GuiRaycastObjects(*events, *raycaster, results));
  EXPECT_TRUE(results.empty());
  // Taken after one CheckGuiRaycastObjects call has already run, so a list first made by that call
  // does not upset the before and after comparison.
  const std::size_t pooled = Qorvin::ListPool<Engine::RaycastResult>::CachedCount();
  EXPECT_FALSE(CommonTools::CheckGuiRaycastObjects(*events, *raycaster));
  EXPECT_EQ(Qorvin::ListPool<Engine::RaycastResult>::CachedCount(), pooled)
      << "the borrowed list goes back to the pool";
}

TEST_F(UiHelpersTest, ScreenAndWorldPoints) {
  struct Case {
    Vector3 world;
    bool inside;
  };
  // The right and top edges are exclusive: 540 and 960 are exactly half the screen and count as
  // outside, while 539 and -959 lie one unit within the right and bottom edges.
  for (const Case& c : {Case{{0, 0, 0}, true}, Case{{539, -959, 5}, true}, Case{{540, 0, 0}, false},
                        Case{{0, 960, 0}, false}, Case{{-600, 0, 0}, false}}) {
    EXPECT_EQ(CommonTools::IsInScreen(*camera, c.world), c.inside) << c.world.x << "," << c.world.y;
  }
  GameObject& target = GameObject::Create("Target");
  target.SetWorldPosition({100, 50, 3});
  // The screen's centre maps to world x and y of 0; the depth of 3 is taken from the target.
  const Vector3 under = CommonTools::ScreenToWorldPos(target, {540, 960}, *camera);
  EXPECT_FLOAT_EQ(under.x, 0);
  EXPECT_FLOAT_EQ(under.y, 0);
  EXPECT_FLOAT_EQ(under.z, 3);
  // The offset is added to the target's own position: 100 + 10 and 50 - 10. This also shows that
  // ScreenToWorldPos left the target where it was, or x would be 10.
  const Vector3 followed = CommonTools::FollowMouseOnXyMovement(target, {10, 10}, *camera);
  EXPECT_FLOAT_EQ(followed.x, 110);
  EXPECT_FLOAT_EQ(followed.y, 40) << "screen y grows downwards";
  EXPECT_FLOAT_EQ(followed.z, 3);
}

TEST_F(UiHelpersTest, PhoneTouchReportsDownThenMovementThenStillness) {
  auto& touch = GameObject::Create("Touch").AddComponent<Qorvin::PhoneTouch>();
  std::vector<Vector2> downs;
  std::vector<Vector2> moves;
  auto downConnection = touch.onPhoneDown.Connect([&](Vector2 p) { downs.push_back(p); });
  auto moveConnection = touch.onPhoneMove.Connect([&](Vector2 m) { moves.push_back(m); });
  auto& pointer = Engine::PointerInput::Current();
  // One reading: the world steps first, then PhoneUpdate is called by hand.
  const auto frame = [&] {
    world.RunFrame(1.f / 60.f);
    touch.PhoneUpdate();
  };
  frame();
  pointer.PressAt(100, 200);
  frame();
  pointer.MoveTo(110, 190);
  frame();
  frame();
  pointer.ReleaseAt(120, 180);
  frame();
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0], (Vector2{100, 200}));
  // One entry for each of the four frames from the press on. The move gives 110 - 100 and 190 -
  // 200; the release gives zero although it happens 10 pixels further along each axis.
  EXPECT_EQ(moves, (std::vector<Vector2>{{0, 0}, {10, -10}, {0, 0}, {0, 0}}))
      << "nothing before the press, the movement while held, zero while still and on release";
}

TEST_F(UiHelpersTest, AnchoredPositionSettersKeepTheOtherAxis) {
  GameObject& object = GameObject::Create("Rect", GameObject::Find("Canvas"));
  auto& rect = object.AddComponent<Engine::RectTransform>();
  // Both axes start non-zero, so a setter that cleared the other one would be caught.
  rect.SetAnchoredPosition({5, 6});
  Qorvin::TransformExtension::SetLocalAnchorPosX(rect, 50);
  EXPECT_EQ(rect.AnchoredPosition(), (Vector2{50, 6}));
  Qorvin::TransformExtension::SetLocalAnchorPosY(rect, -60);
  EXPECT_EQ(rect.AnchoredPosition(), (Vector2{50, -60}));
}

}  // namespace
