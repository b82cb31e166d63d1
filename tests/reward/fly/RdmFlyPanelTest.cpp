// The flyer: its path from the template, the 11 s flight, the tap that opens the cards.
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "tests/reward/fly/FlyScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace FlyTests {
namespace {

using Engine::GameObject;
using Engine::Vector3;

using RdmFlyPanelTest = FlyScene;

TEST_F(RdmFlyPanelTest, FliesThroughThePathsPointsEvenlyIn11sThenLeaves) {
  Flyer().Show({});
  RdmFlyPanel& flyer = Flyer();
  GameObject& item = flyer.FlyItemBtn->GetGameObject();
  // The points of the template, in child order, in canvas units.
  const GameObject& path = flyer.FlyPathRect()->GetGameObject();
  // The path is the children's points alone, with no start or end point added.
  ASSERT_EQ(flyer.FlyPath().size(), path.ChildCount());
  ASSERT_GE(flyer.FlyPath().size(), 4u);
  for (std::size_t i = 0; i < path.ChildCount(); ++i) {
    const Engine::Vector2 anchored = path.GetChild(i)->GetComponent<Engine::RectTransform>()->AnchoredPosition();
    EXPECT_NEAR(flyer.FlyPath()[i].x, anchored.x, 0.5f) << i;
    EXPECT_NEAR(flyer.FlyPath()[i].y, anchored.y, 0.5f) << i;
  }
  EXPECT_TRUE(flyer.FlyItemBtn->IsInteractable());
  EXPECT_FLOAT_EQ(item.LocalScale().x, 0.f);
  // Frame by frame along the flight (in the path's space): near every point in order, steps of
  // even length.
  const auto where = [&] { return path.InverseTransformPoint(item.WorldPosition()); };
  std::vector<Vector3> trail;
  // 657 frames are 10.95 s, which stops 3 frames short of the end while the item is still flying.
  for (int frame = 0; frame < 60 * 11 - 3; ++frame) {
    trail.push_back(where());
    RunFrames(1, 1.f / 60.f);
    if (frame == 12) {
      EXPECT_GT(item.LocalScale().x, 0.3f) << "pops in";
    }
  }
  EXPECT_FLOAT_EQ(item.LocalScale().x, 1.f);
  // The search for a point starts where the previous point was found, so passing the points in
  // another order fails.
  std::size_t from = 0;
  // The last point is left out because the trail ends before it; it is checked after the last 3
  // frames.
  for (std::size_t p = 0; p + 1 < flyer.FlyPath().size(); ++p) {
    const Vector3& point = flyer.FlyPath()[p];
    std::size_t nearest = from;
    for (std::size_t i = from; i < trail.size(); ++i) {
      if (Vector3::Distance(trail[i], point) < Vector3::Distance(trail[nearest], point)) nearest = i;
    }
    EXPECT_LT(Vector3::Distance(trail[nearest], point), 6.f) << point.x << ", " << point.y;
    from = nearest;
  }
  float shortest = 1e9f, longest = 0.f;
  // The steps are straight lines between frames, a little shorter than the curve in its bends,
  // hence a ratio and not equality. An eased flight would have far shorter steps at its ends.
  for (std::size_t i = 1; i < trail.size(); ++i) {
    const float step = Vector3::Distance(trail[i - 1], trail[i]);
    shortest = std::min(shortest, step);
    longest = std::max(longest, step);
  }
  EXPECT_LT(longest / shortest, 1.35f) << "linear: an even speed along the curve";
  EXPECT_TRUE(flyer.IsFlying());
  // 3 more frames make 660, the full 11 s.
  Run(0.05f);
  EXPECT_LT(Vector3::Distance(where(), flyer.FlyPath().back()), 1.f) << "the path took 11 s";
  EXPECT_FALSE(flyer.IsFlying()) << "at the end it leaves";
  EXPECT_FALSE(flyer.FlyItemBtn->IsInteractable());
  EXPECT_TRUE(flyer.isShowIng) << "shrinking away";
  // Leaving has its own short animation; only after it are isShowIng and the object switched off.
  Run(0.35f);
  EXPECT_FALSE(flyer.isShowIng);
  EXPECT_FALSE(flyer.GetGameObject().ActiveSelf());
  EXPECT_FLOAT_EQ(item.LocalScale().x, 0.f);
  EXPECT_FALSE(Cards().isShowIng) << "only a tap opens the cards";
}

TEST_F(RdmFlyPanelTest, ATapOpensTheCardsOnceAndSendsTheItemAway) {
  AnswerDefinitions({{CurrencyName::USD, 1.f}, {CurrencyName::USD, 0.5f}, {CurrencyName::Amazon, 0.8f},
                     {CurrencyName::Amazon, 0.02f}});
  Flyer().Show({});
  Run(3.f);
  GameObject& item = Flyer().FlyItemBtn->GetGameObject();
  const Vector3 tapped = item.WorldPosition();  // the screen is the reference size: units
  Tap(item);
  EXPECT_TRUE(Cards().isShowIng);
  EXPECT_EQ(decisions->asked, 4) << "one answer per card";
  EXPECT_FALSE(Flyer().IsFlying());
  EXPECT_FALSE(Flyer().FlyItemBtn->IsInteractable());
  // Called directly, the handler is reached although the button is no longer interactable, so it
  // has to refuse by itself.
  Flyer().OnFlyItemBtnClick();
  EXPECT_EQ(decisions->asked, 4) << "a second tap opens nothing more";
  // The position was read before the tap, so the tolerance leaves room for a little movement until
  // the press arrives.
  EXPECT_LT(Vector3::Distance(item.WorldPosition(), tapped), 20.f) << "it stops where it was tapped";
  Run(0.35f);
  EXPECT_FALSE(Flyer().isShowIng);
  EXPECT_TRUE(Cards().isShowIng);
}

// Shown again while on its way (the next 30 s came), it starts over from the first point.
TEST_F(RdmFlyPanelTest, ShownAgainItStartsOverFromTheFirstPoint) {
  Flyer().Show({});
  // Leaves half a second of the first flight, so its end falls inside the 1 s run below.
  Run(10.5f);
  Flyer().Show({});
  GameObject& item = Flyer().FlyItemBtn->GetGameObject();
  const GameObject& path = Flyer().FlyPathRect()->GetGameObject();
  EXPECT_LT(Vector3::Distance(path.InverseTransformPoint(item.WorldPosition()), Flyer().FlyPath().front()), 0.5f);
  // 11.5 s have now passed since the first Show, beyond that flight's 11 s, but only 1 s of the
  // second flight.
  Run(1.f);
  EXPECT_TRUE(Flyer().IsFlying()) << "the earlier flight's end does not send it away";
  EXPECT_FLOAT_EQ(item.LocalScale().x, 1.f);
}

}  // namespace
}  // namespace FlyTests
