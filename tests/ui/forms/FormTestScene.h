// A world with the form framework's data in a fresh loose-file folder (Editor load mode): the
// real canvas template from data/ plus small form templates written by the tests, and a recorder
// of the UIClose events. Test forms are one configurable class whose UIType comes from its
// template's fields, so each template is a form of another kind.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "framework/assets/AssetsConfigs.h"
#include "framework/core/FrameworkEntry.h"
#include "framework/events/EventManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/ui/UIRegistration.h"
#include "platform/ui/UIScreen.h"
#include "ui/forms/BaseUIForm.h"
#include "ui/forms/UIManager.h"

namespace FormTests {

namespace fs = std::filesystem;
using namespace Qorvin::CommonUI;

// Counts the calls to the four display-state methods and passes them on, so the base behaviour
// stays in force while tests check which transitions happened. The using lines make the base
// class's open, close and button methods callable from a test.
class TestForm : public BaseUIForm {
 public:
  int displays = 0, hidings = 0, redisplays = 0, freezes = 0;

  void Display() override {
    ++displays;
    BaseUIForm::Display();
  }
  void Hiding() override {
    ++hidings;
    BaseUIForm::Hiding();
  }
  void Redisplay() override {
    ++redisplays;
    BaseUIForm::Redisplay();
  }
  void Freeze() override {
    ++freezes;
    BaseUIForm::Freeze();
  }
  using BaseUIForm::CloseUIForm;
  using BaseUIForm::OpenUIForm;
  using BaseUIForm::RigisterButtonObjectEvent;
};

// Called from the fixture's constructor, so it runs again for each test in the process and the
// registration has to bear repeating. A setter writes its template field straight into the form's
// UIType.
inline void RegisterTestForms() {
  Engine::RegisterUIComponents();
  // Templates give enum values as plain integers, and the cast checks no range: a number outside
  // the enum is stored as it is.
  auto readEnum = [](const nlohmann::json& v, auto& field) {
    field = static_cast<std::remove_reference_t<decltype(field)>>(v.get<int>());
  };
  Engine::ComponentRegistry::Global()
      .Register<TestForm>("TestForm")
      .Setter("formType", [readEnum](TestForm& f, const nlohmann::json& v, Engine::FieldContext&) {
        readEnum(v, f.CurrentUIType().UIForms_Type);
      })
      .Setter("showMode", [readEnum](TestForm& f, const nlohmann::json& v, Engine::FieldContext&) {
        readEnum(v, f.CurrentUIType().UIForms_ShowMode);
      })
      .Setter("lucency", [readEnum](TestForm& f, const nlohmann::json& v, Engine::FieldContext&) {
        readEnum(v, f.CurrentUIType().UIForm_LucencyType);
      })
      .Setter("clearStack", [](TestForm& f, const nlohmann::json& v, Engine::FieldContext&) {
        f.CurrentUIType().IsClearStack = v.get<bool>();
      });
}

// Creates the folders on the way, so tests can write to nested paths directly. The file is closed
// on return and can be loaded at once.
inline void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Counts UIClose events and remembers their senders.
struct CloseRecorder {
  std::vector<const void*> senders;
  void OnClose(const void* sender, Qorvin::GlobalEventArgs& e) {
    EXPECT_EQ(e.Id(), static_cast<int>(Qorvin::GlobalEventConfig::UIClose));
    senders.push_back(sender);
  }
  // Senders are compared as addresses and not dereferenced, so counting works even after the
  // sender has been destroyed.
  int CountFrom(const void* sender) const {
    return static_cast<int>(std::count(senders.begin(), senders.end(), sender));
  }
};

class FormScene : public ::testing::Test {
 protected:
  // The work is done here and not in SetUp, so derived constructors can already use root, and a
  // derived SetUp need not call this one.
  FormScene() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string folder =
        "noteswipe-forms-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name();
    // Parameterised tests have slashes in their names, as in Forms/FormsBadConfigTest, which would
    // otherwise turn into nested folders.
    std::replace(folder.begin(), folder.end(), '/', '_');
    root = fs::temp_directory_path() / folder;
    // Clears what an interrupted run with the same process id and test name may have left.
    fs::remove_all(root);
    // These settings are global to the process, so the old values are kept before the change and
    // put back by the destructor.
    saved = {Qorvin::AssetsConfigs::LoadAssetMode, Qorvin::AssetsConfigs::GameResPath};
    Qorvin::AssetsConfigs::LoadAssetMode = Qorvin::AssetLoadMode::Editor;
    Qorvin::AssetsConfigs::GameResPath = root.string();
    // Depends on root alone. A test can call WriteCanvas again with other JSON before the canvas
    // is loaded.
    WriteCanvas(ReadFile(fs::path(NOTESWIPE_SOURCE_DIR) / "data/Prefabs/UI/UICanvas.json"));
    // Tap positions in the tests are worked out for this size, with the centre at 540, 960.
    Engine::UIScreen::SetSize({1080.f, 1920.f});
    RegisterTestForms();
    // Comes last, so messages logged during this set-up do not count in a test's log checks.
    Engine::Log::ClearRecent();
  }
  ~FormScene() override {
    Qorvin::AssetsConfigs::LoadAssetMode = saved.mode;
    Qorvin::AssetsConfigs::GameResPath = saved.gameRes;
    // With an error code, a failed clean-up is ignored; an exception leaving a destructor would
    // end the whole run.
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }

  void WriteCanvas(const std::string& json) const { WriteFile(root / "Prefabs/UI/UICanvas.json", json); }

  // A form template named name: a root with a TestForm of these settings and a child "Body".
  void WriteForm(const std::string& name, UIFormType type, UIFormShowMode mode,
                 UIFormLucenyType lucency = UIFormLucenyType::Lucency, bool clearStack = false) const {
    // The enums go out as numbers, matching what readEnum expects, and clearStack as a JSON
    // boolean, which its setter reads as bool. Type 2 with mode 0 gives "formType": 2, "showMode":
    // 0.
    const std::string fields = R"({"formType": )" + std::to_string(static_cast<int>(type)) +
                               R"(, "showMode": )" + std::to_string(static_cast<int>(mode)) +
                               R"(, "lucency": )" + std::to_string(static_cast<int>(lucency)) +
                               R"(, "clearStack": )" + (clearStack ? "true" : "false") + "}";
    // The name is pasted into the JSON without escaping and also becomes the file name, so it must
    // hold no quotes, backslashes or slashes.
    WriteFile(root / "Prefabs/UI" / (name + ".json"),
              R"({"root": {"name": ")" + name + R"(", "components": [{"type": "RectTransform"}, )"
              R"({"type": "TestForm", "fields": )" + fields + R"(}], "children": [{"name": "Body"}]}})");
  }

  UIManager& Manager() { return UIManager::Instance(); }
  // Gives null both for a form that is not loaded and for one that is not a TestForm.
  TestForm* Form(const std::string& name) { return dynamic_cast<TestForm*>(Manager().LoadedForm(name)); }
  bool Shown(const std::string& name) {
    TestForm* form = Form(name);
    // A loaded form counts as shown only while it and its parents are active, so a hidden one
    // gives false just like one that is not loaded.
    return form != nullptr && form->GetGameObject().ActiveInHierarchy();
  }

  // Must be called before the closings a test wants to count, since earlier events are not
  // recorded.
  void RecordCloses() {
    Qorvin::FrameworkEntry::Instance().GetManager<Qorvin::EventManager>().Subscribe(
        Qorvin::GlobalEventConfig::UIClose, Qorvin::GlobalEventHandler::Bind<&CloseRecorder::OnClose>(closes));
  }

  fs::path root;
  CloseRecorder closes;
  // Declared after closes and so destroyed before it: the recorder still exists while the world
  // goes down.
  Engine::World world;

 private:
  struct Saved {
    Qorvin::AssetLoadMode mode;
    std::string gameRes;
  } saved;
};

}  // namespace FormTests
