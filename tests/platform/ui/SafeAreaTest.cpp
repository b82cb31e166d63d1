/*
 * Checks that a form stretched over the canvas gives up space to the top and bottom screen insets
 * and gets it back. The insets are static state set through SafeArea::SetInsets, and the layout
 * tests run a frame after setting them before they read the form's corners. Each test builds its
 * form in a fresh UIScene, whose 1080 x 1920 canvas puts the uncovered edges at -960 and 960.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "tests/platform/ui/UITestScene.h"

namespace Engine {
namespace {

using Testing::UIScene;

// A form stretched over the canvas with a button bar anchored to its bottom edge.
struct InsetForm {
  // With stretched anchors and a zero size delta the form fills its parent whatever the pivot, so
  // the same edges are expected for each pivot.
  explicit InsetForm(UIScene& scene, Vector2 pivot = {0.5f, 0.5f}) {
    GameObject& form = GameObject::Create("Form", &scene.Root());
    root = &form.AddComponent<RectTransform>();
    root->SetAnchorMin({0.f, 0.f});
    root->SetAnchorMax({1.f, 1.f});
    root->SetPivot(pivot);
    root->SetSizeDelta({0.f, 0.f});
    inset = &form.AddComponent<SafeAreaInset>();
    GameObject& bar = GameObject::Create("Bar", &form);
    this->bar = &bar.AddComponent<RectTransform>();
    this->bar->SetAnchorMin({0.5f, 0.f});
    this->bar->SetAnchorMax({0.5f, 0.f});
    this->bar->SetPivot({0.5f, 0.f});
    this->bar->SetSizeDelta({1080.f, 300.f});
  }
  // Bottom and top edges of the form and the bar's bottom, in canvas units from the centre.
  float FormBottom() const { return root->GetWorldCorners()[0].y; }
  float FormTop() const { return root->GetWorldCorners()[1].y; }
  float BarBottom() const { return bar->GetWorldCorners()[0].y; }

  RectTransform* root = nullptr;
  RectTransform* bar = nullptr;
  SafeAreaInset* inset = nullptr;
};

class SafeAreaPivots : public ::testing::TestWithParam<Vector2> {};

TEST_P(SafeAreaPivots, TheFormShrinksByEachChangeOfTheInsetsAndGetsItsSpaceBack) {
  UIScene scene;
  InsetForm form(scene, GetParam());
  scene.Frame();
  EXPECT_NEAR(form.FormBottom(), -960.f, 1e-3f);
  EXPECT_NEAR(form.BarBottom(), -960.f, 1e-3f);

  SafeArea::SetInsets({0.f, 160.f});
  scene.Frame();
  EXPECT_NEAR(form.FormBottom(), -800.f, 1e-3f);
  EXPECT_NEAR(form.FormTop(), 960.f, 1e-3f);
  EXPECT_NEAR(form.BarBottom(), -800.f, 1e-3f) << "bottom-anchored content rises above the banner";

  // Both sides change at once: the bottom gives back its 160 and the top edge drops by 100, from
  // 960 to 860.
  SafeArea::SetInsets({100.f, 0.f});
  scene.Frame();
  EXPECT_NEAR(form.FormBottom(), -960.f, 1e-3f);
  EXPECT_NEAR(form.FormTop(), 860.f, 1e-3f);

  form.inset->SetEnabled(false);
  // No frame runs before this check, so disabling has to show at once.
  EXPECT_NEAR(form.FormTop(), 960.f, 1e-3f) << "disabled: the whole screen again";
  form.inset->SetEnabled(true);
  scene.Frame();
  EXPECT_NEAR(form.FormTop(), 860.f, 1e-3f);

  SafeArea::SetInsets({});
  scene.Frame();
  EXPECT_NEAR(form.FormBottom(), -960.f, 1e-3f);
  EXPECT_NEAR(form.FormTop(), 960.f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Pivots, SafeAreaPivots,
                         ::testing::Values(Vector2{0.5f, 0.5f}, Vector2{0.f, 0.f}, Vector2{1.f, 1.f}));

TEST(SafeArea, MovesOnlyByTheChangeSoOtherLayoutStays) {
  UIScene scene;
  InsetForm form(scene);
  SafeArea::SetInsets({0.f, 160.f});
  scene.Frame();
  form.root->SetAnchoredPositionY(form.root->AnchoredPosition().y + 50.f);  // a slide-in, say
  scene.Frame();
  // -960 + 160 + 50 = -750. Clearing the insets takes back only the 160, so the slide of 50 stays
  // and the edge ends at -910.
  EXPECT_NEAR(form.FormBottom(), -750.f, 1e-3f);
  SafeArea::SetInsets({});
  scene.Frame();
  EXPECT_NEAR(form.FormBottom(), -910.f, 1e-3f);
}

TEST(SafeArea, InsetsThatMakeNoSenseCountAsNone) {
  UIScene scene;
  SafeArea::SetInsets({-20.f, std::numeric_limits<float>::quiet_NaN()});
  EXPECT_EQ(SafeArea::Insets(), ScreenInsets{});
  // Each side is judged alone: the top's 5 stays while the infinite bottom becomes 0.
  SafeArea::SetInsets({5.f, std::numeric_limits<float>::infinity()});
  EXPECT_EQ(SafeArea::Insets(), (ScreenInsets{5.f, 0.f}));
}

}  // namespace
}  // namespace Engine
