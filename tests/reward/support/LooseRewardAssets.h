// A loose asset folder for the reward test scenes: Textures links to the art the data build drew,
// Prefabs to the shipped templates, plus any further folders the test names, and the asset module
// reads from it in Editor mode while the object lives. The asset settings it changes are put back
// and the folder is removed (its links only, never what they point at) when the object goes.
// Filesystem errors throw std::filesystem::filesystem_error. Main thread only.
#pragma once

#include "framework/assets/AssetLoadMode.h"
#include "platform/engine/World.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace RewardTesting {

class LooseRewardAssets {
 public:
  // Where the data build writes its art (Textures/, Materials/).
  static std::filesystem::path BuiltArt();
  // The shipped data folder (Prefabs/, Config/).
  static std::filesystem::path ShippedData();
  // Whether the data build has drawn `picture` (relative to the built Textures folder); the failure
  // says where it looked.
  static ::testing::AssertionResult ArtBuilt(const std::string& picture);

  // Makes `folder` and links into it; each of `alsoLinked` is linked under its own file name.
  explicit LooseRewardAssets(std::filesystem::path folder, const std::vector<std::filesystem::path>& alsoLinked = {});
  ~LooseRewardAssets();
  LooseRewardAssets(const LooseRewardAssets&) = delete;
  LooseRewardAssets& operator=(const LooseRewardAssets&) = delete;

  const std::filesystem::path& Folder() const { return _folder; }

  // Loads `json` as the scene `name` into the world, its assets read through the asset module
  // from this folder. The scene wakes on the world's next frame.
  void LoadScene(Engine::World& world, const std::string& name, std::string json) const;

 private:
  std::filesystem::path _folder;
  Qorvin::AssetLoadMode _savedMode;
  std::string _savedGameRes;
};

}  // namespace RewardTesting
