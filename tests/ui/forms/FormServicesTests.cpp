/*
 * Covers the services that forms rely on: built-in resource files, key/value configuration,
 * language texts, the resource cache and the click listener. The fixture points BuiltInResources
 * at a Resources folder inside the test's own directory, and a case writes its files there before
 * loading them by a name without extension. The configuration table and the singletons are shared
 * across the process, so what was loaded earlier can decide a result. Configuration faults surface
 * as an exception, while missing texts and assets give an empty result and a log entry.
 */
#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"
#include "tests/ui/forms/FormTestScene.h"
#include "ui/forms/BuiltInResources.h"
#include "ui/forms/ConfigManagerByJson.h"
#include "ui/forms/EventTriggerListener.h"
#include "ui/forms/JsonAnlysisException.h"
#include "ui/forms/LauguageMgr.h"
#include "ui/forms/ResourcesMgr.h"

namespace FormTests {
namespace {

using Engine::GameObject;

// Built-in resources in the fixture's own folder.
class FormsServicesTest : public FormScene {
 protected:
  // The base constructor has already chosen and emptied root, so the resources start from a clean
  // folder.
  FormsServicesTest() {
    BuiltInResources::SetRoot(root / "Resources");
    fs::create_directories(root / "Resources");
  }
  // Runs before the base destructor deletes the folder, so the process-wide root does not go on
  // pointing at it.
  ~FormsServicesTest() override { BuiltInResources::SetRoot({}); }
  void WriteResource(const std::string& relative, const std::string& text) const {
    WriteFile(root / "Resources" / relative, text);
  }
};

TEST_F(FormsServicesTest, ConfigReadsKeyValuePairsAndReplacesTheSharedTable) {
  WriteResource("Settings.json", R"({"ConfigInfo": [{"Key": "a", "Value": "1"}, {"Key": "b", "Value": "two"}]})");
  ConfigManagerByJson config("Settings");
  // The count is static and belongs to the shared table, not to config. Loading "" further down is
  // no error: it takes the count from 2 to 0 while config still exists.
  EXPECT_EQ(ConfigManagerByJson::GetAppSettingMaxNumber(), 2u);
  EXPECT_EQ(config.AppSetting().at("b"), "two");
  ConfigManagerByJson empty("");
  EXPECT_EQ(ConfigManagerByJson::GetAppSettingMaxNumber(), 0u);
}

struct BadConfig {
  const char* what;
  const char* text;  // null: no file
};

// Combines the resources folder with one bad document per test.
class FormsBadConfigTest : public FormsServicesTest, public ::testing::WithParamInterface<BadConfig> {};

TEST_P(FormsBadConfigTest, ThrowsTheAnalysisExceptionAndLeavesTheTableEmpty) {
  // Fills the table with one entry first. Without it, the final count of 0 would also hold if a
  // failed load left the old table alone.
  WriteResource("Good.json", R"({"ConfigInfo": [{"Key": "a", "Value": "1"}]})");
  ConfigManagerByJson good("Good");
  ASSERT_EQ(ConfigManagerByJson::GetAppSettingMaxNumber(), 1u);
  // The file is Bad.txt here and .json elsewhere, yet both are found by the bare name. With a null
  // text no file is written, and the same exception is expected.
  if (GetParam().text != nullptr) WriteResource("Bad.txt", GetParam().text);
  try {
    ConfigManagerByJson bad("Bad");
    FAIL() << "no exception";
  } catch (const JsonAnlysisException& e) {
    EXPECT_STREQ(e.what(),
                 "Qorvin.CommonUI.ConfigManagerByJson/InitAndAnalysisJson()/Json Analysis Exception ! "
                 "Parameter jsonPath=Bad");
  }
  EXPECT_EQ(ConfigManagerByJson::GetAppSettingMaxNumber(), 0u);
}

// NumberValue shows that a value must be a string, since 1 is refused where "1" is taken.
// RepeatedKey shows that a second "a" is an error and does not overwrite the first.
INSTANTIATE_TEST_SUITE_P(
    Forms, FormsBadConfigTest,
    ::testing::Values(BadConfig{"Missing", nullptr}, BadConfig{"NotJson", "{\"ConfigInfo\": ["},
                      BadConfig{"NoList", R"({"Config": []})"},
                      BadConfig{"NumberValue", R"({"ConfigInfo": [{"Key": "a", "Value": 1}]})"},
                      BadConfig{"RepeatedKey",
                                R"({"ConfigInfo": [{"Key": "a", "Value": "1"}, {"Key": "a", "Value": "2"}]})"}),
    [](const auto& info) { return std::string(info.param.what); });

// Every document of the JSON test suite is read as a key/value file: taken or refused with the
// analysis exception, never a crash or another error.
TEST_F(FormsServicesTest, EveryJsonTestSuiteDocumentIsReadOrRefused) {
  const fs::path suite = fs::path(NOTESWIPE_SHARED_DIR) / "testdata/JSONTestSuite/test_parsing";
  ASSERT_TRUE(fs::is_directory(suite)) << suite;
  int documents = 0;
  for (const auto& entry : fs::directory_iterator(suite)) {
    if (entry.path().extension() != ".json") continue;
    ++documents;
    // The documents take turns under one name, so the copy must overwrite the previous one, and
    // the constructor must read the file afresh on each pass.
    fs::copy_file(entry.path(), root / "Resources/Suite.json", fs::copy_options::overwrite_existing);
    try {
      ConfigManagerByJson config("Suite");
    } catch (const JsonAnlysisException&) {
      EXPECT_EQ(ConfigManagerByJson::GetAppSettingMaxNumber(), 0u) << entry.path().filename();
    }
  }
  // Guards against an empty folder, where the loop would pass without reading anything.
  EXPECT_GT(documents, 0);
}

TEST_F(FormsServicesTest, ResourcePathsCannotLeaveTheResourcesFolder) {
  // The file exists and is well formed, so the refusals below can come only from where it lies.
  WriteFile(root / "Outside.json", R"({"ConfigInfo": []})");
  EXPECT_EQ(BuiltInResources::LoadAs<Engine::TextAsset>("../Outside"), nullptr);
  // Joining an absolute path to a folder with the filesystem library drops the folder, so this
  // form needs refusing as much as the one with dots.
  EXPECT_EQ(BuiltInResources::LoadAs<Engine::TextAsset>((root / "Outside").string()), nullptr);
  EXPECT_THROW(ConfigManagerByJson("../Outside"), JsonAnlysisException);
}

// The singleton reads its file once per process, so this is its only test.
TEST_F(FormsServicesTest, LanguageTextsComeFromTheirFileAndUnknownIdsAreLogged) {
  WriteResource("LauguageJSONConfig.json",
                R"({"ConfigInfo": [{"Key": "Ok", "Value": "好的"}, {"Key": "Blank", "Value": ""}]})");
  // The language file has to be written before this first use.
  const LauguageMgr& texts = LauguageMgr::Instance();
  EXPECT_EQ(texts.FromIdGetText("Ok"), "好的");
  EXPECT_EQ(texts.FromIdGetText(""), "");
  // Blank is in the file with an empty value, yet it is logged just like an id that is not there.
  // Clearing the log in each pass ties the message to its own id.
  for (const char* id : {"Blank", "Nothing"}) {
    Engine::Log::ClearRecent();
    EXPECT_EQ(texts.FromIdGetText(id), "") << id;
    EXPECT_TRUE(Engine::Log::RecentContains(
        Engine::LogLevel::Info,
        std::string("Qorvin.CommonUI.LauguageMgr/ShowText()/ Query is Null!  Parameter lauguageID: ") + id));
  }
}

TEST_F(FormsServicesTest, ResourcesAreKeptOnlyWhenAskedAndCopiesAreMade) {
  WriteResource("Items/Coin.json", R"({"root": {"name": "Coin", "children": [{"name": "Face"}]}})");
  ResourcesMgr& resources = ResourcesMgr::Instance();
  const auto once = resources.LoadResource<Engine::TemplateAsset>("Items/Coin", false);
  ASSERT_NE(once, nullptr);
  EXPECT_TRUE(resources.Table().empty());
  const auto kept = resources.LoadResource<Engine::TemplateAsset>("Items/Coin", true);
  // The variable once still holds the first object, so its address cannot be reused and different
  // pointers do mean a second load.
  EXPECT_NE(kept, once) << "loaded again";
  // With the file gone, the next load can succeed only from the table. The flag therefore decides
  // whether a new load is stored, not whether a stored one is used.
  fs::remove(root / "Resources/Items/Coin.json");
  EXPECT_EQ(resources.LoadResource<Engine::TemplateAsset>("Items/Coin", false), kept) << "kept";

  GameObject* copy = resources.LoadAsset("Items/Coin", true);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Name(), "Coin");
  EXPECT_NE(copy->FindChild("Face"), nullptr);

  Engine::Log::ClearRecent();
  // A missing asset gives two errors, one from the lookup and one from the cloning. Nothing is
  // entered in the table even though keeping was asked for.
  EXPECT_EQ(resources.LoadAsset("Items/Gone", true), nullptr);
  EXPECT_TRUE(Engine::Log::RecentContains(
      Engine::LogLevel::Error, "Qorvin.CommonUI.ResourcesMgr/GetInstance()/TResource 提取的资源找不到，请检查。 path=Items/Gone"));
  EXPECT_TRUE(Engine::Log::RecentContains(Engine::LogLevel::Error,
                                          "Qorvin.CommonUI.ResourcesMgr/LoadAsset()/克隆资源不成功，请检查。 path=Items/Gone"));
  EXPECT_EQ(resources.Table().count("Items/Gone"), 0u);
}

// Through the real pointer path: the canvas raycaster, the event system and the listener.
TEST_F(FormsServicesTest, RegisteredButtonsReceiveClicksThroughTheListener) {
  WriteFile(root / "Prefabs/UI/Menu.json", R"({"root": {"name": "Menu", "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": [1080, 1920]}}, {"type": "TestForm"}],
    "children": [{"name": "Row", "components": [{"type": "RectTransform"}], "children": [
      {"name": "Play", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [200, 100],
        "anchoredPosition": [0, 300]}}, {"type": "Image"}]}]},
      {"name": "Back", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [200, 100],
        "anchoredPosition": [0, -300]}}, {"type": "Image"}]}]}})");
  Manager().ShowUIForms("Menu");
  TestForm* menu = Form("Menu");
  ASSERT_NE(menu, nullptr);
  std::vector<std::string> clicked;
  auto record = [&clicked](GameObject& go) { clicked.push_back(go.Name()); };
  menu->RigisterButtonObjectEvent("Play", record);  // found below Row
  // The later registration for Back must replace this one; if both stayed, the click would report
  // a failure.
  menu->RigisterButtonObjectEvent("Back", [](GameObject&) { ADD_FAILURE() << "replaced"; });
  menu->RigisterButtonObjectEvent("Back", record);
  // A name that no child has must be passed over quietly.
  menu->RigisterButtonObjectEvent("NoSuchButton", record);
  EXPECT_EQ(menu->GetGameObject().FindChild("Row/Play")->GetComponent<EventTriggerListener>() != nullptr, true);

  // Press and release get a frame each, so the event system sees the button go down before it
  // comes up.
  auto tap = [this](float x, float y) {
    Engine::PointerInput::Current().PressAt(x, y);
    world.RunFrame(1.f / 60.f);
    Engine::PointerInput::Current().ReleaseAt(x, y);
    world.RunFrame(1.f / 60.f);
  };
  // Pointer y grows downwards from the top while anchoredPosition grows upwards. Play lies 300
  // above the centre of the 1920-high screen, so it is tapped at 960 - 300 = 660, and Back at
  // 1260.
  tap(540.f, 960.f - 300.f);
  tap(540.f, 960.f + 300.f);
  tap(540.f, 960.f);  // between the buttons: nothing registered there
  const std::vector<std::string> expected{"Play", "Back"};
  EXPECT_EQ(clicked, expected);

  EventTriggerListener& listener = EventTriggerListener::Get(*menu->GetGameObject().FindChild("Back"));
  EXPECT_EQ(listener.HandledEvents(), static_cast<std::uint32_t>(Engine::UIEvent::PointerClick))
      << "only the set callbacks are claimed";
  // Asking again for the same object must return the listener it already has; a second one would
  // not hold the registered callback.
  EXPECT_EQ(&EventTriggerListener::Get(*menu->GetGameObject().FindChild("Back")), &listener);
}

}  // namespace
}  // namespace FormTests
