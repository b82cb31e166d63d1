/*
 * Checks the panel manager and the base panel with small scenes written as JSON. The first group
 * covers how panels are collected, looked up by class and shown or hidden through the manager,
 * including failed lookups and a change of scene. The second group takes one hidden ProbePanel and
 * follows its arguments and callbacks over several shows and hides. One rule runs through the
 * callback tests: a show drops the callbacks of the showing before it, while a hide leaves them in
 * place.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "tests/ui/panels/PanelTestScene.h"

namespace PanelTests {
namespace {

using Engine::GameObject;
using Nubo::PanelLookupError;
using Nubo::UIManager;

// Builds the JSON of one child object. extra lands inside the component's braces right after its
// type, so it has to begin with a comma, as in , "fields": {"addToUIManager": false}.
std::string Panel(const std::string& name, const std::string& type, bool active, const std::string& extra = "") {
  return R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
         R"(, "components": [{"type": "RectTransform"}, {"type": ")" + type + R"(")" + extra + "}]}";
}

class PanelsManagerTest : public PanelScene {};

TEST_F(PanelsManagerTest, RegistersEveryPanelByClassAndInitialisesItsShownState) {
  // Places four panels. Hidden turns addToUIManager off, which keeps it out of the lookup by class
  // but not out of Panels().
  LoadPanels(Panel("Probe", "ProbePanel", true) + "," +                                  //
             R"({"name": "Group", "active": false, "children": [)" +                     //
             Panel("FirstOther", "OtherPanel", true) + "]}," +                           //
             Panel("SecondOther", "OtherPanel", false) + "," +                           //
             Panel("Hidden", "ProbePanel", false, R"(, "fields": {"addToUIManager": false})"));
  UIManager& manager = UIManager::Instance();
  EXPECT_EQ(manager.Panels().size(), 4u) << "inactive panels are collected too";

  EXPECT_EQ(&manager.GetPanel<OtherPanel>().GetGameObject(), GameObject::Find("Panels")->FindChild("SecondOther"))
      << "the later panel of a class wins";
  auto& probe = manager.GetPanel<ProbePanel>();
  EXPECT_EQ(probe.GetGameObject().Name(), "Probe") << "not replaced by the unregistered one";
  EXPECT_TRUE(probe.isShowIng);

  // FirstOther is switched on but its parent Group is not, so this pins isShowIng to the state in
  // the hierarchy and not to the object's own switch.
  for (const auto& handle : manager.Panels()) {
    const Nubo::UIPanel* panel = handle.Get();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->isShowIng, panel->GetGameObject().ActiveInHierarchy()) << panel->GetGameObject().Name();
  }
  const std::vector<std::string> shown{"PanelTests.ProbePanel"};
  EXPECT_EQ(manager.ShownPanelNames(), shown);
  EXPECT_EQ(&manager.Init(), &manager) << "a second Init changes nothing";
  EXPECT_EQ(manager.Panels().size(), 4u);
}

TEST_F(PanelsManagerTest, UnregisteredClassesAreLookupFailuresThatShowNothing) {
  LoadPanels(Panel("Hidden", "ProbePanel", false, R"(, "fields": {"addToUIManager": false})"));
  UIManager& manager = UIManager::Instance();
  EXPECT_THROW(manager.GetPanel<ProbePanel>(), PanelLookupError);
  EXPECT_THROW(manager.ShowPanel<ProbePanel>(), PanelLookupError);
  EXPECT_THROW(manager.HidePanel<ProbePanel>(), PanelLookupError);
  EXPECT_THROW(NeverPlacedPanel::ShowPanel(1), PanelLookupError);
  // The failed ShowPanel above must not have switched on the panel that opted out.
  EXPECT_FALSE(GameObject::Find("Panels")->FindChild("Hidden")->ActiveSelf());
  // A try block in place of EXPECT_THROW gives access to the message. The handler also requires
  // the lookup error to be catchable as std::out_of_range.
  try {
    manager.GetPanel<OtherPanel>();
    ADD_FAILURE() << "a class with no panel must be a lookup failure";
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("PanelTests.OtherPanel"), std::string::npos) << e.what();
  }
}

TEST_F(PanelsManagerTest, InstanceWithoutAPanelRootFailsAndMakesNothing) {
  // No scene is loaded yet. Comparing the object count before and after shows that a failed lookup
  // does not create a manager.
  const std::size_t objects = world.ObjectCount();
  EXPECT_EQ(UIManager::TryInstance(), nullptr);
  EXPECT_THROW(UIManager::Instance(), PanelLookupError);
  EXPECT_EQ(world.ObjectCount(), objects);
  EXPECT_TRUE(Engine::Log::RecentContains(Engine::LogLevel::Error, "no panel manager in the loaded scenes"));

  LoadPanels(Panel("Probe", "ProbePanel", false));
  // A handle, unlike a raw pointer, can be asked later whether its object still exists: it reads
  // null once the second scene has replaced the first.
  const Engine::Handle<UIManager> first(&UIManager::Instance());
  LoadPanels(Panel("Probe", "ProbePanel", true), "Again");
  EXPECT_EQ(first.Get(), nullptr);
  UIManager& second = UIManager::Instance();
  EXPECT_TRUE(second.GetPanel<ProbePanel>().isShowIng) << "the new scene's panels are registered";
}

TEST_F(PanelsManagerTest, ShowAndHideThroughTheManagerAndTheStaticEntries) {
  LoadPanels(Panel("Probe", "ProbePanel", false));
  UIManager& manager = UIManager::Instance();
  ProbePanel& probe = manager.ShowPanel<ProbePanel>();
  EXPECT_TRUE(probe.GetGameObject().ActiveSelf());
  EXPECT_TRUE(probe.isShowIng);
  EXPECT_EQ(probe.shows, 1);
  manager.HidePanel<ProbePanel>();
  EXPECT_FALSE(probe.GetGameObject().ActiveSelf());
  EXPECT_FALSE(probe.isShowIng);
  EXPECT_EQ(probe.hides, 1);
  EXPECT_FALSE(probe.hideArg.has_value());
}

class PanelsCallbackTest : public PanelScene {
 protected:
  void SetUp() override {
    LoadPanels(Panel("Probe", "ProbePanel", false));
    probe = &UIManager::Instance().GetPanel<ProbePanel>();
  }
  // Points into the scene that SetUp loads, so it is valid until another scene is loaded.
  ProbePanel* probe = nullptr;
};

TEST_F(PanelsCallbackTest, ShowKeepsEarlierArgumentsWhenGivenNone) {
  probe->Show({std::any(7), std::any(std::string("cash"))});
  ASSERT_EQ(probe->Args.size(), 2u);
  // No arguments means keep the old ones. A non-empty list replaces the whole list, so the single
  // value further down leaves a size of 1, not 3.
  probe->Show();
  ASSERT_EQ(probe->Args.size(), 2u);
  EXPECT_EQ(std::any_cast<int>(probe->Args[0]), 7);
  EXPECT_EQ(std::any_cast<std::string>(probe->Args[1]), "cash");
  probe->Show({std::any(1.5f)});
  ASSERT_EQ(probe->Args.size(), 1u);
  EXPECT_EQ(std::any_cast<float>(probe->Args[0]), 1.5f);
}

TEST_F(PanelsCallbackTest, HideCallbackBelongsToOneShowingAndSeesEachHideArgument) {
  std::vector<std::string> seen;
  auto record = [&seen](const std::any& arg) {
    // A hide without an argument passes an empty any, on which any_cast would throw.
    seen.push_back(arg.has_value() ? std::any_cast<std::string>(arg) : std::string("none"));
  };
  probe->OnPanelHide(record);
  probe->Show();
  probe->Hide(std::string("x"));
  EXPECT_TRUE(seen.empty()) << "attached before the show: cleared by it";

  probe->Show().OnPanelHide(record);
  probe->Hide(std::string("x"));
  // The panel is hidden already, yet the callback runs for this hide and for the next one too.
  probe->Hide(std::string("y"));
  probe->Hide();
  const std::vector<std::string> expected{"x", "y", "none"};
  EXPECT_EQ(seen, expected);
  EXPECT_FALSE(probe->hideArg.has_value()) << "the last hide passed nothing";

  probe->Show();
  probe->Hide(std::string("z"));
  EXPECT_EQ(seen.size(), 3u) << "the next show ended that showing";
}

TEST_F(PanelsCallbackTest, ShowCallbackRunsOnlyWhenThePanelInvokesIt) {
  int runs = 0;
  probe->Show().OnPanelShow([&runs] { ++runs; });
  EXPECT_EQ(runs, 0);
  // Show by itself does not run the callback. Invoking it does not use it up either, so two calls
  // count 2.
  probe->InvokeShowAction();
  probe->InvokeShowAction();
  EXPECT_EQ(runs, 2);
  probe->Show();
  probe->InvokeShowAction();
  EXPECT_EQ(runs, 2);
}

TEST_F(PanelsCallbackTest, HideCallbackMayShowThePanelAgain) {
  int hides = 0;
  // Runs inside Hide and shows the panel again, which drops the very callback being run. The state
  // set by this inner show has to last after Hide returns.
  probe->Show().OnPanelHide([this, &hides](const std::any&) {
    ++hides;
    probe->Show();
  });
  probe->Hide();
  EXPECT_EQ(hides, 1);
  EXPECT_TRUE(probe->isShowIng);
  EXPECT_TRUE(probe->GetGameObject().ActiveSelf());
  probe->Hide();
  EXPECT_EQ(hides, 1) << "the show inside the callback cleared it";
}

}  // namespace
}  // namespace PanelTests
