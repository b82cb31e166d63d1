/*
 * Drives the form manager from template files on disk to shown, hidden and closed forms, and
 * checks what each show mode does to the other forms. A test writes its templates first, then
 * calls the manager by form name and reads back the forms' own counters, the node tree and the
 * recorded close events. Tests that count close events call RecordCloses before the calls they
 * measure. Failure cases read the recent log too, because the manager reports a failed load there
 * and simply gives no form. The form classes declared between the tests cover how a form's name
 * comes from its class name and when its type is set.
 */
#include <gtest/gtest.h>

#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneSource.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "tests/ui/forms/FormTestScene.h"

namespace FormTests {
namespace {

using Engine::GameObject;

class FormsUIManagerTest : public FormScene {};

TEST_F(FormsUIManagerTest, CanvasTemplateProvidesTheNodesAndTheManagerMovesUnderScripts) {
  UIManager& manager = Manager();
  GameObject* canvas = manager.CanvasRoot();
  // An ASSERT, because the lines below use the pointer and would crash on a null canvas.
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->Tag(), "_TagCanvas");
  EXPECT_TRUE(canvas->IsKeptAcrossLoads());
  EXPECT_NE(canvas->GetComponent<Engine::Canvas>(), nullptr);
  // Equality alone would also hold with null on both sides, so the two null checks further down
  // are what prove that the components exist.
  EXPECT_EQ(manager.eventSystem.Get(), canvas->GetComponent<Engine::EventSystem>());
  EXPECT_EQ(manager.graphicRaycaster.Get(), canvas->GetComponent<Engine::GraphicRaycaster>());
  EXPECT_NE(manager.eventSystem.Get(), nullptr);
  EXPECT_NE(manager.graphicRaycaster.Get(), nullptr);
  for (const char* node : {"Normal", "Fixed", "PopUp", "_ScriptMgr", "UICamera"}) {
    EXPECT_NE(canvas->FindChild(node), nullptr) << node;
  }
  GameObject* camera = canvas->FindChild("UICamera");
  EXPECT_EQ(camera->Tag(), "_TagUICamera");
  EXPECT_EQ(manager.uiCamera.Get(), camera->GetComponent<Engine::Camera>());
  EXPECT_EQ(canvas->GetComponent<Engine::Canvas>()->RenderCamera(), manager.uiCamera.Get());
  GameObject* mask = canvas->FindChild("PopUp/_UIMaskPanel");
  ASSERT_NE(mask, nullptr);
  EXPECT_NE(mask->GetComponent<Engine::Image>(), nullptr);
  EXPECT_FALSE(mask->ActiveSelf());
  // The manager's own object hangs below the canvas, which is kept across loads, so the manager
  // outlives a scene change together with its forms.
  EXPECT_EQ(manager.GetGameObject().Parent(), canvas->FindChild("_ScriptMgr"));
  EXPECT_EQ(&UIManager::Instance(), &manager);
}

// The three forms differ only in their type, so the type alone must pick the parent node.
TEST_F(FormsUIManagerTest, FormsGoUnderTheirLayerNodeAndSurviveASceneLoad) {
  WriteForm("Main", UIFormType::Normal, UIFormShowMode::Normal);
  WriteForm("Hud", UIFormType::Fixed, UIFormShowMode::Normal);
  WriteForm("Dialog", UIFormType::PopUp, UIFormShowMode::Normal);
  for (const char* name : {"Main", "Hud", "Dialog"}) Manager().ShowUIForms(name);
  GameObject* canvas = Manager().CanvasRoot();
  EXPECT_EQ(Form("Main")->GetGameObject().Parent(), canvas->FindChild("Normal"));
  EXPECT_EQ(Form("Hud")->GetGameObject().Parent(), canvas->FindChild("Fixed"));
  EXPECT_EQ(Form("Dialog")->GetGameObject().Parent(), canvas->FindChild("PopUp"));

  auto scenes = std::make_shared<Engine::InMemorySceneSource>();
  scenes->Add("Next", R"({"objects": [{"name": "Thing"}]})");
  world.SetSceneSource(scenes);
  Engine::SceneManager::LoadScene("Next");
  world.RunFrame(1.f / 60.f);
  // Proves that the scene really changed; if the load did nothing, the two checks below would pass
  // without testing survival.
  ASSERT_EQ(world.ActiveScene().name, "Next");
  EXPECT_TRUE(Shown("Main"));
  EXPECT_EQ(Manager().GetUiForm("Dialog"), Form("Dialog"));
}

// Preloading, showing and closing are each called twice, and the second call of each pair must
// change nothing: the same form object, one display, one hiding, one close event.
TEST_F(FormsUIManagerTest, NormalFormShowsOnceAndClosesOnce) {
  WriteForm("Main", UIFormType::Normal, UIFormShowMode::Normal);
  RecordCloses();
  Manager().PreLoadUIForm("Main");
  TestForm* form = Form("Main");
  ASSERT_NE(form, nullptr);
  EXPECT_FALSE(form->GetGameObject().ActiveSelf());
  // A preloaded form is loaded but not shown, so GetUiForm gives null for it although Form finds
  // the object.
  EXPECT_EQ(Manager().GetUiForm("Main"), nullptr);
  Manager().PreLoadUIForm("Main");
  EXPECT_EQ(Form("Main"), form);

  Manager().ShowUIForms("Main");
  Manager().ShowUIForms("Main");
  EXPECT_EQ(form->displays, 1);
  EXPECT_TRUE(Shown("Main"));
  EXPECT_EQ(Manager().GetUiForm("Main"), form);

  Manager().CloseUIForms("Main");
  Manager().CloseUIForms("Main");
  EXPECT_EQ(form->hidings, 1);
  EXPECT_FALSE(Shown("Main"));
  ASSERT_EQ(closes.senders.size(), 1u);
  EXPECT_EQ(closes.senders[0], form);
  EXPECT_EQ(Manager().GetUiForm("Main"), nullptr);
}

TEST_F(FormsUIManagerTest, EmptyAndUnknownNamesAreIgnored) {
  WriteForm("Main", UIFormType::Normal, UIFormShowMode::Normal);
  RecordCloses();
  Manager().ShowUIForms("");
  Manager().CloseUIForms("");
  Manager().CloseUIForms("Main");  // never loaded
  Manager().CloseUIForms("Nothing");
  // Main has a template on disk, so null here shows that closing a form by name does not load it.
  EXPECT_EQ(Manager().LoadedForm("Main"), nullptr);
  EXPECT_TRUE(closes.senders.empty());
}

// Closing either name of the stack closes its top and brings back the form below.
class FormsStackCloseTest : public FormScene, public ::testing::WithParamInterface<const char*> {};

TEST_P(FormsStackCloseTest, ReverseChangeFreezesTheFormBelowAndClosingReturnsToIt) {
  WriteForm("StackA", UIFormType::Normal, UIFormShowMode::ReverseChange);
  WriteForm("StackB", UIFormType::Normal, UIFormShowMode::ReverseChange);
  Manager().ShowUIForms("StackA");
  Manager().ShowUIForms("StackB");
  TestForm* a = Form("StackA");
  TestForm* b = Form("StackB");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(Manager().StackCount(), 2u);
  EXPECT_TRUE(Shown("StackA")) << "frozen, still visible";
  EXPECT_TRUE(Shown("StackB"));
  EXPECT_EQ(a->freezes, 1);
  EXPECT_EQ(Manager().GetUiForm("StackA"), nullptr) << "stack forms are not in the shown map";

  RecordCloses();
  // With StackA as the parameter the name asked for is not the top one, yet StackB is the form
  // that is hidden and sends the close event.
  Manager().CloseUIForms(GetParam());
  EXPECT_FALSE(Shown("StackB"));
  EXPECT_TRUE(Shown("StackA"));
  EXPECT_EQ(a->redisplays, 1);
  ASSERT_EQ(closes.senders.size(), 1u);
  EXPECT_EQ(closes.senders.back(), b);

  // Only StackA is left, and closing under the other stacked name still takes it off: the count
  // goes from 1 to 0.
  Manager().CloseUIForms("StackB");
  EXPECT_FALSE(Shown("StackA"));
  EXPECT_EQ(Manager().StackCount(), 0u);
  Manager().CloseUIForms("StackA");  // empty stack: nothing
  EXPECT_EQ(a->hidings, 1);
  // One event from StackB and one from StackA; the close on the empty stack adds none.
  EXPECT_EQ(closes.senders.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Forms, FormsStackCloseTest, ::testing::Values("StackA", "StackB"));

// A Normal form that is already shown ignores a second show, but a ReverseChange form is pushed
// again: the same form takes two stack entries and is displayed twice.
TEST_F(FormsUIManagerTest, ShowingAStackedFormAgainPushesItTwice) {
  WriteForm("StackA", UIFormType::Normal, UIFormShowMode::ReverseChange);
  Manager().ShowUIForms("StackA");
  Manager().ShowUIForms("StackA");
  EXPECT_EQ(Manager().StackCount(), 2u);
  EXPECT_EQ(Form("StackA")->displays, 2);
}

TEST_F(FormsUIManagerTest, HideOtherHidesEveryShownFormAndClosingBringsThemBack) {
  WriteForm("Main", UIFormType::Normal, UIFormShowMode::Normal);
  WriteForm("Side", UIFormType::Fixed, UIFormShowMode::Normal);
  WriteForm("StackA", UIFormType::Normal, UIFormShowMode::ReverseChange);
  WriteForm("Shop", UIFormType::Normal, UIFormShowMode::HideOther);
  // Main and Side go into the shown map and StackA onto the stack, so hiding the others has to
  // reach both places.
  for (const char* name : {"Main", "Side", "StackA"}) Manager().ShowUIForms(name);
  RecordCloses();

  Manager().ShowUIForms("Shop");
  EXPECT_TRUE(Shown("Shop"));
  for (const char* name : {"Main", "Side", "StackA"}) {
    EXPECT_FALSE(Shown(name)) << name;
    EXPECT_EQ(closes.CountFrom(Form(name)), 1) << name;
  }
  // One event for each form that Shop hid; Shop itself sends none while it opens.
  EXPECT_EQ(closes.senders.size(), 3u);
  EXPECT_EQ(Manager().GetUiForm("Main"), Form("Main")) << "hidden, but still listed as shown";

  Manager().ShowUIForms("Main");  // listed as shown: nothing
  EXPECT_FALSE(Shown("Main"));
  // Shop is listed as shown as well, so the repeated show does not display it again or start a
  // second hiding pass.
  Manager().ShowUIForms("Shop");
  EXPECT_EQ(Form("Shop")->displays, 1);

  Manager().CloseUIForms("Shop");
  EXPECT_FALSE(Shown("Shop"));
  EXPECT_EQ(closes.CountFrom(Form("Shop")), 1);
  for (const char* name : {"Main", "Side", "StackA"}) {
    EXPECT_TRUE(Shown(name)) << name;
    // The forms come back through redisplay and not through a new display, so a form that sets
    // itself up on display is not set up again.
    EXPECT_EQ(Form(name)->redisplays, 1) << name;
  }
  // The list names the stacked form too, so it covers more than the shown map, and Shop has left
  // it after its close.
  const std::vector<std::string> expected{"Main", "Side", "StackA"};
  EXPECT_EQ(Manager().ShownFormNames(), expected);
}

TEST_F(FormsUIManagerTest, ClearStackEmptiesTheStackWithoutTellingItsForms) {
  WriteForm("StackA", UIFormType::Normal, UIFormShowMode::ReverseChange);
  // The last argument sets the form's clear-stack flag, which takes effect when Fresh is shown.
  WriteForm("Fresh", UIFormType::Normal, UIFormShowMode::Normal, UIFormLucenyType::Lucency, true);
  Manager().ShowUIForms("StackA");
  RecordCloses();
  Manager().ShowUIForms("Fresh");
  EXPECT_EQ(Manager().StackCount(), 0u);
  // The stack went from one entry to none, but StackA got no hiding call and sent no close event,
  // so it stays on screen.
  EXPECT_TRUE(Shown("StackA"));
  EXPECT_EQ(Form("StackA")->hidings, 0);
  EXPECT_TRUE(closes.senders.empty());
  Manager().CloseUIForms("StackA");  // the stack no longer holds it
  EXPECT_TRUE(Shown("StackA"));
}

// A UIClose handler that shows another form while a HideOther form hides the rest.
TEST_F(FormsUIManagerTest, CloseHandlersMayShowFormsWhileOthersAreHidden) {
  WriteForm("Main", UIFormType::Normal, UIFormShowMode::Normal);
  WriteForm("Side", UIFormType::Normal, UIFormShowMode::Normal);
  WriteForm("Late", UIFormType::Normal, UIFormShowMode::Normal);
  WriteForm("Shop", UIFormType::Normal, UIFormShowMode::HideOther);
  Manager().ShowUIForms("Main");
  Manager().ShowUIForms("Side");
  struct Reopener {
    // Runs inside the manager's pass over its shown forms, for the close of Main and again for
    // that of Side, so the pass has to cope with a list that grows while it is being walked.
    void OnClose(const void*, Qorvin::GlobalEventArgs&) { UIManager::Instance().ShowUIForms("Late"); }
  } reopener;
  auto& events = Qorvin::FrameworkEntry::Instance().GetManager<Qorvin::EventManager>();
  events.Subscribe(Qorvin::GlobalEventConfig::UIClose, Qorvin::GlobalEventHandler::Bind<&Reopener::OnClose>(reopener));
  Manager().ShowUIForms("Shop");
  EXPECT_TRUE(Shown("Shop"));
  EXPECT_TRUE(Shown("Late"));
  EXPECT_FALSE(Shown("Main"));
  EXPECT_EQ(Form("Late")->hidings, 0) << "shown during the pass, not hidden by it";
  // The handler is bound to a local object and must be gone before the test returns; binding the
  // same method and object again names the handler to remove.
  events.Unsubscribe(Qorvin::GlobalEventConfig::UIClose,
                     Qorvin::GlobalEventHandler::Bind<&Reopener::OnClose>(reopener));
}

// One way for a load to fail: which files are on disk, and the text the log must then contain.
struct LoadFailure {
  // Becomes the end of the test's name, so it may hold only letters, digits and underscores.
  const char* what;
  bool writeCanvas;
  const char* formTemplate;  // null: no template file
  const char* logged;
};

class FormsLoadFailureTest : public FormScene, public ::testing::WithParamInterface<LoadFailure> {};

TEST_P(FormsLoadFailureTest, IsLoggedAndGivesNoFormEveryTime) {
  const LoadFailure& c = GetParam();
  // The files are changed before the first call of Manager(), because the canvas template is read
  // when the manager is set up.
  if (!c.writeCanvas) fs::remove(root / "Prefabs/UI/UICanvas.json");
  if (c.formTemplate != nullptr) WriteFile(root / "Prefabs/UI/Broken.json", c.formTemplate);
  RecordCloses();
  // The lambda calls Manager() before counting, so that the objects made for the manager and its
  // canvas are part of the baseline; otherwise they would look like form copies left behind.
  const std::size_t objectsBefore = [&] {
    Manager();
    return world.ObjectCount();
  }();
  // A failed load must not be remembered: the second attempt has to try again and log again, and
  // clearing the recent log makes each attempt prove its own messages.
  for (int attempt = 0; attempt < 2; ++attempt) {
    Engine::Log::ClearRecent();
    Manager().ShowUIForms("Broken");
    EXPECT_TRUE(Engine::Log::RecentContains(Engine::LogLevel::Info, c.logged)) << attempt;
    EXPECT_TRUE(Engine::Log::RecentContains(Engine::LogLevel::Info, "参数 uiFormName=Broken")) << attempt;
  }
  Manager().PreLoadUIForm("Broken");
  EXPECT_EQ(Manager().LoadedForm("Broken"), nullptr);
  EXPECT_EQ(Manager().GetUiForm("Broken"), nullptr);
  EXPECT_EQ(world.ObjectCount(), objectsBefore) << "no copy is left behind";
  EXPECT_TRUE(closes.senders.empty());
}

// Each case fails at a different step. BrokenJson stops in the middle of an object and cannot be
// parsed; NoFormComponent parses, but its root carries no form; NoCanvas has a good form template,
// so only the missing canvas can stop it.
INSTANTIATE_TEST_SUITE_P(
    Forms, FormsLoadFailureTest,
    ::testing::Values(
        LoadFailure{"NoTemplate", true, nullptr, "no copy of the form's template could be made: Broken 出现错误，请检查"},
        LoadFailure{"BrokenJson", true, "{\"root\": ", "no copy of the form's template could be made"},
        LoadFailure{"NoFormComponent", true, R"({"root": {"name": "Broken", "children": [{"name": "A"}]}})",
                    "baseUiForm==null! ,请先确认窗体预设对象上是否加载了baseUIForm的子类脚本！"},
        LoadFailure{"NoCanvas", false, R"({"root": {"name": "Broken", "components": [{"type": "TestForm"}]}})",
                    "the canvas root is missing: Broken 出现错误，请检查，参数 uiFormName=Broken"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(FormsUIManagerTest, MissingCanvasTemplateIsAnError) {
  fs::remove(root / "Prefabs/UI/UICanvas.json");
  // The manager itself still exists without its canvas; only the root is null. This is logged as
  // an error, while a form that cannot be loaded is logged at Info level.
  EXPECT_EQ(Manager().CanvasRoot(), nullptr);
  EXPECT_TRUE(Engine::Log::RecentContains(Engine::LogLevel::Error, "canvas template 'UICanvas' cannot be loaded"));
}

TEST_F(FormsUIManagerTest, DestroyedFormIsLoadedAgainOnItsNextShow) {
  WriteForm("Main", UIFormType::Normal, UIFormShowMode::Normal);
  Manager().ShowUIForms("Main");
  TestForm* first = Form("Main");
  // Destroys the object at once and not at the end of the frame, so the manager's entry is already
  // stale on the next line. GetUiForm must then give null, and the next show must treat the form
  // as neither shown nor loaded. The pointer in first is dead from here on.
  GameObject::DestroyImmediate(first->GetGameObject().Self());
  EXPECT_EQ(Manager().GetUiForm("Main"), nullptr);
  Manager().ShowUIForms("Main");
  ASSERT_NE(Form("Main"), nullptr);
  EXPECT_TRUE(Shown("Main"));
}

}  // namespace
}  // namespace FormTests

// Outside any namespace, so the form's name is its plain class name.
class PlainNameForm : public FormTests::TestForm {};

namespace FormTests {
namespace {

TEST_F(FormsUIManagerTest, CloseUIFormUsesTheClassNameWithoutItsFirstPart) {
  // Ties the type name used in the template to the class; it has to come before the show that
  // loads the template.
  Engine::ComponentRegistry::Global().Register<PlainNameForm>("PlainNameForm");
  WriteFile(root / "Prefabs/UI/PlainNameForm.json",
            R"({"root": {"name": "PlainNameForm", "components": [{"type": "PlainNameForm"}]}})");
  WriteForm("TestForm", UIFormType::Normal, UIFormShowMode::Normal);
  Manager().ShowUIForms("PlainNameForm");
  Manager().ShowUIForms("TestForm");
  auto* plain = dynamic_cast<PlainNameForm*>(Manager().LoadedForm("PlainNameForm"));
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->FormName(), "PlainNameForm");
  EXPECT_EQ(Form("TestForm")->FormName(), "TestForm") << "FormTests.TestForm loses its namespace";
  // A form closes itself under the name derived from its class, so this works only when that name
  // equals the one it was shown under. The template file therefore carries the class name.
  plain->CloseUIForm();
  EXPECT_FALSE(plain->GetGameObject().ActiveSelf());
  Form("TestForm")->CloseUIForm();
  EXPECT_FALSE(Shown("TestForm"));
  Form("TestForm")->OpenUIForm("TestForm");
  EXPECT_TRUE(Shown("TestForm"));
}

}  // namespace
}  // namespace FormTests

namespace FormTests::Nested::Deeper {
// Three namespaces deep: dropping only the first part would leave Nested.Deeper.NestedNameForm, a
// name under which no form was shown, and the form could not close itself.
class NestedNameForm : public FormTests::TestForm {};
}  // namespace FormTests::Nested::Deeper

namespace FormTests {
namespace {

TEST_F(FormsUIManagerTest, AFormInNestedNamespacesClosesUnderItsClassName) {
  Engine::ComponentRegistry::Global().Register<Nested::Deeper::NestedNameForm>("NestedNameForm");
  WriteFile(root / "Prefabs/UI/NestedNameForm.json",
            R"({"root": {"name": "NestedNameForm", "components": [{"type": "NestedNameForm"}]}})");
  Manager().ShowUIForms("NestedNameForm");
  auto* form = dynamic_cast<TestForm*>(Manager().LoadedForm("NestedNameForm"));
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->FormName(), "NestedNameForm");
  form->CloseUIForm();
  EXPECT_FALSE(Shown("NestedNameForm"));
  EXPECT_FALSE(form->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace FormTests

// Sets its UIType when it is woken, as game forms do.
class AwakeTypedForm : public FormTests::TestForm {
 protected:
  // The type set here decides the parent node and the mask, so the manager may read it only after
  // the form has been woken.
  void Awake() override {
    _CurrentUIType.UIForms_Type = Qorvin::CommonUI::UIFormType::PopUp;
    _CurrentUIType.UIForm_LucencyType = Qorvin::CommonUI::UIFormLucenyType::Translucence;
  }
};

namespace FormTests {
namespace {

TEST_F(FormsUIManagerTest, TemplateSavedInactiveSetsItsTypeBeforeItIsPlaced) {
  Engine::ComponentRegistry::Global().Register<AwakeTypedForm>("AwakeTypedForm");
  // An object saved inactive is not woken by being copied. If the manager placed the form before
  // waking it, the parent would follow the type it had before Awake, not PopUp.
  WriteFile(root / "Prefabs/UI/AwakeTypedForm.json",
            R"({"root": {"name": "AwakeTypedForm", "active": false, "components": [{"type": "AwakeTypedForm"}]}})");
  Manager().PreLoadUIForm("AwakeTypedForm");
  BaseUIForm* form = Manager().LoadedForm("AwakeTypedForm");
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->GetGameObject().Parent(), Manager().CanvasRoot()->FindChild("PopUp"));
  EXPECT_FALSE(form->GetGameObject().ActiveSelf()) << "kept hidden after loading";
  Manager().ShowUIForms("AwakeTypedForm");
  // The mask is shown because Awake chose Translucence, which proves that the lucency set there
  // was read as well as the form type.
  EXPECT_TRUE(Manager().CanvasRoot()->FindChild("PopUp/_UIMaskPanel")->ActiveSelf());
}

}  // namespace
}  // namespace FormTests
