// A world for the game views: the real form and panel templates of data/Prefabs/UI in a fresh
// loose-file folder (Editor load mode) with a grey material and one-pixel pictures under the
// names the views load, a fresh persistent folder for the player record, the component types
// registered, and recorders for the game events. Frames advance by a fixed 1/60 s.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "framework/assets/AssetManagerProvider.h"
#include "framework/assets/AssetsConfigs.h"
#include "framework/core/FrameworkEntry.h"
#include "framework/events/EventManager.h"
#include "game/core/DataManager.h"
#include "game/core/PPSystem.h"
#include "game/views/GameUIForm.h"
#include "game/views/GameViewRegistration.h"
#include "platform/effects/EffectsRegistration.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/store/DataFolders.h"
#include "platform/ui/UIRegistration.h"
#include "platform/ui/UIScreen.h"
#include "ui/forms/UIManager.h"
#include "ui/panels/PanelRegistration.h"

namespace GameViewsTests {

namespace fs = std::filesystem;

// Counts the throws of one game event and keeps a copy of what the handler saw.
struct EventRecorder {
  int count = 0;
  std::vector<int> ranks;  // GetGiftBox ranks, CountDownOver / PropCountDownOver types
  std::function<void(Qorvin::GlobalEventArgs&)> onThrow;
  void OnEvent(const void*, Qorvin::GlobalEventArgs& e) {
    ++count;
    if (onThrow) onThrow(e);
  }
};

class GameViewsScene : public ::testing::Test {
 protected:
  GameViewsScene() : world(Settings()) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string folder =
        "noteswipe-views-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name();
    std::replace(folder.begin(), folder.end(), '/', '_');
    root = fs::temp_directory_path() / folder;
    fs::remove_all(root);
    fs::create_directories(root / "Prefabs/UI");
    for (const auto& entry : fs::directory_iterator(fs::path(NOTESWIPE_SOURCE_DIR) / "data/Prefabs/UI")) {
      fs::copy_file(entry.path(), root / "Prefabs/UI" / entry.path().filename());
    }
    WriteFile(root / "Materials/ImageGrey.json", R"({"kind": "Grey"})");
    for (const std::string& name : Pictures()) WritePicture(name);
    saved = {Qorvin::AssetsConfigs::LoadAssetMode, Qorvin::AssetsConfigs::GameResPath};
    Qorvin::AssetsConfigs::LoadAssetMode = Qorvin::AssetLoadMode::Editor;
    Qorvin::AssetsConfigs::GameResPath = root.string();
    Engine::DataFolders::SetPersistent(root / "persistent");
    fs::create_directories(root / "persistent");

    Engine::RegisterUIComponents();
    Engine::RegisterEffectComponents();
    Nubo::RegisterPanelComponents();
    RegisterGameViewTypes();
    world.SetAssetProvider(std::make_shared<Qorvin::AssetManagerProvider>());
    Qorvin::FrameworkEntry::Instance();  // the asset module behind the provider lives there
    Engine::UIScreen::SetSize({1080.f, 1920.f});
    Engine::Log::SetStderr(false);
    Engine::Log::ClearRecent();
    PPSystem pacingOff(false);
    DataManager::Instance().LoadPlayerInfo();
  }
  ~GameViewsScene() override {
    PPSystem pacingOff(false);
    Qorvin::AssetsConfigs::LoadAssetMode = saved.mode;
    Qorvin::AssetsConfigs::GameResPath = saved.gameRes;
    Engine::DataFolders::SetPersistent({});
    Engine::Log::SetStderr(true);
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }

  static Engine::WorldSettings Settings() {
    Engine::WorldSettings settings;
    settings.maximumDeltaTime = 10.f;  // lets a test make one long frame
    return settings;
  }

  static std::vector<std::string> Pictures() {
    std::vector<std::string> names = {"Money/Gold", "Money/Cow", "Money/Star"};
    for (int i = 1; i <= 7; ++i) names.push_back("Money/" + std::to_string(i));
    for (int i = 1; i <= 9; ++i) names.push_back("MoneyString/" + std::to_string(i));
    for (int i = 1; i <= 3; ++i) names.push_back("GameBg/" + std::to_string(i));
    return names;
  }

  static void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  // A one-pixel PNG: enough for the views, which only choose pictures by name.
  void WritePicture(const std::string& name) const {
    static const unsigned char png[] = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00,
        0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00,
        0x00, 0x00, 0x0d, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0xfc, 0xcf, 0xc0, 0xf0, 0x1f, 0x00, 0x05,
        0x05, 0x02, 0x00, 0x5f, 0xc8, 0xf1, 0xd2, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42,
        0x60, 0x82};
    const fs::path path = root / "Textures" / (name + ".png");
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png), sizeof png);
  }

  // Runs frames of 1/60 s for about that many seconds of scaled time (at time scale 1).
  void Run(double seconds) {
    const int frames = static_cast<int>(std::lround(seconds * 60.0));
    for (int i = 0; i < frames; ++i) world.RunFrame(1.f / 60.f);
  }

  Qorvin::EventManager& Events() { return Qorvin::FrameworkEntry::Instance().GetManager<Qorvin::EventManager>(); }
  void Record(Qorvin::GlobalEventConfig id, EventRecorder& recorder) {
    Events().Subscribe(id, Qorvin::GlobalEventHandler::Bind<&EventRecorder::OnEvent>(recorder));
  }
  template <class Args>
  void Throw() {
    Events().Throw(this, Qorvin::ReferencePool::Acquire<Args>());
  }

  Qorvin::CommonUI::UIManager& Forms() { return Qorvin::CommonUI::UIManager::Instance(); }
  template <class Form>
  Form* LoadedForm(const std::string& name) {
    return dynamic_cast<Form*>(Forms().LoadedForm(name));
  }
  bool Shown(const std::string& name) {
    Qorvin::CommonUI::BaseUIForm* form = Forms().LoadedForm(name);
    return form != nullptr && form->GetGameObject().ActiveInHierarchy();
  }

  // Shows the HUD over this record (the record the game would have loaded).
  GameUIForm& ShowHud(const PlayerInfo& record = {}) {
    DataManager::Instance().playerInfo = record;
    Forms().ShowUIForms("GameUIForm");
    GameUIForm* hud = LoadedForm<GameUIForm>("GameUIForm");
    if (hud == nullptr) throw std::runtime_error("the HUD did not load: " + Engine::Log::Recent().back().text);
    return *hud;
  }

  fs::path root;
  Engine::World world;

 private:
  struct Saved {
    Qorvin::AssetLoadMode mode;
    std::string gameRes;
  } saved;
};

}  // namespace GameViewsTests
