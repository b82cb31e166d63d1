// A headless world on the built data (the bundles and scenes of <build>/data), with a fresh
// persistent folder, a bound preferences store committed at the end of each frame, and the
// framework's asset module as the world's asset provider. Frames are fixed 1/60 s steps.
#pragma once

#include "framework/assets/AssetManagerProvider.h"
#include "framework/assets/AssetsConfigs.h"
#include "platform/effects/EffectsRegistration.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneSource.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/store/DataFolders.h"
#include "platform/store/PreferencesStore.h"
#include "platform/store/Prefs.h"
#include "platform/store/PrefsAutoCommit.h"
#include "platform/ui/UIRegistration.h"
#include "platform/ui/UISystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace GameTests {

// Call it from a running test, since current_test_info() is null outside one. Process id, suite
// and test name keep parallel runs apart; a second call with the same prefix in one test empties
// the folder again.
inline std::filesystem::path TestFolder(const std::string& prefix) {
  const auto* info = testing::UnitTest::GetInstance()->current_test_info();
  auto folder = std::filesystem::path(testing::TempDir()) /
                (prefix + "-" + std::to_string(getpid()) + "-" + info->test_suite_name() + "-" + info->name());
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

class GameDataWorld {
 public:
  static constexpr float Step = 1.f / 60.f;

  // Members are initialised in declaration order, so world is built between _persistentSet and
  // _store although this list does not name it.
  explicit GameDataWorld(const std::filesystem::path& persistent)
      : _persistentSet(persistent),
        _store(persistent / Engine::PreferencesStore::FileName),
        _binding(_store),
        _autoCommit(world, _store) {
    Engine::RegisterUIComponents();
    Engine::RegisterEffectComponents();
    Engine::UISystem::Ensure();
    Qorvin::AssetsConfigs::LoadAssetMode = Qorvin::AssetLoadMode::AssetBundler;
    Qorvin::AssetsConfigs::Configure(Engine::DataFolders::ReadOnly().string(), "");
    world.SetAssetProvider(std::make_shared<Qorvin::AssetManagerProvider>());
    // Replaces any source set earlier, so a test with its own scenes must set its source after
    // constructing this object.
    Engine::SceneManager::SetSceneSource(
        std::make_shared<Engine::FolderSceneSource>(Engine::DataFolders::ReadOnly() / "scenes"));
  }
  // Runs before the members are destroyed; the store received its full path at construction.
  ~GameDataWorld() { Engine::DataFolders::SetPersistent({}); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.RunFrame(Step);
  }
  // Rounds to the nearest whole frame: 1.2 seconds gives 72 frames, and less than half a step
  // gives none.
  void Seconds(float seconds) { Frames(static_cast<int>(seconds / Step + 0.5f)); }
  Engine::PreferencesStore& Store() { return _store; }

 private:
  // A member just for its constructor's effect: being declared first, it sets both data folders
  // before the world and the store are built.
  struct Folders {
    explicit Folders(const std::filesystem::path& persistent) {
      Engine::DataFolders::SetPersistent(persistent);
      Engine::DataFolders::SetReadOnly(std::filesystem::path(NOTESWIPE_BINARY_DIR) / "data");
    }
  } _persistentSet;

 public:
  // Declared ahead of _autoCommit, which is constructed with it, and so destroyed after it. Keep
  // this order when adding members.
  Engine::World world{Engine::WorldSettings{}};

 private:
  Engine::PreferencesStore _store;
  Engine::Prefs::Binding _binding;
  Engine::PrefsAutoCommit _autoCommit;
};

}  // namespace GameTests
