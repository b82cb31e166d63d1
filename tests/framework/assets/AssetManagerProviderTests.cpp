/*
 * Checks the adapter through which the engine's own asset lookups reach the asset manager. A
 * lookup gives a short logical path and a type; the provider turns them into the manager's full
 * path, and the manager loads and caches the asset under it. This needs a framework entry to
 * exist: without one the provider logs an error and gives none.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/assets/AssetManager.h"
#include "framework/assets/AssetManagerProvider.h"
#include "framework/assets/AssetsConfigs.h"
#include "framework/core/FrameworkEntry.h"
#include "platform/engine/Assets.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "tests/framework/assets/AssetTestData.h"

namespace {

using namespace Qorvin;
using AssetTests::AssetFolders;
using Engine::Log;
using Engine::LogLevel;

class AssetManagerProviderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetStderr(false);
    Log::ClearRecent();
  }
  void TearDown() override { Log::SetStderr(true); }
  AssetFolders folders;
  Engine::World world;
  AssetManagerProvider provider;
};

TEST_F(AssetManagerProviderTest, LogicalPathsResolveThroughThePathRulesInBothModes) {
  struct Case {
    const char* logical;
    Engine::AssetType type;
  };
  // The same texture is asked for with and without its root folder, and templates likewise in both
  // styles. The type, not the text, decides which path rule applies to a short name.
  const Case cases[] = {
      {"Money/1", Engine::AssetType::Texture},
      {"Textures/Money/1", Engine::AssetType::Texture},
      {"ImageGrey", Engine::AssetType::Material},
      {"Money/WaveMoney", Engine::AssetType::Template},
      {"Prefabs/UI/UICanvas", Engine::AssetType::Template},
      {"LevelConfig", Engine::AssetType::Text},
  };
  for (const AssetLoadMode mode : {AssetLoadMode::AssetBundler, AssetLoadMode::Editor}) {
    AssetsConfigs::LoadAssetMode = mode;
    // The second pass may meet the manager the first one created, so its own mode is set as well
    // as the static one.
    FrameworkEntry::Instance().GetManager<AssetManager>().LoadMode = mode;
    for (const Case& c : cases) {
      const auto asset = provider.Load(c.logical, c.type);
      ASSERT_NE(asset, nullptr) << c.logical;
      EXPECT_EQ(asset->Type(), c.type) << c.logical;
    }
  }
  EXPECT_EQ(Log::RecentCount(LogLevel::Error), 0u);
}

TEST_F(AssetManagerProviderTest, TheWorldsAssetLookupsGoThroughTheModule) {
  AssetsConfigs::LoadAssetMode = AssetLoadMode::AssetBundler;
  // Called only to create the entry, which the provider does not do by itself.
  FrameworkEntry::Instance();
  world.SetAssetProvider(std::make_shared<AssetManagerProvider>());
  const auto texture = world.Assets()->LoadAs<Engine::Texture>("Money/1");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->Width(), 2);
  // The cache key is the full path, not the logical "Money/1" the world was asked for.
  EXPECT_NE(FrameworkEntry::Instance().GetManager<AssetManager>().queryCache(AssetsConfigs::GetTexturePath("Money/1")),
            nullptr)
      << "went through the module's cache";
}

// Outside the fixture and without any call to Instance(), which would create the entry; the log is
// therefore set up and restored by hand.
TEST(AssetManagerProviderNoEntryTest, WithoutAnEntryItGivesNone) {
  Engine::World world;
  Log::SetStderr(false);
  Log::ClearRecent();
  EXPECT_EQ(AssetManagerProvider().Load("Money/1", Engine::AssetType::Texture), nullptr);
  EXPECT_TRUE(Log::RecentContains(LogLevel::Error, "No framework entry"));
  Log::SetStderr(true);
}

}  // namespace
