/*
 * Checks that asset requests with a callback deliver their result at the right moment. In bundle
 * mode a first request returns at once, the bundles open while the world runs frames, and the
 * callback then gets the asset, or none when it is missing. A path already cached, and any load in
 * editor mode, is answered inside the call itself. Every test picks the mode through the fixture
 * before it requests anything, then runs frames and looks at both the callback's result and the
 * manager's cache.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/assets/AssetManager.h"
#include "framework/assets/AssetsConfigs.h"
#include "framework/core/FrameworkEntry.h"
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

class AssetAsyncTest : public ::testing::Test {
 protected:
  // The recent log is shared by the whole process, so it is emptied here for the error checks to
  // see only this test's lines.
  void SetUp() override {
    Log::SetStderr(false);
    Log::ClearRecent();
  }
  void TearDown() override { Log::SetStderr(true); }
  // The static mode is set before the manager is asked for, so that a manager created by this very
  // call starts in it.
  AssetManager& Assets(AssetLoadMode mode) {
    AssetsConfigs::LoadAssetMode = mode;
    return FrameworkEntry::Instance().GetManager<AssetManager>();
  }
  // Frames run until done is set, or -1 after a limit.
  template <typename Done>
  int FramesUntil(Done&& done) {
    // The condition is tested before each frame, so 0 means it already held and n that it took n
    // frames. The -1 fails the lower bounds the tests put on the result, so a load that hangs ends
    // as a failure and not as an endless loop.
    for (int frames = 0; frames <= 20; ++frames) {
      if (done()) return frames;
      world.RunFrame(1.0f / 60.0f);
    }
    return -1;
  }

  // Members are destroyed in reverse order, so the folders outlive the world and anything in it
  // that still reads from them.
  AssetFolders folders;
  Engine::World world;
};

TEST_F(AssetAsyncTest, ABundleLoadCallsBackAfterItsBundlesOpenedOverFrames) {
  AssetManager& assets = Assets(AssetLoadMode::AssetBundler);
  const std::string path = AssetsConfigs::GetTemplatePath("Money/WaveMoney");
  std::shared_ptr<const Engine::TemplateAsset> got;
  int calls = 0;
  assets.LoadAssetAsync<Engine::TemplateAsset>(path, [&](std::shared_ptr<const Engine::TemplateAsset> asset) {
    got = std::move(asset);
    ++calls;
  });
  EXPECT_EQ(calls, 0) << "not inside the call";
  const int withDependency = FramesUntil([&] { return calls > 0; });
  // A texture has no dependency: its load takes fewer frames (each open and the load take some).
  bool textureDone = false;
  assets.LoadAssetAsync<Engine::Texture>(AssetsConfigs::GetTexturePath("GameBg/3"),
                                         [&](std::shared_ptr<const Engine::Texture>) { textureDone = true; });
  const int withoutDependency = FramesUntil([&] { return textureDone; });
  EXPECT_GE(withoutDependency, 2);
  EXPECT_GT(withDependency, withoutDependency);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->Data().root.name, "WaveMoney");
  ASSERT_NE(assets.queryCache(path), nullptr);
  // The cache holds the very object the callback got, not a second copy.
  EXPECT_EQ(assets.queryCache(path)->CacheObj, got);
  // One more frame shows that a finished load does not call back again.
  world.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(calls, 1);
}

TEST_F(AssetAsyncTest, ACachedPathCallsBackAtOnceAndRefreshesTheEntry) {
  AssetManager& assets = Assets(AssetLoadMode::AssetBundler);
  const std::string path = AssetsConfigs::GetTexturePath("GameBg/3");
  const auto loaded = assets.LoadAsset<Engine::Texture>(path);
  // Moves the clock off the time of the first load; without it, a refreshed StartTick would look
  // the same as an untouched one.
  world.RunFrame(0.5f);
  std::shared_ptr<const Engine::Texture> got;
  assets.LoadAssetAsync<Engine::Texture>(path, [&](std::shared_ptr<const Engine::Texture> asset) { got = asset; });
  EXPECT_EQ(got, loaded);
  EXPECT_FLOAT_EQ(assets.queryCache(path)->StartTick, 0.5f);
  // Another kind from the cache: called back with none.
  bool called = false;
  assets.LoadAssetAsync<Engine::Material>(path, [&](std::shared_ptr<const Engine::Material> asset) {
    called = true;
    EXPECT_EQ(asset, nullptr);
  });
  EXPECT_TRUE(called);
}

TEST_F(AssetAsyncTest, WithoutACallbackTheAssetIsStillLoadedAndCached) {
  AssetManager& assets = Assets(AssetLoadMode::AssetBundler);
  const std::string path = AssetsConfigs::GetMaterialPath("ImageGrey");
  // With an empty callback the cache is the only place where the result shows, so the frames run
  // until an entry appears. At least one is needed, as the load does not finish inside the call.
  assets.LoadAssetAsync<Engine::Material>(path, {});
  EXPECT_GE(FramesUntil([&] { return assets.queryCache(path) != nullptr; }), 1);
  EXPECT_EQ(std::dynamic_pointer_cast<const Engine::Material>(assets.queryCache(path)->CacheObj)->Kind(),
            Engine::MaterialKind::Grey);
}

TEST_F(AssetAsyncTest, AMissingBundleCallsBackWithNoneAndIsCached) {
  AssetManager& assets = Assets(AssetLoadMode::AssetBundler);
  const std::string path = AssetsConfigs::GetTexturePath("GameBg/9");
  bool called = false;
  assets.LoadAssetAsync<Engine::Texture>(path, [&](std::shared_ptr<const Engine::Texture> asset) {
    called = true;
    EXPECT_EQ(asset, nullptr);
  });
  EXPECT_GE(FramesUntil([&] { return called; }), 1);
  // The bundle's name is in lower case although the asset was asked for as GameBg/9.
  EXPECT_TRUE(Log::RecentContains(LogLevel::Error, "textures/gamebg/9"));
  // The failed load leaves an entry behind too: queryCache gives null only for a path without one.
  ASSERT_NE(assets.queryCache(path), nullptr);
}

TEST_F(AssetAsyncTest, ALoadInFlightWhenTheEntryGoesNeverCallsBack) {
  AssetManager& assets = Assets(AssetLoadMode::AssetBundler);
  bool called = false;
  assets.LoadAssetAsync<Engine::TemplateAsset>(AssetsConfigs::GetTemplatePath("Money/WaveMoney"),
                                               [&](std::shared_ptr<const Engine::TemplateAsset>) { called = true; });
  // One frame starts the load without finishing it: the first test shows that this template needs
  // more frames than a texture, which itself needs at least two. Destroying the entry's object
  // then catches it half way.
  world.RunFrame(1.0f / 60.0f);
  Engine::GameObject::DestroyImmediate(FrameworkEntry::Instance().GetGameObject().Self());
  // Gives a callback that survived the entry the frames to show itself; the world keeps running
  // without the entry.
  for (int i = 0; i < 5; ++i) world.RunFrame(1.0f / 60.0f);
  EXPECT_FALSE(called);
}

TEST_F(AssetAsyncTest, EditorModeCallsBackInTheFirstStepAndCachesNothing) {
  AssetManager& assets = Assets(AssetLoadMode::Editor);
  std::shared_ptr<const Engine::Texture> got;
  assets.LoadAssetAsync<Engine::Texture>(AssetsConfigs::GetTexturePath("GameBg/3"),
                                         [&](std::shared_ptr<const Engine::Texture> asset) { got = asset; });
  // No frame has run yet, so the callback must have come from within the call.
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->Width(), 2);
  EXPECT_EQ(assets.CacheCount(), 0u);
  world.RunFrame(1.0f / 60.0f);
}

}  // namespace
