/*
 * Checks the single mask panel that stands behind pop-up forms: its tint, its place among its
 * siblings, when it is shown and whether it stops taps. Showing a pop-up moves the panel directly
 * behind it and raises the UI camera's depth by 50; hiding the last one puts both back to rest.
 * Tests that look at the depth read it before the first pop-up, so later values are compared with
 * the resting one. The last test sends a press and a release through the frame loop and counts
 * clicks, where the others read the panel's state.
 */
#include <gtest/gtest.h>

#include "platform/ui/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerInput.h"
#include "tests/ui/forms/FormTestScene.h"
#include "ui/forms/SysDefine.h"
#include "ui/forms/UIMaskMgr.h"

namespace FormTests {
namespace {

using Engine::Color;
using Engine::GameObject;

class FormsMaskTest : public FormScene {
 protected:
  GameObject& MaskObject() { return *Manager().CanvasRoot()->FindChild("PopUp/_UIMaskPanel"); }
  // Goes through the manager's camera handle, so the test whose canvas has no tagged camera does
  // not use it.
  float CameraDepth() { return Manager().uiCamera->depth; }
};

struct MaskCase {
  UIFormLucenyType type;
  bool maskShown;
  // Compared only when maskShown is true; the Pentrate case leaves it at its default.
  Color color;
};

class FormsMaskLookTest : public FormsMaskTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(FormsMaskLookTest, PopUpGetsTheMaskOfItsLucencyDirectlyBehindIt) {
  const MaskCase& c = GetParam();
  // Pentrate shows no mask of its own, so a visible mask can only come from Dialog.
  WriteForm("Other", UIFormType::PopUp, UIFormShowMode::Normal, UIFormLucenyType::Pentrate);
  WriteForm("Dialog", UIFormType::PopUp, UIFormShowMode::Normal, c.type);
  const float depth = CameraDepth();
  Manager().ShowUIForms("Other");
  Manager().ShowUIForms("Dialog");

  GameObject& mask = MaskObject();
  EXPECT_EQ(mask.ActiveSelf(), c.maskShown);
  GameObject& dialog = Form("Dialog")->GetGameObject();
  GameObject* popUp = dialog.Parent();
  ASSERT_EQ(popUp, mask.Parent());
  // With the mask and the two forms as the only children, the count is 3: Dialog is at 2, the mask
  // at 1 and Other at 0. The places are checked for Pentrate too, where the mask is moved but
  // stays inactive.
  EXPECT_EQ(dialog.SiblingIndex(), popUp->ChildCount() - 1) << "the form is drawn last";
  EXPECT_EQ(mask.SiblingIndex(), popUp->ChildCount() - 2) << "the mask directly behind it";
  EXPECT_LT(Form("Other")->GetGameObject().SiblingIndex(), mask.SiblingIndex());
  EXPECT_FLOAT_EQ(CameraDepth(), depth + 50.f) << "once, however many pop-ups are shown";
  if (c.maskShown) {
    const Color shown = mask.GetComponent<Engine::Image>()->color;
    EXPECT_FLOAT_EQ(shown.r, c.color.r);
    EXPECT_FLOAT_EQ(shown.g, c.color.g);
    EXPECT_FLOAT_EQ(shown.b, c.color.b);
    EXPECT_FLOAT_EQ(shown.a, c.color.a);
  }
}

// Lucency expects an active mask with alpha 0: it cannot be seen, but it is still there to stop
// taps. The grey tints are byte values over 255, so 50 gives about 0.196 and 200 about 0.784.
INSTANTIATE_TEST_SUITE_P(
    Forms, FormsMaskLookTest,
    ::testing::Values(MaskCase{UIFormLucenyType::Lucency, true, {1.f, 1.f, 1.f, 0.f}},
                      MaskCase{UIFormLucenyType::Translucence, true,
                               {220.f / 255.f, 220.f / 255.f, 220.f / 255.f, 50.f / 255.f}},
                      MaskCase{UIFormLucenyType::ImPenetrable, true,
                               {50.f / 255.f, 50.f / 255.f, 50.f / 255.f, 200.f / 255.f}},
                      MaskCase{UIFormLucenyType::Pentrate, false, {}}));

// Hiding one of two pop-ups leaves the mask behind the other, in the other's tint; only the last
// one's hiding puts the mask and the camera back to rest. The depth never climbs past +50.
TEST_F(FormsMaskTest, TheMaskFollowsTheTopOfTheShownPopUps) {
  const Color impenetrable{50.f / 255.f, 50.f / 255.f, 50.f / 255.f, 200.f / 255.f};
  const Color translucent{220.f / 255.f, 220.f / 255.f, 220.f / 255.f, 50.f / 255.f};
  struct Order {
    const char* hiddenFirst;
    const char* left;
    Color leftTint;
  };
  // The first order hides the upper pop-up, so the tint must change back to that of First, red
  // from about 0.863 to 0.196. The second hides the lower one, and the tint of Second must stay as
  // it was.
  for (const Order& order : {Order{"Second", "First", impenetrable}, Order{"First", "Second", translucent}}) {
    SCOPED_TRACE(order.hiddenFirst);
    WriteForm("First", UIFormType::PopUp, UIFormShowMode::Normal, UIFormLucenyType::ImPenetrable);
    WriteForm("Second", UIFormType::PopUp, UIFormShowMode::Normal, UIFormLucenyType::Translucence);
    const float original = CameraDepth();
    Manager().ShowUIForms("First");
    Manager().ShowUIForms("Second");
    EXPECT_FLOAT_EQ(CameraDepth(), original + 50.f);
    // The saved depth must stay the one from before the first pop-up. If the second show saved it
    // again, it would hold original + 50 and the camera would never come back down.
    EXPECT_FLOAT_EQ(UIMaskMgr::Instance().OriginalUICameralDepth(), original);
    EXPECT_EQ(UIMaskMgr::Instance().GetGameObject().Parent(), Manager().CanvasRoot()->FindChild("_ScriptMgr"));

    Manager().CloseUIForms(order.hiddenFirst);
    GameObject& mask = MaskObject();
    ASSERT_TRUE(mask.ActiveSelf()) << "another pop-up is still shown";
    const Color tint = mask.GetComponent<Engine::Image>()->color;
    EXPECT_FLOAT_EQ(tint.r, order.leftTint.r);
    EXPECT_FLOAT_EQ(tint.a, order.leftTint.a);
    GameObject& left = Form(order.left)->GetGameObject();
    EXPECT_EQ(left.SiblingIndex(), left.Parent()->ChildCount() - 1);
    EXPECT_EQ(mask.SiblingIndex(), left.Parent()->ChildCount() - 2) << "directly behind the pop-up left";
    EXPECT_FLOAT_EQ(CameraDepth(), original + 50.f);

    Manager().CloseUIForms(order.left);
    EXPECT_FALSE(mask.ActiveSelf());
    EXPECT_FLOAT_EQ(CameraDepth(), original);
  }
}

TEST_F(FormsMaskTest, ShowingAndHidingAgainAndAgainKeepsTheDepthBounded) {
  // In ReverseChange mode showing Notice freezes Dialog, and closing Notice displays Dialog again,
  // so Dialog reaches the mask code twice in each round.
  WriteForm("Dialog", UIFormType::PopUp, UIFormShowMode::ReverseChange, UIFormLucenyType::ImPenetrable);
  WriteForm("Notice", UIFormType::PopUp, UIFormShowMode::ReverseChange, UIFormLucenyType::Lucency);
  const float original = CameraDepth();
  // Several rounds expose a slow leak: a single +50 not taken back would already fail the check at
  // the end of the first round, and one left by reopening would fail in a later round.
  for (int round = 0; round < 3; ++round) {
    Manager().ShowUIForms("Dialog");
    Manager().ShowUIForms("Notice");
    EXPECT_FLOAT_EQ(CameraDepth(), original + 50.f) << round;
    Manager().CloseUIForms("Notice");  // Dialog is redisplayed: shown once, not twice
    EXPECT_FLOAT_EQ(CameraDepth(), original + 50.f) << round;
    EXPECT_TRUE(MaskObject().ActiveSelf()) << round;
    Manager().CloseUIForms("Dialog");
    EXPECT_FLOAT_EQ(CameraDepth(), original) << round;
    EXPECT_FALSE(MaskObject().ActiveSelf()) << round;
  }
}

TEST_F(FormsMaskTest, NonPopUpFormsLeaveTheMaskAlone) {
  WriteForm("Main", UIFormType::Normal, UIFormShowMode::Normal);
  const float depth = CameraDepth();
  Manager().ShowUIForms("Main");
  Manager().CloseUIForms("Main");
  EXPECT_FALSE(MaskObject().ActiveSelf());
  EXPECT_FLOAT_EQ(CameraDepth(), depth);
  // TryInstance gives null while there is no mask manager, so asking does not create the object
  // whose absence is checked.
  EXPECT_EQ(UIMaskMgr::TryInstance(), nullptr) << "made on the first pop-up only";
}

TEST_F(FormsMaskTest, CanvasWithoutTaggedCameraReportsTheMaskManagersError) {
  // Starts from the project's own canvas template and cuts out only the tag, so the camera is
  // still there but cannot be found by its tag.
  std::string canvas = ReadFile(fs::path(NOTESWIPE_SOURCE_DIR) / "data/Prefabs/UI/UICanvas.json");
  const std::string tag = R"("tag": "_TagUICamera", )";
  // Erasing at npos would throw, so a template whose tag is spelled or spaced differently stops
  // the test here with a clear failure.
  ASSERT_NE(canvas.find(tag), std::string::npos);
  canvas.erase(canvas.find(tag), tag.size());
  // Written before the first call of Manager(), which sets up the canvas from this file.
  WriteCanvas(canvas);
  WriteForm("Dialog", UIFormType::PopUp, UIFormShowMode::Normal, UIFormLucenyType::ImPenetrable);
  Manager().ShowUIForms("Dialog");
  EXPECT_TRUE(Engine::Log::RecentContains(Engine::LogLevel::Error,
                                          "Qorvin.CommonUI.UIMaskMgr/Start()/UI_Camera is Null!,Please Check! "));
  EXPECT_TRUE(Shown("Dialog"));
  EXPECT_TRUE(MaskObject().ActiveSelf()) << "the mask still works without the camera";
  Manager().CloseUIForms("Dialog");
  EXPECT_FALSE(MaskObject().ActiveSelf());
}

}  // namespace
}  // namespace FormTests

namespace FormTests {
namespace {

// A tap beside a pop-up reaches the form below only when the pop-up has no mask.
class FormsMaskInputTest : public FormsMaskTest, public ::testing::WithParamInterface<UIFormLucenyType> {};

TEST_P(FormsMaskInputTest, MaskBlocksTapsOnTheFormsBelow) {
  WriteFile(root / "Prefabs/UI/Main.json", R"({"root": {"name": "Main", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
      {"type": "TestForm"}],
    "children": [{"name": "Play", "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": [1000, 400], "anchoredPosition": [0, -600]}},
      {"type": "Image"}]}]}})");
  // The lucency is spliced in as the enumerator's integer value, so reordering the enum changes
  // what the templates mean.
  WriteFile(root / "Prefabs/UI/Dialog.json", R"({"root": {"name": "Dialog", "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": [600, 400]}},
      {"type": "Image"}, {"type": "TestForm", "fields": {"formType": 2, "lucency": )" +
                                                 std::to_string(static_cast<int>(GetParam())) + "}}]}}");
  Manager().ShowUIForms("Main");
  int clicks = 0;
  Form("Main")->RigisterButtonObjectEvent("Play", [&clicks](GameObject&) { ++clicks; });
  Manager().ShowUIForms("Dialog");
  // The dialog is 400 high around 960 and so covers y from 760 to 1160, while Play covers 1360 to
  // 1760. The tap at 1560 hits Play and misses the dialog, so only the mask can stop it.
  const float x = 540.f, y = 960.f + 600.f;  // screen point of Play's centre, beside the dialog
  // Press and release each get a frame of their own, so that the event system sees both halves of
  // the click.
  Engine::PointerInput::Current().PressAt(x, y);
  world.RunFrame(1.f / 60.f);
  Engine::PointerInput::Current().ReleaseAt(x, y);
  world.RunFrame(1.f / 60.f);
  // Lucency expects no click either, although its mask is fully transparent: an invisible mask
  // still blocks.
  EXPECT_EQ(clicks, GetParam() == UIFormLucenyType::Pentrate ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Forms, FormsMaskInputTest,
                         ::testing::Values(UIFormLucenyType::Lucency, UIFormLucenyType::Translucence,
                                           UIFormLucenyType::ImPenetrable, UIFormLucenyType::Pentrate));

}  // namespace
}  // namespace FormTests
