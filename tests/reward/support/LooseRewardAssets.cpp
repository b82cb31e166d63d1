/*
 * Builds a folder of directory links and points the process-wide asset settings at it for as long
 * as the object lives. The constructor saves the old settings before it changes them and the
 * destructor writes them back, so two objects that overlap must end in the reverse order of their
 * making. LoadScene gives the world a provider that reads through those settings.
 */
#include "tests/reward/support/LooseRewardAssets.h"

#include "framework/assets/AssetManagerProvider.h"
#include "framework/assets/AssetsConfigs.h"
#include "framework/core/FrameworkEntry.h"
#include "platform/engine/SceneSource.h"

#include <memory>
#include <system_error>
#include <utility>

namespace RewardTesting {

namespace fs = std::filesystem;

fs::path LooseRewardAssets::BuiltArt() { return fs::path(NOTESWIPE_BINARY_DIR) / "gen-art"; }

fs::path LooseRewardAssets::ShippedData() { return fs::path(NOTESWIPE_SOURCE_DIR) / "data"; }

::testing::AssertionResult LooseRewardAssets::ArtBuilt(const std::string& picture) {
  const fs::path art = BuiltArt() / "Textures";
  if (fs::exists(art / picture)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the data build draws the art first: " << art;
}

LooseRewardAssets::LooseRewardAssets(fs::path folder, const std::vector<fs::path>& alsoLinked)
    : _folder(std::move(folder)),
      _savedMode(Qorvin::AssetsConfigs::LoadAssetMode),
      _savedGameRes(Qorvin::AssetsConfigs::GameResPath) {
  // An existing folder is accepted here, but the links below throw if their names are taken, so a
  // folder that still holds its links cannot be used again.
  fs::create_directories(_folder);
  fs::create_directory_symlink(BuiltArt() / "Textures", _folder / "Textures");
  fs::create_directory_symlink(ShippedData() / "Prefabs", _folder / "Prefabs");
  // A target must not end in a slash: its filename() would be empty and the link would have no
  // name of its own.
  for (const fs::path& target : alsoLinked) fs::create_directory_symlink(target, _folder / target.filename());
  // Last, so a folder that could not be made leaves the settings alone.
  Qorvin::AssetsConfigs::LoadAssetMode = Qorvin::AssetLoadMode::Editor;
  Qorvin::AssetsConfigs::GameResPath = _folder.string();
}

LooseRewardAssets::~LooseRewardAssets() {
  Qorvin::AssetsConfigs::LoadAssetMode = _savedMode;
  Qorvin::AssetsConfigs::GameResPath = _savedGameRes;
  std::error_code ignored;
  // remove_all deletes a symlink itself and does not follow it. The overload with an error code
  // keeps a filesystem error from being thrown out of the destructor.
  fs::remove_all(_folder, ignored);
}

void LooseRewardAssets::LoadScene(Engine::World& world, const std::string& name, std::string json) const {
  Qorvin::FrameworkEntry::Instance();
  world.SetAssetProvider(std::make_shared<Qorvin::AssetManagerProvider>());
  auto scenes = std::make_shared<Engine::InMemorySceneSource>();
  scenes->Add(name, std::move(json));
  world.SetSceneSource(scenes);
  world.LoadScene(name);
}

}  // namespace RewardTesting
