#include <gtest/gtest.h>

#include <any>

#include "platform/ui/Image.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/ui/panels/PanelTestScene.h"
#include "ui/panels/examples/RedeemCashNotEnoughPanel.h"

namespace PanelTests {
namespace {

using Engine::GameObject;

class PanelsExampleTest : public PanelScene {
 protected:
  void SetUp() override { LoadPanels(R"({"template": "UI/RedeemCashNotEnoughPanel"})"); }
  GameObject& Root() { return *GameObject::Find("Panels")->FindChild("RedeemCashNotEnoughPanel"); }
  float BlackAlpha() { return Root().FindChild("Black")->GetComponent<Engine::Image>()->color.a; }
  float BackScale() { return Root().FindChild("Back")->LocalScale().x; }
  void Tap(float x, float y) {
    Engine::PointerInput::Current().PressAt(x, y);
    Frame();
    Engine::PointerInput::Current().ReleaseAt(x, y);
    Frame();
  }
};

TEST_F(PanelsExampleTest, StartsHiddenAndBindsItsButtonAtTheFirstShow) {
  auto& panel = RedeemCashNotEnoughPanel::Panel();
  EXPECT_FALSE(panel.isShowIng);
  EXPECT_TRUE(panel.OkBtnBtn.IsNull()) << "not created before its object is first active";

  RedeemCashNotEnoughPanel::ShowPanel();
  EXPECT_TRUE(panel.isShowIng);
  ASSERT_NE(panel.OkBtnBtn.Get(), nullptr);
  EXPECT_EQ(&panel.OkBtnBtn->GetGameObject(), Root().FindChild("Back/OkBtn"));
  EXPECT_EQ(panel.OkBtnImg(), Root().FindChild("Back/OkBtn")->GetComponent<Engine::Image>());
  EXPECT_EQ(panel.OkTextText()->text, "OK");
  EXPECT_EQ(panel.TitleText()->text, "Not enough cash");
  EXPECT_NE(panel.DesText(), nullptr);
  EXPECT_EQ(panel.BlackImg(), Root().FindChild("Black")->GetComponent<Engine::Image>());
  EXPECT_EQ(panel.BackImg(), Root().FindChild("Back")->GetComponent<Engine::Image>());
  EXPECT_EQ(panel.panelRect.Get(), Root().GetComponent<Engine::RectTransform>());
}

TEST_F(PanelsExampleTest, LazyMembersAreLookedUpAgainOnceWhatTheyFoundIsGone) {
  auto& panel = RedeemCashNotEnoughPanel::ShowPanel();
  Engine::Text* title = panel.TitleText();
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(panel.TitleText(), title);
  GameObject::DestroyImmediate(title->GetGameObject().Self());
  EXPECT_EQ(panel.TitleText(), nullptr) << "nothing at the path any more";
  GameObject& fresh = GameObject::Create("Title", Root().FindChild("Back"));
  Engine::Text& replacement = fresh.AddComponent<Engine::Text>();
  EXPECT_EQ(panel.TitleText(), &replacement);
}

TEST_F(PanelsExampleTest, OpensWithAFadeAndAScaleAndClosesWhenTheBoxHasShrunk) {
  RedeemCashNotEnoughPanel::ShowPanel();
  EXPECT_FLOAT_EQ(BlackAlpha(), 0.f);
  EXPECT_FLOAT_EQ(BackScale(), 0.f);
  Run(0.15f);
  EXPECT_GT(BlackAlpha(), 0.2f);
  EXPECT_LT(BlackAlpha(), 0.75f);
  EXPECT_GT(BackScale(), 0.2f);
  Run(0.35f);
  EXPECT_FLOAT_EQ(BlackAlpha(), 0.8f);
  EXPECT_FLOAT_EQ(BackScale(), 1.f);

  std::vector<std::any> hideArgs;
  RedeemCashNotEnoughPanel::Panel().OnPanelHide([&hideArgs](const std::any& arg) { hideArgs.push_back(arg); });
  RedeemCashNotEnoughPanel::HidePanel(std::string("later"));
  EXPECT_FALSE(RedeemCashNotEnoughPanel::Panel().isShowIng);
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
  RedeemCashNotEnoughPanel::ShowPanel();
  Run(0.5f);
  int hides = 0;
  RedeemCashNotEnoughPanel::Panel().OnPanelHide([&hides](const std::any&) { ++hides; });
  RedeemCashNotEnoughPanel::HidePanel();
  Run(0.2f);
  RedeemCashNotEnoughPanel::ShowPanel();
  Run(0.6f);
  EXPECT_TRUE(Root().ActiveSelf());
  EXPECT_FLOAT_EQ(BackScale(), 1.f);
  EXPECT_EQ(hides, 0);
}

TEST_F(PanelsExampleTest, OkButtonHidesThePanelThroughARealTap) {
  RedeemCashNotEnoughPanel::ShowPanel();
  Run(0.5f);
  bool hidden = false;
  RedeemCashNotEnoughPanel::Panel().OnPanelHide([&hidden](const std::any&) { hidden = true; });
  const Engine::Vector2 ok = Root().FindChild("Back/OkBtn")->GetComponent<Engine::RectTransform>()->ScreenCenter();
  Tap(ok.x, ok.y + 200.f);  // on the box, off the button
  Run(0.5f);
  EXPECT_TRUE(Root().ActiveSelf());
  Tap(ok.x, ok.y);
  EXPECT_FALSE(RedeemCashNotEnoughPanel::Panel().isShowIng);
  Run(0.5f);
  EXPECT_FALSE(Root().ActiveSelf());
  EXPECT_TRUE(hidden);
}

}  // namespace
}  // namespace PanelTests
