/*
 * Checks what a loose asset folder does to the global asset settings and to the disk: while it
 * lives, after it has gone, and when it cannot be made. The settings are process-wide, so the
 * fixture saves them before each test and restores them afterwards. In between it sets values the
 * folder would not choose, which makes a missing restore visible.
 */
#include "tests/reward/support/LooseRewardAssets.h"

#include "framework/assets/AssetsConfigs.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace RewardTesting {
namespace {

namespace fs = std::filesystem;

// Puts distinctive asset settings in place for one test and the process defaults back after it.
class LooseRewardAssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _savedMode = Qorvin::AssetsConfigs::LoadAssetMode;
    _savedGameRes = Qorvin::AssetsConfigs::GameResPath;
    Qorvin::AssetsConfigs::LoadAssetMode = Qorvin::AssetLoadMode::AssetBundler;
    Qorvin::AssetsConfigs::GameResPath = "elsewhere/GameRes";
    // A fatal failure here skips the test body, but gtest still runs TearDown, so the settings
    // must already have been saved above.
    ASSERT_TRUE(LooseRewardAssets::ArtBuilt("Reward/GiftBag_USD.png"));
  }
  void TearDown() override {
    Qorvin::AssetsConfigs::LoadAssetMode = _savedMode;
    Qorvin::AssetsConfigs::GameResPath = _savedGameRes;
  }

  // gtest makes a new fixture object for each test, and this member is destroyed only after
  // TearDown has run.
  Testing::TempFolder temp{"loose-reward-assets"};

 private:
  Qorvin::AssetLoadMode _savedMode = Qorvin::AssetLoadMode::AssetBundler;
  std::string _savedGameRes;
};

TEST_F(LooseRewardAssetsTest, WhileAliveTheAssetModuleReadsTheLinkedArtTemplatesAndExtraFolders) {
  const fs::path extra = temp.Path() / "Config";
  fs::create_directories(extra);
  std::ofstream(extra / "Probe.json") << "{}";
  const LooseRewardAssets assets(temp.Path() / "res", {extra});

  EXPECT_EQ(Qorvin::AssetsConfigs::LoadAssetMode, Qorvin::AssetLoadMode::Editor);
  EXPECT_EQ(fs::path(Qorvin::AssetsConfigs::GameResPath), temp.Path() / "res");
  EXPECT_EQ(assets.Folder(), temp.Path() / "res");
  // The name is passed without an extension, so the module has to complete it to the .png that
  // SetUp checked, and the file is then found through the Textures link.
  EXPECT_TRUE(fs::exists(fs::path(Qorvin::AssetsConfigs::GetTexturePath("Reward/GiftBag_USD"))))
      << Qorvin::AssetsConfigs::GetTexturePath("Reward/GiftBag_USD");
  EXPECT_TRUE(fs::exists(fs::path(Qorvin::AssetsConfigs::GetTemplatePath("Reward/RdmTaskManager"))))
      << Qorvin::AssetsConfigs::GetTemplatePath("Reward/RdmTaskManager");
  // The link takes the last part of its target's path, so the extra folder Config appears as
  // res/Config.
  EXPECT_TRUE(fs::exists(assets.Folder() / "Config/Probe.json"));
}

TEST_F(LooseRewardAssetsTest, WhenItGoesTheSettingsAreBackAndOnlyTheLinksAreRemoved) {
  const fs::path extra = temp.Path() / "Kept";
  fs::create_directories(extra);
  std::ofstream(extra / "Probe.json") << "{}";
  const fs::path folder = temp.Path() / "res";
  { const LooseRewardAssets assets(folder, {extra}); }

  EXPECT_EQ(Qorvin::AssetsConfigs::LoadAssetMode, Qorvin::AssetLoadMode::AssetBundler);
  EXPECT_EQ(Qorvin::AssetsConfigs::GameResPath, "elsewhere/GameRes");
  // symlink_status does not follow links, so even a dangling link left at this path would count as
  // still there.
  EXPECT_FALSE(fs::exists(fs::symlink_status(folder)));
  // What the links pointed at is untouched.
  EXPECT_TRUE(fs::exists(extra / "Probe.json"));
  EXPECT_TRUE(LooseRewardAssets::ArtBuilt("Reward/GiftBag_USD.png"));
  EXPECT_TRUE(fs::exists(LooseRewardAssets::ShippedData() / "Prefabs/Reward/RdmTaskManager.json"));
}

TEST_F(LooseRewardAssetsTest, AFolderThatCannotBeMadeThrowsAndLeavesTheSettingsAlone) {
  const fs::path blocked = temp.Path() / "res";
  // The temporary stream closes at the end of this statement, so the file is on disk before any
  // case runs.
  std::ofstream(blocked) << "a file where the folder should go";
  const fs::path missing = temp.Path() / "Missing";
  struct Case {
    const char* what;
    fs::path folder;
    std::vector<fs::path> alsoLinked;
  };
  // The second: the first link (dangling) is made, the second of the same name is not.
  for (const Case& c : {Case{"a file where the folder goes", blocked, {}},
                        Case{"two links of one name", temp.Path() / "res2", {missing, missing}}}) {
    SCOPED_TRACE(c.what);
    // A constructor that throws leaves no object and so runs no destructor. The settings can only
    // be right afterwards if the constructor had not yet changed them.
    EXPECT_THROW(LooseRewardAssets assets(c.folder, c.alsoLinked), fs::filesystem_error);
    EXPECT_EQ(Qorvin::AssetsConfigs::LoadAssetMode, Qorvin::AssetLoadMode::AssetBundler);
    EXPECT_EQ(Qorvin::AssetsConfigs::GameResPath, "elsewhere/GameRes");
  }
}

TEST_F(LooseRewardAssetsTest, ArtNotBuiltSaysWhereItLooked) {
  const ::testing::AssertionResult result = LooseRewardAssets::ArtBuilt("Reward/NoSuchPicture.png");
  EXPECT_FALSE(result);
  // A path is streamed in quotes, so the folder is searched for within the message instead of
  // comparing the whole text.
  EXPECT_NE(std::string(result.message()).find((LooseRewardAssets::BuiltArt() / "Textures").string()), std::string::npos)
      << result.message();
}

}  // namespace
}  // namespace RewardTesting
