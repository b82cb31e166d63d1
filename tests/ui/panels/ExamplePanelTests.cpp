/*
 * Drives the example panel through its static entries, moves simulated time forward and reads the
 * scene objects back. The fixture places the templated panel under the panel root, and the tests
 * then check its bindings, its animation or its closing. Hide callbacks are attached after a show,
 * because a show clears those set earlier. Time moves only through Frame and Run, so a check right
 * after a show sees the animation's first state.
 */
#include <gtest/gtest.h>

#include <any>

#include "platform/ui/Image.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/ui/panels/PanelTestScene.h"
#include "tests/ui/panels/ExampleNoticePanel.h"

namespace PanelTests {
namespace {

using Engine::GameObject;

class PanelsExampleTest : public PanelScene {
 protected:
  void SetUp() override { LoadPanels(R"({"template": "UI/ExampleNoticePanel"})"); }
  // Also used while the panel is inactive, so the lookup starts at the Panels root and has to
  // reach inactive children.
  GameObject& Root() { return *GameObject::Find("Panels")->FindChild("ExampleNoticePanel"); }
  float BlackAlpha() { return Root().FindChild("Black")->GetComponent<Engine::Image>()->color.a; }
  float BackScale() { return Root().FindChild("Back")->LocalScale().x; }
  // Runs a frame after the press and another after the release, so the two states arrive in
  // separate frames.
  void Tap(float x, float y) {
    Engine::PointerInput::Current().PressAt(x, y);
    Frame();
    Engine::PointerInput::Current().ReleaseAt(x, y);
    Frame();
  }
};

TEST_F(PanelsExampleTest, StartsHiddenAndBindsItsButtonAtTheFirstShow) {
  auto& panel = ExampleNoticePanel::Panel();
  EXPECT_FALSE(panel.isShowIng);
  EXPECT_TRUE(panel.OkBtnBtn.IsNull()) << "not created before its object is first active";

  ExampleNoticePanel::ShowPanel();
  EXPECT_TRUE(panel.isShowIng);
  ASSERT_NE(panel.OkBtnBtn.Get(), nullptr);
  EXPECT_EQ(&panel.OkBtnBtn->GetGameObject(), Root().FindChild("Back/OkBtn"));
  EXPECT_EQ(panel.OkBtnImg(), Root().FindChild("Back/OkBtn")->GetComponent<Engine::Image>());
  EXPECT_EQ(panel.OkTextText()->GetText(), "OK");
  EXPECT_EQ(panel.TitleText()->GetText(), "Example notice");
  EXPECT_NE(panel.DesText(), nullptr);
  EXPECT_EQ(panel.BlackImg(), Root().FindChild("Black")->GetComponent<Engine::Image>());
  EXPECT_EQ(panel.BackImg(), Root().FindChild("Back")->GetComponent<Engine::Image>());
  EXPECT_EQ(panel.panelRect.Get(), Root().GetComponent<Engine::RectTransform>());
}

TEST_F(PanelsExampleTest, LazyMembersAreLookedUpAgainOnceWhatTheyFoundIsGone) {
  auto& panel = ExampleNoticePanel::ShowPanel();
  Engine::Text* title = panel.TitleText();
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(panel.TitleText(), title);
  // DestroyImmediate does not wait for a frame, so the very next getter call has to notice that
  // what it found before is gone.
  GameObject::DestroyImmediate(title->GetGameObject().Self());
  EXPECT_EQ(panel.TitleText(), nullptr) << "nothing at the path any more";
  // The same name under the same parent restores the path. The getter must find the new component
  // and not remember the miss.
  GameObject& fresh = GameObject::Create("Title", Root().FindChild("Back"));
  Engine::Text& replacement = fresh.AddComponent<Engine::Text>();
  EXPECT_EQ(panel.TitleText(), &replacement);
}

TEST_F(PanelsExampleTest, OpensWithAFadeAndAScaleAndClosesWhenTheBoxHasShrunk) {
  ExampleNoticePanel::ShowPanel();
  EXPECT_FLOAT_EQ(BlackAlpha(), 0.f);
  EXPECT_FLOAT_EQ(BackScale(), 0.f);
  // Nine frames of 1/60 s. The bounds are loose: they prove movement without fixing the easing
  // curve.
  Run(0.15f);
  EXPECT_GT(BlackAlpha(), 0.2f);
  EXPECT_LT(BlackAlpha(), 0.75f);
  EXPECT_GT(BackScale(), 0.2f);
  Run(0.35f);
  EXPECT_FLOAT_EQ(BlackAlpha(), 0.8f);
  EXPECT_FLOAT_EQ(BackScale(), 1.f);

  std::vector<std::any> hideArgs;
  ExampleNoticePanel::Panel().OnPanelHide([&hideArgs](const std::any& arg) { hideArgs.push_back(arg); });
  // Wrapped in std::string because the any_cast below needs the exact stored type.
  ExampleNoticePanel::HidePanel(std::string("later"));
  EXPECT_FALSE(ExampleNoticePanel::Panel().isShowIng);
  // isShowIng drops at once, but the object and the callback wait for the animation: still open at
  // 0.2 s, finished by 0.45 s.
  Run(0.2f);
  EXPECT_TRUE(Root().ActiveSelf()) << "still closing";
  EXPECT_TRUE(hideArgs.empty());
  EXPECT_LT(BlackAlpha(), 0.8f);
  Run(0.25f);
  EXPECT_FALSE(Root().ActiveSelf());
  ASSERT_EQ(hideArgs.size(), 1u);
  EXPECT_EQ(std::any_cast<std::string>(hideArgs[0]), "later");
  EXPECT_FLOAT_EQ(BackScale(), 0.f);
}

TEST_F(PanelsExampleTest, ShowingDuringTheCloseCancelsIt) {
  ExampleNoticePanel::ShowPanel();
  Run(0.5f);
  int hides = 0;
  ExampleNoticePanel::Panel().OnPanelHide([&hides](const std::any&) { ++hides; });
  ExampleNoticePanel::HidePanel();
  Run(0.2f);
  ExampleNoticePanel::ShowPanel();
  // Longer than a whole close takes, so a close still pending would have hidden the panel and
  // counted by now.
  Run(0.6f);
  EXPECT_TRUE(Root().ActiveSelf());
  EXPECT_FLOAT_EQ(BackScale(), 1.f);
  EXPECT_EQ(hides, 0);
}

TEST_F(PanelsExampleTest, OkButtonHidesThePanelThroughARealTap) {
  ExampleNoticePanel::ShowPanel();
  Run(0.5f);
  bool hidden = false;
  ExampleNoticePanel::Panel().OnPanelHide([&hidden](const std::any&) { hidden = true; });
  const Engine::Vector2 ok = Root().FindChild("Back/OkBtn")->GetComponent<Engine::RectTransform>()->ScreenCenter();
  Tap(ok.x, ok.y + 200.f);  // on the box, off the button
  // Leaves a mistaken close enough time to finish, so the check below would expose it.
  Run(0.5f);
  EXPECT_TRUE(Root().ActiveSelf());
  Tap(ok.x, ok.y);
  EXPECT_FALSE(ExampleNoticePanel::Panel().isShowIng);
  Run(0.5f);
  EXPECT_FALSE(Root().ActiveSelf());
  EXPECT_TRUE(hidden);
}

}  // namespace
}  // namespace PanelTests
