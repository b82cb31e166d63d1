/*
 * Checks the way from raw SDL events and scripted input to clicks and typed text. PointerInput
 * queues transitions and publishes them at the next frame; UIScript finds targets by name, path or
 * class and feeds the same pointer; InputField takes text from TextInput while it has focus. The
 * tests therefore queue input first, run a frame, and then look at the result. The services
 * reached through Current() and the class finder of UIScript are shared state, not members of a
 * test's scene.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/InputModule.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/UIScript.h"
#include "tests/platform/ui/UITestScene.h"

namespace Engine {
namespace {

using Testing::UIScene;

// Builds a left-button event at a window pixel. `which` names the device: SDL uses
// SDL_TOUCH_MOUSEID for mouse events it synthesises from touches, and 0 here stands for an
// ordinary mouse.
SDL_Event MouseButton(Uint32 type, Sint32 x, Sint32 y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// SDL gives finger positions as fractions of the window, so (0.5, 0.25) on the 1080 x 1920 screen
// is pixel (540, 480), with y counted from the top.
SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID finger = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 7;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

TEST(PointerInput, TakesTouchesOnceAndKeepsEveryTransitionOfAFrame) {
  UIScene scene;
  PointerInput& input = PointerInput::Current();
  // A touch arrives as a finger event and as a synthesised mouse event: only one counts.
  EXPECT_TRUE(input.HandleSdlEvent(Finger(SDL_FINGERDOWN, 0.5f, 0.25f)));
  EXPECT_FALSE(input.HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 540, 480, SDL_TOUCH_MOUSEID)));
  // A second finger is not the primary pointer.
  EXPECT_FALSE(input.HandleSdlEvent(Finger(SDL_FINGERDOWN, 0.1f, 0.1f, 2)));
  // The finger goes up before any frame has run, so press and release both belong to the next
  // frame. That is why it reports down and up together while IsDown() is already false.
  EXPECT_TRUE(input.HandleSdlEvent(Finger(SDL_FINGERUP, 0.5f, 0.25f)));
  scene.Frame();
  ASSERT_EQ(input.FrameTransitions().size(), 2u);
  EXPECT_TRUE(input.WentDownThisFrame());
  EXPECT_TRUE(input.WentUpThisFrame());
  EXPECT_FALSE(input.IsDown());
  EXPECT_EQ(input.Position(), (Vector2{540.f, 480.f}));
  // Transitions last for one frame; an empty frame clears them.
  scene.Frame();
  EXPECT_FALSE(input.WentDownThisFrame());
  EXPECT_TRUE(input.FrameTransitions().empty());

  // A real mouse works; right clicks do not.
  EXPECT_TRUE(input.HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20)));
  SDL_Event right = MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20);
  right.button.button = SDL_BUTTON_RIGHT;
  EXPECT_FALSE(input.HandleSdlEvent(right));
  scene.Frame();
  EXPECT_TRUE(input.IsDown());
  // A release without a press before it becomes a move, so receivers never see two ups.
  input.ReleaseAt(1, 1);
  // The pointer is already up after the first release, so this one is kept as a move to (2, 2) and
  // the frame still holds two transitions.
  input.ReleaseAt(2, 2);
  scene.Frame();
  ASSERT_EQ(input.FrameTransitions().size(), 2u);
  EXPECT_EQ(input.FrameTransitions()[1].kind, PointerTransitionKind::Move);
}

TEST(UIScript, TapsTargetsByNameAndReferencePointsThroughThePointer) {
  // The screen is half the 1080 x 1920 reference size, so one canvas unit is half a pixel. Canvas
  // (200, -300) becomes 270 + 100 and 480 + 150; the y offset changes sign because screen y points
  // down.
  UIScene scene(Vector2{540.f, 960.f});
  Image& image = UIScene::AddImage("Ok", scene.Root(), {200, -300}, {100, 100});
  Button& button = image.GetGameObject().AddComponent<Button>();
  int clicks = 0;
  Connection c = button.OnClick().Connect([&] { ++clicks; });
  std::string error;
  Vector2 centre;
  ASSERT_TRUE(UIScript::ScreenCenterOf(image.GetGameObject(), centre));
  EXPECT_EQ(centre, (Vector2{270.f + 100.f, 480.f + 150.f}));

  // The flag tells press (false) from release (true). Press and release may name the same object
  // differently, by bare name or by path from the canvas.
  ASSERT_TRUE(UIScript::PointerAtTarget("Ok", false, error));
  scene.Frame();
  ASSERT_TRUE(UIScript::PointerAtTarget("Canvas/Ok", true, error));
  scene.Frame();
  EXPECT_EQ(clicks, 1);

  // Reference point (740, 1260) is canvas (200, -300): the same button on any screen size.
  EXPECT_EQ(UIScript::ReferenceToScreen(Vector2{740.f, 1260.f}), centre);
  // Reference points count from the top left corner: 740 - 540 = 200 to the right and 1260 - 960 =
  // 300 down from the centre.
  UIScript::PointerAtReference(740.f, 1260.f, false);
  scene.Frame();
  UIScript::PointerAtReference(740.f, 1260.f, true);
  scene.Frame();
  EXPECT_EQ(clicks, 2);

  EXPECT_FALSE(UIScript::PointerAtTarget("Missing", false, error));
  EXPECT_NE(error.find("Missing"), std::string::npos);
  // An inactive object cannot be a target, even though it still exists.
  image.GetGameObject().SetActive(false);
  EXPECT_FALSE(UIScript::PointerAtTarget("Ok", false, error));
}

// Two copies of one screen whose children share names: "Class:Path" reaches the one the game's
// finder says is shown.
TEST(UIScript, AClassTargetIsThePathBelowTheShownObjectOfThatClass) {
  UIScene scene(Vector2{540.f, 960.f});
  Image& first = UIScene::AddImage("PopupA", scene.Root(), {-200, 0}, {100, 100});
  Image& second = UIScene::AddImage("PopupB", scene.Root(), {200, 0}, {100, 100});
  Image& firstOk = UIScene::AddImage("Ok", first.GetGameObject(), {0, 0}, {50, 50});
  Image& secondOk = UIScene::AddImage("Ok", second.GetGameObject(), {0, 0}, {50, 50});
  int firstClicks = 0, secondClicks = 0;
  Connection a = firstOk.GetGameObject().AddComponent<Button>().OnClick().Connect([&] { ++firstClicks; });
  Connection b = secondOk.GetGameObject().AddComponent<Button>().OnClick().Connect([&] { ++secondClicks; });
  GameObject* shown = &second.GetGameObject();
  // The finder captures `shown` by reference, so assigning that variable later changes which copy
  // counts as shown without installing a new finder.
  UIScript::SetShownClassFinder([&](std::string_view className) { return className == "Popup" ? shown : nullptr; });

  std::string error;
  ASSERT_TRUE(UIScript::PointerAtTarget("Popup:Ok", false, error)) << error;
  scene.Frame();
  ASSERT_TRUE(UIScript::PointerAtTarget("Popup:Ok", true, error)) << error;
  scene.Frame();
  EXPECT_EQ(secondClicks, 1);
  EXPECT_EQ(firstClicks, 0);
  EXPECT_EQ(UIScript::FindTarget("Popup:", error), shown) << "no path: the shown object itself";

  shown = nullptr;
  EXPECT_FALSE(UIScript::PointerAtTarget("Popup:Ok", false, error));
  EXPECT_NE(error.find("no shown panel or form of class 'Popup'"), std::string::npos) << error;
  // Now a shown object exists but the path below it does not, which must give a different message
  // than having no shown object.
  shown = &first.GetGameObject();
  EXPECT_FALSE(UIScript::PointerAtTarget("Popup:Missing", false, error));
  EXPECT_NE(error.find("'Missing' below the shown Popup"), std::string::npos) << error;
  // The finder refers to local variables of this test and would dangle in later tests if it stayed
  // installed.
  UIScript::SetShownClassFinder({});
}

// An input field of 600 x 100 with two child labels of 580 x 80, one for the typed text and one
// for the hint. The field does not search for them: it works with the pointers set here.
struct FieldScene : UIScene {
  InputField* field = nullptr;
  Text* label = nullptr;
  Text* hint = nullptr;
  FieldScene() {
    Image& back = AddImage("Email", Root(), {0, 0}, {600, 100});
    field = &back.GetGameObject().AddComponent<InputField>();
    GameObject& textObject = UIScene::Place(GameObject::Create("Text", &back.GetGameObject()), {0, 0}, {580, 80});
    label = &textObject.AddComponent<Text>();
    GameObject& hintObject = UIScene::Place(GameObject::Create("Placeholder", &back.GetGameObject()), {0, 0}, {580, 80});
    hint = &hintObject.AddComponent<Text>();
    hint->SetText("e-mail");
    field->textComponent = label;
    field->placeholder = hint;
  }
};

TEST(InputField, FocusesOnTapTakesTypedTextAndShowsThePlaceholderWhenEmpty) {
  FieldScene scene;
  std::string ended;
  Connection c = scene.field->OnEndEdit().Connect([&](const std::string& text) { ended = text; });
  // The field needs a frame to bring the hint in line with its empty text.
  scene.Frame();
  EXPECT_TRUE(scene.hint->Enabled());
  TextInput::Current().Type("ignored");  // nobody has focus: dropped
  scene.Frame();
  EXPECT_EQ(scene.field->GetText(), "");

  scene.Tap({0, 0});
  EXPECT_TRUE(scene.field->IsFocused());
  // All three edits wait for the same frame and are applied in order: "ab", then "abc", then "ab"
  // after the backspace.
  TextInput::Current().Type("ab");
  TextInput::Current().Type("c");
  TextInput::Current().Backspace();
  scene.Frame();
  EXPECT_EQ(scene.field->GetText(), "ab");
  EXPECT_EQ(scene.label->GetText(), "ab");
  EXPECT_FALSE(scene.hint->Enabled());
  // The caret is an object of its own below the text label, looked up here by its path.
  EXPECT_TRUE(GameObject::Find("Canvas/Email/Text/Caret") != nullptr);

  scene.Tap({0, 500});  // tapping elsewhere ends the edit
  EXPECT_FALSE(scene.field->IsFocused());
  EXPECT_EQ(ended, "ab");
}

// A label that shrinks its text to fit draws it smaller than its font size; the caret follows the
// drawn text's end, inside the field, at the drawn height.
TEST(InputField, TheCaretFollowsALabelThatShrinksToFit) {
  FieldScene scene;
  scene.label->SetAlignment(TextAnchor::MiddleLeft);
  scene.label->SetFontSize(40);
  scene.label->SetHorizontalOverflow(TextOverflow::Overflow);
  scene.label->resizeTextForBestFit = true;
  scene.label->resizeTextMinSize = 10;
  scene.label->resizeTextMaxSize = 40;
  scene.Frame();
  scene.Tap({0, 0});
  // Forty wide letters at size 40 cannot fit into 580 units, which forces the label below its
  // maximum size. The field must already have focus, or the text would be dropped.
  TextInput::Current().Type(std::string(40, 'W'));
  scene.Frame();
  const Rect rect = scene.label->GetRectTransform().GetRect();
  const int drawn = scene.label->EffectiveFontSize(rect);
  ASSERT_LT(drawn, 40) << "the text only fits smaller";
  GameObject* caret = GameObject::Find("Canvas/Email/Text/Caret");
  ASSERT_NE(caret, nullptr);
  const RectTransform& caretRect = *caret->GetComponent<RectTransform>();
  EXPECT_LE(caretRect.AnchoredPosition().x, rect.width * 0.5f + 1.f) << "at the end of the drawn text";
  // The caret's x counts from the label's centre. The text starts at the left edge, -290, so an x
  // above 145 means it fills more than three quarters of the width.
  EXPECT_GT(caretRect.AnchoredPosition().x, rect.width * 0.25f);
  EXPECT_FLOAT_EQ(caretRect.SizeDelta().y, static_cast<float>(drawn));
}

// One row of the filter table. `name` becomes part of the test's name, so googletest needs it
// unique and made of letters, digits or underscores. A `limit` of 0 means no limit.
struct FilterCase {
  const char* name;
  ContentType type;
  int limit;
  const char* typed;
  const char* expected;
};

class Filtering : public ::testing::TestWithParam<FilterCase> {};

TEST_P(Filtering, KeepsWhatTheContentTypeAndLimitAllow) {
  FieldScene scene;
  scene.field->contentType = GetParam().type;
  scene.field->characterLimit = GetParam().limit;
  std::string error;
  ASSERT_TRUE(UIScript::TypeInto("Email", GetParam().typed, error)) << error;
  // TypeInto has already changed the field when it returns; the label follows with the next frame.
  EXPECT_EQ(scene.field->GetText(), GetParam().expected);
  scene.Frame();
  if (GetParam().type == ContentType::Password) {
    // Only the label is masked, the field keeps the real text. size() counts bytes, which equals
    // the number of characters here because the password is plain ASCII.
    EXPECT_EQ(scene.label->GetText(), std::string(scene.field->GetText().size(), '*'));
  }
}

// Unwanted characters are dropped one by one and the rest is kept. In the first row the spaces,
// the second @ and the doubled dot go; "-12-3a4" keeps only its leading minus and "3.1.4" only its
// first point. The limit counts characters, not bytes: "héllo" is five characters but six bytes in
// UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Cases, Filtering,
    ::testing::Values(FilterCase{"Email", ContentType::EmailAddress, 0, "jo hn@@ex..am ple.com", "john@ex.ample.com"},
                      FilterCase{"EmailUnicodeDropped", ContentType::EmailAddress, 0, "é@b.c", "@b.c"},
                      FilterCase{"Limit", ContentType::Standard, 5, "héllo world", "héllo"},
                      FilterCase{"ControlCharacters", ContentType::Standard, 0, "a\nb\tc", "abc"},
                      FilterCase{"Integer", ContentType::IntegerNumber, 0, "-12-3a4", "-1234"},
                      FilterCase{"Decimal", ContentType::DecimalNumber, 0, "3.1.4", "3.14"},
                      FilterCase{"Password", ContentType::Password, 0, "secret", "secret"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UIScript, TypeIntoNeedsAnInteractableField) {
  FieldScene scene;
  std::string error;
  // This object exists but has a Text and no InputField, so finding the target is not enough.
  EXPECT_FALSE(UIScript::TypeInto("Placeholder", "x", error));
  scene.field->interactable = false;
  EXPECT_FALSE(UIScript::TypeInto("Email", "x", error));
  // A refused call must leave the text untouched.
  EXPECT_EQ(scene.field->GetText(), "");
}

}  // namespace
}  // namespace Engine
