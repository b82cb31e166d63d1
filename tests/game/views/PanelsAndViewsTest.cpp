// The loading and waiting panels under a panel root, and the stack, band and background views.
#include <set>
#include <string>

#include "game/views/BgView.h"
#include "game/views/LoadingPanel.h"
#include "game/views/MoneyStringView.h"
#include "game/views/RealMoneyView.h"
#include "game/views/WaitingPanel.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tests/game/views/GameViewsScene.h"

namespace GameViewsTests {
namespace {

// The fixture keeps no pointers to what it instantiates. Tests reach the panels through the static
// LoadingPanel::Panel() and WaitingPanel::Panel(), so BuildPanelRoot has to run before either is
// used.
class PanelsTest : public GameViewsScene {
 protected:
  // The panel canvas of the game scene with both panels, as the scene places them.
  void BuildPanelRoot() {
    Engine::GameObject& canvas = Engine::GameObject::Create("PanelCanvas");
    canvas.AddComponent<Engine::RectTransform>();
    canvas.AddComponent<Engine::Canvas>();
    Engine::GameObject& root = Engine::GameObject::Create("PanelRoot", &canvas);
    root.AddComponent<Engine::RectTransform>();
    for (const char* name : {"UI/LoadingPanel", "UI/WaitingPanel"}) {
      auto panel = world.Assets()->LoadAs<Engine::TemplateAsset>(name);
      // A fatal assertion returns from this helper only, so a missing template ends the loop
      // before the manager is added.
      ASSERT_NE(panel, nullptr) << name;
      Engine::GameObject::Instantiate(*panel, &root);
    }
    // Added last, when both panels are already children of the root. BuildPanels in the shots
    // program keeps the same order.
    root.AddComponent<Nubo::UIManager>();
  }
  float Fill() { return LoadingPanel::Panel().ProgressFillImg()->fillAmount; }
};

TEST_F(PanelsTest, TheLoadingBarFillsInThreeSecondsAndThePanelHidesAfterFiveOnce) {
  int hides = 0;
  // Connected before the panel exists, so a hide raised while the panel is being built would be
  // counted too.
  Engine::Connection waiting = LoadingPanel::OnHideCall.Connect([&] { ++hides; });
  BuildPanelRoot();
  ASSERT_NO_FATAL_FAILURE();
  LoadingPanel& panel = LoadingPanel::Panel();
  // The panel shows itself: ShowPanel is not called, yet the bar stands at zero and the panel
  // counts as shown.
  EXPECT_TRUE(panel.isShowIng);
  EXPECT_EQ(Fill(), 0.f);

  // 1.5 s of the 3 s fill gives 1.5 / 3 = 0.5. The tolerance of 0.01 allows for 0.03 s of frame
  // rounding.
  Run(1.5);
  EXPECT_NEAR(Fill(), 0.5f, 0.01f);
  // At time scale zero, ten seconds of frames must move neither the bar nor the hide at 5 s, so
  // both have to count scaled time.
  Engine::Time::SetTimeScale(0.f);
  Run(10.0);
  EXPECT_NEAR(Fill(), 0.5f, 0.01f);
  EXPECT_TRUE(panel.GetGameObject().ActiveSelf());
  Engine::Time::SetTimeScale(1.f);
  // Scaled time is now 1.5 + 1.55 = 3.05 s, since the ten frozen seconds do not count.
  Run(1.55);
  EXPECT_EQ(Fill(), 1.f);  // full from 3 s on
  Run(1.9);  // 4.95 s
  EXPECT_TRUE(panel.GetGameObject().ActiveSelf());
  EXPECT_EQ(hides, 0);
  // This passes 5 s (4.95 + 0.1 = 5.05), so the hide must fall inside this short run.
  Run(0.1);
  EXPECT_FALSE(panel.GetGameObject().ActiveSelf());
  EXPECT_FALSE(panel.isShowIng);
  EXPECT_EQ(hides, 1);
  // Longer than a whole 5 s showing, so a timer that started over would raise a second hide here.
  Run(6.0);
  EXPECT_EQ(hides, 1);
}

TEST_F(PanelsTest, ASubscriberMayLeaveTheHideNotificationWhileItRuns) {
  int first = 0, second = 0;
  // Declared before it is assigned because the handler captures it by reference and needs the
  // handle that Connect returns only afterwards.
  Engine::Connection one;
  one = LoadingPanel::OnHideCall.Connect([&] {
    ++first;
    // Leaves the subscriber list while the signal is still going through it. The second handler
    // must still be reached in that same round.
    one.Disconnect();
  });
  Engine::Connection two = LoadingPanel::OnHideCall.Connect([&] { ++second; });
  BuildPanelRoot();
  ASSERT_NO_FATAL_FAILURE();
  // The panel hides by itself at 5 s, which brings both counters to 1.
  Run(5.1);
  LoadingPanel::ShowPanel();
  // The second hide notifies at once, with no frame run in between. Only the handler still
  // connected counts it, so the totals are 1 and 2.
  LoadingPanel::HidePanel();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
}

TEST_F(PanelsTest, TheWaitingWheelTurnsOnScaledTimeWhileShown) {
  BuildPanelRoot();
  ASSERT_NO_FATAL_FAILURE();
  WaitingPanel& panel = WaitingPanel::Panel();
  EXPECT_FALSE(panel.GetGameObject().ActiveSelf());
  WaitingPanel::ShowPanel();
  Engine::GameObject& wheel = panel.SpinImg()->GetGameObject();
  Run(1.0);
  // One second turns the wheel by -200 degrees. The angle is read back as it accumulates and is
  // not wrapped into 0 to 360.
  EXPECT_NEAR(wheel.LocalRotation(), -200.f, 1.f);
  Engine::Time::SetTimeScale(0.f);
  Run(1.0);
  EXPECT_NEAR(wheel.LocalRotation(), -200.f, 1.f);
  // Normal time is restored before hiding, so in the last second only the hidden state can be what
  // keeps the wheel still.
  Engine::Time::SetTimeScale(1.f);
  WaitingPanel::HidePanel();
  Run(1.0);
  EXPECT_NEAR(wheel.LocalRotation(), -200.f, 1.f);
}

class ViewsTest : public GameViewsScene {
 protected:
  // Builds the stack under a parent of its own because a stage change slides the parent, not the
  // stack. The view shares its object with the Image, and the number text on the child is wired by
  // hand.
  RealMoneyView& MakeStack() {
    Engine::GameObject& canvas = Engine::GameObject::Create("GameCanvas");
    canvas.AddComponent<Engine::RectTransform>();
    canvas.AddComponent<Engine::Canvas>();
    Engine::GameObject& parent = Engine::GameObject::Create("RealMoneyParent", &canvas);
    parent.AddComponent<Engine::RectTransform>();
    Engine::GameObject& stack = Engine::GameObject::Create("RealMoney", &parent);
    stack.AddComponent<Engine::RectTransform>();
    stack.AddComponent<Engine::Image>();
    Engine::GameObject& number = Engine::GameObject::Create("Num", &stack);
    number.AddComponent<Engine::RectTransform>();
    RealMoneyView& view = stack.AddComponent<RealMoneyView>();
    view.txtRealMoneyNum = &number.AddComponent<Engine::Text>();
    return view;
  }
  // A missing sprite reads as an empty name, so the comparison fails with a message and no null
  // pointer is followed.
  static std::string Shown(const Engine::Image& image) { return image.Sprite() != nullptr ? image.Sprite()->Name() : ""; }
};

TEST_F(ViewsTest, TheStackShowsTheStageSkinAndFallsBackToSkinOne) {
  RealMoneyView& stack = MakeStack();
  const Engine::Image& image = *stack.GetGameObject().GetComponent<Engine::Image>();
  // Indexes 1 and 7 have a skin of their own; 8, the first past them, and 12 must both show skin
  // 1.
  const std::pair<int, const char*> cases[] = {{1, "1"}, {7, "7"}, {8, "1"}, {12, "1"}};
  for (const auto& [index, skin] : cases) {
    stack.InitRealMoney(25, index);
    EXPECT_EQ(stack.strCurrSprite, skin) << index;
    EXPECT_EQ(Shown(image), skin) << index;
    EXPECT_EQ(stack.currSprite, image.Sprite());
  }
  EXPECT_EQ(stack.txtRealMoneyNum->GetText(), "25");
}

TEST_F(ViewsTest, ASpecialSkinOutlivesAStageChangeUntilItIsReset) {
  RealMoneyView& stack = MakeStack();
  stack.InitRealMoney(1, 2);
  // The fixed seed makes the draws repeat from run to run. Forty draws collected in a set must
  // give exactly the three special names.
  Engine::Random::Seed(7);
  std::set<std::string> specials;
  for (int i = 0; i < 40; ++i) {
    stack.SetRealMoneyTexOnClickX10();
    specials.insert(stack.strCurrSprite);
  }
  EXPECT_EQ(specials, (std::set<std::string>{"Gold", "Cow", "Star"}));
  const std::string special = stack.strCurrSprite;
  const Engine::Image& image = *stack.GetGameObject().GetComponent<Engine::Image>();
  EXPECT_EQ(Shown(image), special);
  // The stage change must leave both the stored name and the picture on the special skin drawn
  // last.
  stack.ChangeRealMoneyAndMove(3);  // a stage completed during the ten-times prop
  EXPECT_EQ(stack.strCurrSprite, special);
  EXPECT_EQ(Shown(image), special);
  EXPECT_TRUE(stack.SkinIsGold());

  // ResetBeforeSkin takes no index, so the record is given the stage first. The result must be
  // skin 3, not the skin 2 the stack began with.
  DataManager::Instance().playerInfo.realMoneyIndex = 3;
  stack.ResetBeforeSkin();
  EXPECT_EQ(stack.strCurrSprite, "3");
  EXPECT_FALSE(stack.SkinIsGold());
}

TEST_F(ViewsTest, ANewStageSkinSlidesInFromTheLeft) {
  RealMoneyView& stack = MakeStack();
  stack.InitRealMoney(1, 1);
  Engine::RectTransform& parent = *stack.GetGameObject().Parent()->GetComponent<Engine::RectTransform>();
  stack.ChangeRealMoneyAndMove(2);
  EXPECT_EQ(stack.strCurrSprite, "2");
  // The new skin and the jump one screen width to the left are in place at once, before a frame
  // has run.
  EXPECT_EQ(parent.AnchoredPosition().x, -Engine::UIScreen::Width());
  Run(0.6);
  EXPECT_NEAR(parent.AnchoredPosition().x, 0.f, 0.01f);
}

TEST_F(ViewsTest, TheBandShowsItsPictureAndTheLevel) {
  Engine::GameObject& band = Engine::GameObject::Create("MoneyString");
  band.AddComponent<Engine::RectTransform>();
  MoneyStringView& view = band.AddComponent<MoneyStringView>();
  // Both references are set before the setters are called. The values 4 and 31 differ, so mixing
  // up picture and number would fail.
  view.imgMoneyString = &band.AddComponent<Engine::Image>();
  Engine::GameObject& number = Engine::GameObject::Create("Num", &band);
  number.AddComponent<Engine::RectTransform>();
  view.txtMoneyStrNum = &number.AddComponent<Engine::Text>();
  view.SetMoneyStringTex(4);
  view.SetTxtMoneyStrNum(31);
  EXPECT_EQ(Shown(*view.imgMoneyString.Get()), "4");
  EXPECT_EQ(view.txtMoneyStrNum->GetText(), "31");
}

TEST_F(ViewsTest, StageChangesSlideInBackgroundsTwoThreeAndOne) {
  Engine::GameObject& canvas = Engine::GameObject::Create("GameCanvas");
  canvas.AddComponent<Engine::RectTransform>();
  canvas.AddComponent<Engine::Canvas>();
  Engine::GameObject& holder = Engine::GameObject::Create("Bg", &canvas);
  holder.AddComponent<Engine::RectTransform>();
  BgView& bg = holder.AddComponent<BgView>();
  // Works as the slide time in seconds: below, the callback has not run at 0.45 s and has run once
  // by 0.55 s.
  bg.changeSpeed = 0.5f;
  for (int i = 0; i < 2; ++i) {
    Engine::GameObject& layer = Engine::GameObject::Create("Layer" + std::to_string(i), &holder);
    // The layers lie side by side, the first at x = 0 and the second at x = 1080.
    layer.AddComponent<Engine::RectTransform>().SetAnchoredPosition({i * 1080.f, 0.f});
    bg.bgArr[static_cast<std::size_t>(i)] = &layer.AddComponent<Engine::Image>();
  }
  // Fills both layers: the picture asked for in front and the next one waiting beside it.
  bg.InitBg(1);
  EXPECT_EQ(Shown(*bg.bgArr[0].Get()), "1");
  EXPECT_EQ(Shown(*bg.bgArr[1].Get()), "2");

  std::vector<std::string> shown;
  int calls = 0;
  for (int bgIndex : {2, 3, 1}) {
    DataManager::Instance().playerInfo.bgIndex = bgIndex;  // what the HUD's stage change stored
    const int before = calls;
    bg.ChangeGameBg([&] { ++calls; });
    Run(0.45);
    EXPECT_EQ(calls, before);
    Run(0.1);
    EXPECT_EQ(calls, before + 1);
    // ShownLayer() is 0 or 1, so 1 minus it picks the other layer. The two swap roles with each
    // change.
    const Engine::Image& front = *bg.bgArr[static_cast<std::size_t>(bg.ShownLayer())].Get();
    const Engine::Image& back = *bg.bgArr[static_cast<std::size_t>(1 - bg.ShownLayer())].Get();
    shown.push_back(Shown(front));
    EXPECT_NEAR(front.GetRectTransform().AnchoredPosition().x, 0.f, 0.01f);
    EXPECT_EQ(back.GetRectTransform().AnchoredPosition().x, Engine::UIScreen::Width());  // parked for the next
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"2", "3", "1"}));
  // Number 4 wraps round to picture 1, in line with the 2, 3, 1 sequence above.
  EXPECT_EQ(BgView::ComputeAssetBgNumber(4), 1);
}

}  // namespace
}  // namespace GameViewsTests
