/*
 * Checks how pointer input turns into UI events. Presses, moves and releases are queued through
 * the scene, and Frame() lets the UI act on them. ButtonScene counts the clicks of one button;
 * ScrollScene builds on it by moving that button into scrolled content, so a click and a drag
 * compete for the same pointer. Several tests write the received events into a log and compare it
 * as a whole, which also fixes their order. Scene positions are canvas units with (0, 0) at the
 * centre and y pointing up.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/InputModule.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"
#include "tests/platform/ui/UITestScene.h"

namespace Engine {
namespace {

using Testing::UIScene;

// The button is 200 x 100 at the canvas centre, so it covers x -100 to 100 and y -50 to 50. The
// click handler captures `this`, so a copy of the scene would still count into the original.
struct ButtonScene : UIScene {
  Button* button = nullptr;
  int clicks = 0;
  Connection connection;

  ButtonScene() {
    Image& image = AddImage("Button", Root(), {0, 0}, {200, 100});
    button = &image.GetGameObject().AddComponent<Button>();
    connection = button->OnClick().Connect([this] { ++clicks; });
  }
};

TEST(Button, ClickNeedsPressAndReleaseOnTheSameButton) {
  ButtonScene scene;
  Image& other = UIScene::AddImage("Other", scene.Root(), {0, 300}, {200, 100});
  Button& otherButton = other.GetGameObject().AddComponent<Button>();
  int otherClicks = 0;
  Connection c = otherButton.OnClick().Connect([&] { ++otherClicks; });

  scene.Tap({0, 0});
  EXPECT_EQ(scene.clicks, 1);

  // Press on one, release on the other: neither clicks.
  scene.Press({0, 0});
  // Without this frame both transitions would be handled together, which is the separate case
  // further down.
  scene.Frame();
  scene.Release({0, 300});
  scene.Frame();
  // Press beside, release on: no click either.
  scene.Press({400, 0});
  scene.Frame();
  scene.Release({0, 0});
  scene.Frame();
  EXPECT_EQ(scene.clicks, 1);
  EXPECT_EQ(otherClicks, 0);

  // A press and a release queued in the same frame are both seen.
  scene.Press({0, 0});
  scene.Release({0, 0});
  scene.Frame();
  EXPECT_EQ(scene.clicks, 2);

  // A dropped connection no longer hears clicks.
  scene.connection.Disconnect();
  scene.Tap({0, 0});
  EXPECT_EQ(scene.clicks, 2);
}

TEST(Button, NotInteractableOrInsideANonInteractableGroupNeverClicksAndIsTinted) {
  ButtonScene scene;
  Image& image = *scene.button->GetGameObject().GetComponent<Image>();
  scene.button->interactable = false;
  scene.Tap({0, 0});
  EXPECT_EQ(scene.clicks, 0);
  EXPECT_EQ(image.Tint(), scene.button->colors.disabledColor);

  scene.button->interactable = true;
  // The group sits on the root, an ancestor of the button, and stops the click even though the
  // button's own flag is true again.
  CanvasGroup& group = scene.Root().AddComponent<CanvasGroup>();
  group.SetInteractable(false);
  scene.Tap({0, 0});
  EXPECT_EQ(scene.clicks, 0);

  group.SetInteractable(true);
  // Press and release are split here because the pressed tint only shows between them.
  scene.Press({0, 0});
  scene.Frame();
  EXPECT_EQ(image.Tint(), scene.button->colors.pressedColor);
  scene.Release({0, 0});
  scene.Frame();
  EXPECT_EQ(image.Tint(), scene.button->colors.normalColor);
  EXPECT_EQ(scene.clicks, 1);
}

TEST(Button, PopupCoverTakesThePressSoNothingLeaksThrough) {
  ButtonScene scene;
  Canvas& popup = scene.AddCanvas("Popup", scene.camera, 10);
  // Alpha is 0, yet the image still takes the tap: being hit does not depend on being visible. Its
  // size matches the 1080 x 1920 canvas, so no part of the button is left uncovered.
  Image& mask = UIScene::AddImage("Mask", popup.GetGameObject(), {0, 0}, {1080, 1920}, Color{0, 0, 0, 0});
  scene.Tap({0, 0});
  EXPECT_EQ(scene.clicks, 0);
  mask.GetGameObject().SetActive(false);
  scene.Tap({0, 0});
  EXPECT_EQ(scene.clicks, 1);
}

TEST(Button, ClickHandlerMayDestroyItsOwnButton) {
  ButtonScene scene;
  // This runs while the button is still delivering its click, so the delivery has to survive the
  // loss of its sender. Both connections outlive the button, and scene.button must not be used
  // after the tap.
  Connection destroy = scene.button->OnClick().Connect(
      [&scene] { GameObject::DestroyImmediate(scene.button->GetGameObject().Self()); });
  scene.Tap({0, 0});
  EXPECT_EQ(scene.clicks, 1);
  EXPECT_EQ(GameObject::Find("Canvas/Button"), nullptr);
  // Nothing is left to hit here; the tap shows that input keeps no stale reference to the
  // destroyed button.
  scene.Tap({0, 0});
}

TEST(Toggle, ClickFlipsTheStateAndShowsTheCheckOnlyWhenOn) {
  UIScene scene;
  Image& back = UIScene::AddImage("Sound", scene.Root(), {0, 0}, {100, 100});
  Image& check = UIScene::AddImage("Check", back.GetGameObject(), {0, 0}, {60, 60});
  // The check lies over the middle of the box, exactly where the test taps. With raycasts off, the
  // box itself is hit.
  check.SetRaycastTarget(false);
  Toggle& toggle = back.GetGameObject().AddComponent<Toggle>();
  toggle.graphic = &check;
  std::vector<bool> changes;
  Connection c = toggle.OnValueChanged().Connect([&](bool on) { changes.push_back(on); });
  scene.Tap({0, 0});
  // A new toggle starts on, so the first tap turns it off.
  EXPECT_FALSE(toggle.IsOn());
  EXPECT_FALSE(check.Enabled());
  scene.Tap({0, 0});
  EXPECT_TRUE(toggle.IsOn());
  EXPECT_TRUE(check.Enabled());
  // The second argument suppresses the notification: the state changes, but `changes` keeps just
  // the two entries made by the taps.
  toggle.SetIsOn(false, false);
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

// Puts the counted button into masked, scrollable content. The content can travel 1000 - 400 = 600
// units: anchored y 0 shows its top, 600 its bottom, and a growing y moves it up.
struct ScrollScene : ButtonScene {
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;

  ScrollScene() {
    // A 400 x 400 viewport with a 400 x 1000 content whose top starts at the viewport's top.
    Image& view = AddImage("View", Root(), {0, 0}, {400, 400});
    view.GetGameObject().AddComponent<RectMask>();
    GameObject& contentObject = GameObject::Create("Content", &view.GetGameObject());
    content = &contentObject.AddComponent<RectTransform>();
    // Anchors and pivot all lie on the top centre, so the anchored y directly equals the distance
    // scrolled.
    content->SetAnchorMin(Vector2{0.5f, 1.f});
    content->SetAnchorMax(Vector2{0.5f, 1.f});
    content->SetPivot(Vector2{0.5f, 1.f});
    content->SetSizeDelta(Vector2{400, 1000});
    content->SetAnchoredPosition(Vector2{0, 0});
    scroll = &view.GetGameObject().AddComponent<ScrollRect>();
    scroll->content = content;
    // Inertia off and clamped movement make the content's position depend on the pointer alone, so
    // tests can expect exact values. Tests that need something else switch it on themselves.
    scroll->inertia = false;
    scroll->movementType = MovementType::Clamped;
    // Passing true keeps the button where it was on screen: still at the canvas centre, now 200
    // units below the content's top.
    button->GetGameObject().SetParent(&contentObject, true);
  }
};

TEST(ScrollRect, DragMovesContentAndCancelsTheClickOfTheButtonUnderIt) {
  ScrollScene scene;
  std::vector<std::string> buttonEvents;
  EventTrigger& trigger = EventTrigger::Get(scene.button->GetGameObject());
  trigger.onUp = [&](PointerEventData&) { buttonEvents.push_back("up"); };

  scene.Press({0, 0});
  scene.Frame();
  // Moving 40 is enough to start the drag. The final offset is the full 100 between press and
  // release, so the distance used up in reaching the threshold is not lost.
  scene.Move({0, 40});
  scene.Frame();
  scene.Move({0, 100});
  scene.Frame();
  scene.Release({0, 100});
  scene.Frame();
  EXPECT_EQ(scene.clicks, 0);
  EXPECT_NEAR(scene.content->AnchoredPosition().y, 100.f, 1e-3f);
  // The press ended once, when the drag took over.
  EXPECT_EQ(buttonEvents, (std::vector<std::string>{"up"}));

  // A small wobble below the drag threshold still clicks.
  scene.Press({0, 100});
  // The content has moved up by 100 and taken the button with it, so its centre is now at (0,
  // 100).
  scene.Frame();
  scene.Move({0, 104});
  scene.Frame();
  scene.Release({0, 104});
  scene.Frame();
  EXPECT_EQ(scene.clicks, 1);
}

TEST(ScrollRect, ClampedDragStopsAtTheContentEdges) {
  ScrollScene scene;
  scene.Press({0, 0});
  scene.Frame();
  scene.Move({0, -300});  // pulling down past the top edge
  scene.Frame();
  EXPECT_NEAR(scene.content->AnchoredPosition().y, 0.f, 1e-3f);
  scene.Move({0, 900});  // pushing up past the bottom edge: 600 is the most
  scene.Frame();
  EXPECT_NEAR(scene.content->AnchoredPosition().y, 600.f, 1e-3f);
  scene.Release({0, 900});
  scene.Frame();
  // Normalized position runs from 1 at the top to 0 at the bottom, so the offset of 600 reads as 0
  // and setting 1 brings the offset back to 0.
  EXPECT_NEAR(scene.scroll->VerticalNormalizedPosition(), 0.f, 1e-3f);
  scene.scroll->SetVerticalNormalizedPosition(1.f);
  EXPECT_NEAR(scene.content->AnchoredPosition().y, 0.f, 1e-3f);
}

TEST(ScrollRect, ElasticPullReturnsAndInertiaCoasts) {
  ScrollScene scene;
  // Inertia is still off in this first half, so the return after the release comes from the
  // elastic pull alone.
  scene.scroll->movementType = MovementType::Elastic;
  scene.Press({0, 0});
  scene.Frame();
  scene.Move({0, -200});
  scene.Frame();
  const float pulled = scene.content->AnchoredPosition().y;
  EXPECT_LT(pulled, 0.f);
  EXPECT_GT(pulled, -200.f);  // the rubber band gives less than the pointer moved
  scene.Release({0, -200});
  // The pull back is spread over frames and ends close to zero rather than exactly on it, hence
  // the wide tolerance of 0.5.
  for (int i = 0; i < 60; ++i) scene.Frame();
  EXPECT_NEAR(scene.content->AnchoredPosition().y, 0.f, 0.5f);

  scene.scroll->inertia = true;
  scene.Press({0, 0});
  scene.Frame();
  for (int i = 1; i <= 5; ++i) {
    // A steady 20 units a frame gives the content a speed to keep after the release. Around offset
    // 100 it is far from both edges, 0 and 600, so no elastic pull disturbs the coasting.
    scene.Move({0, 20.f * static_cast<float>(i)});
    scene.Frame();
  }
  scene.Release({0, 100});
  scene.Frame();
  const float released = scene.content->AnchoredPosition().y;
  for (int i = 0; i < 10; ++i) scene.Frame();
  EXPECT_GT(scene.content->AnchoredPosition().y, released + 1.f);
}

TEST(ScrollRect, MaskClipsHitsOnContentScrolledOutOfView) {
  ScrollScene scene;
  scene.content->SetAnchoredPosition(Vector2{0, 400});  // the button is now 400 above the viewport centre
  scene.Tap({0, 400});
  EXPECT_EQ(scene.clicks, 0);
  // The centre of the viewport now shows content without the button, so this tap must miss too.
  // Together the two taps show that neither the old nor the clipped position reacts.
  scene.Tap({0, 0});
  EXPECT_EQ(scene.clicks, 0);
  scene.content->SetAnchoredPosition(Vector2{0, 0});
  scene.Tap({0, 0});
  EXPECT_EQ(scene.clicks, 1);
}

TEST(EventTrigger, ForwardsEnterExitDownUpClickSelectAndUpdateSelected) {
  UIScene scene;
  Image& a = UIScene::AddImage("A", scene.Root(), {0, 0}, {100, 100});
  Image& b = UIScene::AddImage("B", scene.Root(), {300, 0}, {100, 100});
  std::vector<std::string> log;
  // Builds a handler that logs a fixed word. The word is captured by value because the parameter
  // is gone once record returns; the log is captured by reference and must outlive the triggers'
  // use of it.
  auto record = [&log](std::string what) { return [&log, what](PointerEventData&) { log.push_back(what); }; };
  EventTrigger& ta = EventTrigger::Get(a.GetGameObject());
  ta.onEnter = record("enterA");
  ta.onExit = record("exitA");
  ta.onDown = record("downA");
  ta.onUp = record("upA");
  ta.onClick = record("clickA");
  ta.onSelect = record("selectA");
  ta.onDeselect = record("deselectA");
  EventTrigger& tb = EventTrigger::Get(b.GetGameObject());
  tb.onSelect = record("selectB");

  // Hovering first puts enterA ahead of the press in the log.
  scene.Move({0, 0});
  scene.Frame();
  scene.Tap({0, 0});
  // A script tap lifts like a finger: it leaves the object it was over.
  EXPECT_EQ(log, (std::vector<std::string>{"enterA", "selectA", "downA", "upA", "clickA", "exitA"}));
  log.clear();
  int updates = 0;
  // Set only after A was selected, so the count covers exactly the two frames below: one call per
  // frame while selected.
  ta.onUpdateSelect = [&updates](PointerEventData&) { ++updates; };
  scene.Frame();
  scene.Frame();
  EXPECT_EQ(updates, 2);
  // The old selection is told before the new one. B's trigger has only onSelect set, so its other
  // events leave no entry.
  scene.Tap({300, 0});
  EXPECT_EQ(log, (std::vector<std::string>{"deselectA", "selectB"}));
  EXPECT_EQ(InputModule::Current().CurrentSelectedGameObject(), &b.GetGameObject());
  // Pressing on nothing clears the selection.
  scene.Tap({0, 600});
  EXPECT_EQ(InputModule::Current().CurrentSelectedGameObject(), nullptr);
}

TEST(EventTrigger, AMouseKeepsHoveringAfterItsClick) {
  UIScene scene;
  Image& a = UIScene::AddImage("A", scene.Root(), {0, 0}, {100, 100});
  std::vector<std::string> log;
  EventTrigger& trigger = EventTrigger::Get(a.GetGameObject());
  trigger.onEnter = [&log](PointerEventData&) { log.push_back("enter"); };
  trigger.onExit = [&log](PointerEventData&) { log.push_back("exit"); };
  trigger.onClick = [&log](PointerEventData&) { log.push_back("click"); };
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  // SDL mouse events carry window pixels, not canvas units: (540, 960) is the middle of the 1080 x
  // 1920 screen and therefore the centre of A.
  e.button.x = 540;
  e.button.y = 960;
  PointerInput::Current().HandleSdlEvent(e);
  scene.Frame();
  e.type = SDL_MOUSEBUTTONUP;
  PointerInput::Current().HandleSdlEvent(e);
  scene.Frame();
  // No exit follows the click, unlike a script tap, because the mouse pointer stays where it was.
  EXPECT_EQ(log, (std::vector<std::string>{"enter", "click"}));
  scene.Move({300, 300});
  scene.Frame();
  EXPECT_EQ(log.back(), "exit");
}

TEST(EventTrigger, ReceiverOnAParentGetsTheEventsOfItsChildren) {
  UIScene scene;
  Image& parent = UIScene::AddImage("Parent", scene.Root(), {0, 0}, {300, 300});
  UIScene::AddImage("Child", parent.GetGameObject(), {0, 0}, {100, 100});
  int clicks = 0;
  // The event climbs from the child that was hit to the parent that handles it, while the raycast
  // result in the data still names the child.
  EventTrigger::Get(parent.GetGameObject()).onClick = [&clicks](PointerEventData& data) {
    EXPECT_EQ(data.pointerCurrentRaycast.Object()->Name(), "Child");
    ++clicks;
  };
  scene.Tap({0, 0});
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace Engine
