/*
 * Checks the asset manager's direct loads and the life of its cache. In bundle mode a load looks
 * up its path in the cache first, otherwise opens the bundle and its dependencies, and stores the
 * result, even a missing one. Entries are stamped with real time and refreshed on use, while the
 * periodic sweep counts the time passed to UpdateModule and forgets those idle for too long.
 * Editor mode reads loose source files and bypasses the cache. Several tests delete a bundle file
 * between two loads to tell a cache hit from a new read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "framework/assets/AssetManager.h"
#include "framework/assets/AssetsConfigs.h"
#include "framework/core/FrameworkEntry.h"
#include "framework/core/KitLog.h"
#include "platform/engine/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "tests/framework/assets/AssetTestData.h"

namespace {

using namespace Qorvin;
using AssetTests::AssetFolders;
using Engine::Log;
using Engine::LogLevel;
namespace fs = std::filesystem;

class AssetManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetStderr(false);
    Log::ClearRecent();
  }
  void TearDown() override { Log::SetStderr(true); }
  // Sets the static mode before asking for the manager, which takes its LoadMode from it; the
  // editor test checks that.
  AssetManager& Assets(AssetLoadMode mode) {
    AssetsConfigs::LoadAssetMode = mode;
    return FrameworkEntry::Instance().GetManager<AssetManager>();
  }

  AssetFolders folders;
  Engine::World world;
};

TEST_F(AssetManagerTest, BundleModeLoadsEveryKindThroughThePathRules) {
  AssetManager& assets = Assets(AssetLoadMode::AssetBundler);
  const auto wave = assets.LoadAsset<Engine::TemplateAsset>(AssetsConfigs::GetTemplatePath("Money/WaveMoney"));
  ASSERT_NE(wave, nullptr);
  EXPECT_EQ(wave->Data().root.name, "WaveMoney");
  const auto bg = assets.LoadAsset<Engine::Texture>(AssetsConfigs::GetTexturePath("GameBg/3"));
  ASSERT_NE(bg, nullptr);
  EXPECT_EQ(bg->Width(), 2);
  EXPECT_EQ(bg->PixelAt(1, 0).b, 1.0f);
  const auto grey = assets.LoadAsset<Engine::Material>(AssetsConfigs::GetMaterialPath("ImageGrey"));
  ASSERT_NE(grey, nullptr);
  EXPECT_EQ(grey->Kind(), Engine::MaterialKind::Grey);
  const auto config = assets.LoadAsset<Engine::TextAsset>(AssetsConfigs::GetConfigPath("LevelConfig"));
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(config->Text(), R"({"1": {"value": 10}})");
  // One entry for each of the four paths; the dependency opened for the template adds none.
  EXPECT_EQ(assets.CacheCount(), 4u);
  EXPECT_EQ(Log::RecentCount(LogLevel::Error), 0u);
}

TEST_F(AssetManagerTest, TheManifestIsReadOnceOnTheFirstLoad) {
  AssetManager& assets = Assets(AssetLoadMode::AssetBundler);
  assets.LoadAsset<Engine::Texture>(AssetsConfigs::GetTexturePath("GameBg/3"));
  assets.LoadAsset<Engine::Texture>(AssetsConfigs::GetTexturePath("Money/1"));
  // The whole line is compared, prefix included, so any change to the message's wording makes the
  // count 0.
  const std::string line = std::string(KitLog::InfoPrefix) + "start load Manifest:" + AssetsConfigs::LocalManifestPath;
  int seen = 0;
  for (const auto& entry : Log::Recent()) seen += entry.text == line ? 1 : 0;
  EXPECT_EQ(seen, 1);
}

TEST_F(AssetManagerTest, DependenciesAreOpenedWithTheirBundle) {
  AssetManager& assets = Assets(AssetLoadMode::AssetBundler);
  // Removed before the first load, while nothing has opened it yet, so the error in the log can
  // only come from opening the template's dependency.
  fs::remove(folders.Bundle("textures/money/1"));
  const auto wave = assets.LoadAsset<Engine::TemplateAsset>(AssetsConfigs::GetTemplatePath("Money/WaveMoney"));
  EXPECT_NE(wave, nullptr) << "a missing dependency is reported, the asset itself still loads";
  EXPECT_TRUE(Log::RecentContains(LogLevel::Error, "textures/money/1"));
}

TEST_F(AssetManagerTest, ASecondLoadWithinTheStayTimeComesFromTheCache) {
  AssetManager& assets = Assets(AssetLoadMode::AssetBundler);
  const std::string path = AssetsConfigs::GetTexturePath("GameBg/3");
  const auto first = assets.LoadAsset<Engine::Texture>(path);
  ASSERT_NE(first, nullptr);
  // With the file gone, the second load can succeed only from the cache.
  fs::remove(folders.Bundle("textures/gamebg/3"));
  world.RunFrame(0.05f);
  EXPECT_EQ(assets.LoadAsset<Engine::Texture>(path), first);
  EXPECT_FLOAT_EQ(assets.queryCache(path)->StartTick, 0.05f) << "the hit refreshed the entry";
  EXPECT_EQ(assets.queryCache(path)->CacheName, path);
}

TEST_F(AssetManagerTest, TheSweepForgetsOnlyEntriesIdleLongerThanTheStayTime) {
  AssetManager& assets = Assets(AssetLoadMode::AssetBundler);
  const std::string idle = AssetsConfigs::GetTexturePath("GameBg/3");
  const std::string used = AssetsConfigs::GetTexturePath("Money/1");
  const auto kept = assets.LoadAsset<Engine::Texture>(idle);
  assets.LoadAsset<Engine::Texture>(used);
  world.RunFrame(50.0f);  // real time 50 s (scaled time is clamped per frame)
  assets.LoadAsset<Engine::Texture>(used);
  world.RunFrame(60.0f);  // real time 110 s
  // The 120 seconds passed here reach the sweep's default interval. At real time 110 the first
  // entry has been idle for 110 seconds, over the stay time of 100, and goes; the second was used
  // at 50, has been idle for 60 and stays.
  assets.UpdateModule(120.0f, 0.0f);
  EXPECT_EQ(assets.queryCache(idle), nullptr);
  EXPECT_NE(assets.queryCache(used), nullptr);
  EXPECT_EQ(kept->Width(), 2) << "forgetting does not destroy the asset";
  // The next request opens the bundle again.
  fs::remove(folders.Bundle("textures/gamebg/3"));
  // None proves that the entry was really forgotten: a cached one would still have given the
  // texture although its file is gone.
  EXPECT_EQ(assets.LoadAsset<Engine::Texture>(idle), nullptr);
  EXPECT_TRUE(Log::RecentContains(LogLevel::Error, "textures/gamebg/3"));
}

TEST_F(AssetManagerTest, TheSweepClockRunsOnGameTimeAndCarriesTheRemainder) {
  AssetManager& assets = Assets(AssetLoadMode::AssetBundler);
  EXPECT_FLOAT_EQ(assets.ClearCacheDuration, 120.0f);
  EXPECT_FLOAT_EQ(assets.CacheDataStayTime, 100.0f);
  assets.ClearCacheDuration = 1.0f;
  // With a stay time of 0, any entry that is older than the current moment is due at the next
  // sweep, so only the sweep's clock decides what happens below.
  assets.CacheDataStayTime = 0.0f;
  const std::string path = AssetsConfigs::GetTexturePath("GameBg/3");
  assets.LoadAsset<Engine::Texture>(path);
  // Lets real time pass, since an entry must be idle for longer than the stay time and an age of 0
  // is not. The frame can also advance the sweep clock, which is why it is set back to 0 next.
  world.RunFrame(0.01f);
  assets.cacheTimeTemp = 0.0f;
  assets.UpdateModule(0.7f, 0.0f);
  EXPECT_NE(assets.queryCache(path), nullptr);
  // 0.7 alone is short of the 1 second interval; the second step makes 1.4, which sweeps and
  // leaves 0.4 for the next round instead of starting again from 0.
  assets.UpdateModule(0.7f, 0.0f);
  EXPECT_EQ(assets.queryCache(path), nullptr);
  EXPECT_NEAR(assets.cacheTimeTemp, 0.4f, 1e-5f);

  assets.LoadAsset<Engine::Texture>(path);
  world.RunFrame(0.01f);
  // The entry is loaded anew and aged as before, so with sweeping on, 1000 seconds would surely
  // remove it.
  assets.ClearCacheDuration = -1.0f;
  assets.UpdateModule(1000.0f, 0.0f);
  EXPECT_NE(assets.queryCache(path), nullptr) << "a negative duration turns sweeping off";
}

TEST_F(AssetManagerTest, AnotherKindFromTheCacheIsNoneAndNotReloaded) {
  AssetManager& assets = Assets(AssetLoadMode::AssetBundler);
  const std::string path = AssetsConfigs::GetTexturePath("GameBg/3");
  const auto texture = assets.LoadAsset<Engine::Texture>(path);
  // The cached texture does not fit the requested type, so the answer is none. The entry is
  // neither replaced nor dropped: the next line gets the same texture, and the count stays 1.
  EXPECT_EQ(assets.LoadAsset<Engine::TemplateAsset>(path), nullptr);
  EXPECT_EQ(assets.LoadAsset<Engine::Texture>(path), texture);
  EXPECT_EQ(assets.CacheCount(), 1u);
}

TEST_F(AssetManagerTest, MissingAssetsAreNoneAndCachedAsNone) {
  AssetManager& assets = Assets(AssetLoadMode::AssetBundler);
  const std::string path = AssetsConfigs::GetTexturePath("GameBg/9");
  EXPECT_EQ(assets.LoadAsset<Engine::Texture>(path), nullptr);
  ASSERT_NE(assets.queryCache(path), nullptr);
  // An entry holding no object is different from no entry, for which queryCache itself returns
  // null; the line above tells the two apart.
  EXPECT_EQ(assets.queryCache(path)->CacheObj, nullptr);
  // Of the wrong kind inside its bundle: none as well.
  const std::string grey = AssetsConfigs::GetMaterialPath("ImageGrey");
  EXPECT_EQ(assets.LoadAsset<Engine::Texture>(grey), nullptr);
  // The request of the wrong kind has left an entry as well, so both failed paths are counted.
  EXPECT_EQ(assets.CacheCount(), 2u);
}

TEST_F(AssetManagerTest, PathsThatDifferInCaseOrSlashesAreDifferentKeys) {
  AssetManager& assets = Assets(AssetLoadMode::AssetBundler);
  const std::string path = AssetsConfigs::GetTexturePath("GameBg/3");
  std::string backslashed = path;
  // Only the last slash is changed. The bundle is still found, since the load below gives an
  // asset, but the cache compares the path exactly as it was written.
  backslashed.replace(backslashed.rfind('/'), 1, "\\");
  std::string upper = path;
  upper.replace(upper.find("textures"), 8, "TEXTURES");
  const auto a = assets.LoadAsset<Engine::Texture>(path);
  const auto b = assets.LoadAsset<Engine::Texture>(backslashed);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b) << "loaded again under its own key";
  assets.LoadAsset<Engine::Texture>(upper);
  EXPECT_EQ(assets.CacheCount(), 3u);
}

TEST_F(AssetManagerTest, PushCacheKeepsTheFirstObjectAndShutdownEmptiesTheCache) {
  AssetManager& assets = Assets(AssetLoadMode::AssetBundler);
  const auto first = std::make_shared<Engine::TextAsset>("a", "first");
  assets.pushCache("p", first);
  world.RunFrame(0.5f);
  // The second push under a key keeps the first object yet moves StartTick to the current 0.5
  // seconds, so pushing counts as a use.
  assets.pushCache("p", std::make_shared<Engine::TextAsset>("b", "second"));
  EXPECT_EQ(assets.queryCache("p")->CacheObj, first);
  EXPECT_FLOAT_EQ(assets.queryCache("p")->StartTick, 0.5f);
  assets.ShutDownModule();
  EXPECT_EQ(assets.CacheCount(), 0u);
}

TEST_F(AssetManagerTest, EditorModeReadsTheLooseSourcesWithTheirSuffixes) {
  AssetManager& assets = Assets(AssetLoadMode::Editor);
  EXPECT_EQ(assets.LoadMode, AssetLoadMode::Editor);
  const auto wave = assets.LoadAsset<Engine::TemplateAsset>(AssetsConfigs::GetTemplatePath("Money/WaveMoney"));
  ASSERT_NE(wave, nullptr);
  // Loading alone would not show that the template's content is usable, so an object is built from
  // it.
  EXPECT_NE(Engine::GameObject::Instantiate(*wave), nullptr);
  const auto bg = assets.LoadAsset<Engine::Texture>(AssetsConfigs::GetTexturePath("GameBg/3"));
  ASSERT_NE(bg, nullptr);
  EXPECT_EQ(bg->Height(), 1);
  EXPECT_EQ(assets.LoadAsset<Engine::Material>(AssetsConfigs::GetMaterialPath("ImageGrey"))->Kind(),
            Engine::MaterialKind::Grey);
  EXPECT_EQ(assets.LoadAsset<Engine::TextAsset>(AssetsConfigs::GetConfigPath("LevelConfig"))->Text(),
            R"({"1": {"value": 10}})");
  EXPECT_EQ(assets.CacheCount(), 0u) << "editor loads are not cached";
  EXPECT_EQ(assets.LoadAsset<Engine::Texture>(AssetsConfigs::GetTexturePath("GameBg/9")), nullptr);
  // The error names the file with the .png that editor mode appended; the requested path had no
  // suffix.
  EXPECT_TRUE(Log::RecentContains(LogLevel::Error, "GameBg/9.png"));
}

}  // namespace
