/*
 * Checks how asset names become file paths, both for bundles and for loose source files, and the
 * string helpers behind bundle names. The fixture points the process-wide AssetsConfigs at two
 * made-up roots, and the tests compare only the resulting strings, so neither root has to exist on
 * disk. One table drives the path rules in both load modes. The PathUtils test needs no
 * configuration and stands outside the fixture.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "framework/assets/AssetsConfigs.h"
#include "framework/assets/PathUtils.h"

namespace {

using namespace Qorvin;

// AssetsConfigs keeps its settings in statics shared by the whole test process. They are saved
// before Configure and restored in TearDown, so that a test which switches the mode does not
// affect later ones.
class AssetsConfigsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = AssetsConfigs::LoadAssetMode;
    savedRes = AssetsConfigs::GameResPath;
    savedRoot = AssetsConfigs::LocalABRootPath;
    savedManifest = AssetsConfigs::LocalManifestPath;
    AssetsConfigs::Configure("/ro", "/src/Data");
  }
  void TearDown() override {
    AssetsConfigs::LoadAssetMode = saved;
    AssetsConfigs::GameResPath = savedRes;
    AssetsConfigs::LocalABRootPath = savedRoot;
    AssetsConfigs::LocalManifestPath = savedManifest;
  }
  AssetLoadMode saved{};
  std::string savedRes, savedRoot, savedManifest;
};

TEST_F(AssetsConfigsTest, ConfigureSetsTheRootsAndTheManifestNamedAfterThePlatform) {
  // Configure appends Res/android to the first root, and the manifest repeats the last folder
  // name: /ro gives /ro/Res/android/android. The second root is kept as given.
  EXPECT_EQ(AssetsConfigs::LocalABRootPath, "/ro/Res/android");
  EXPECT_EQ(AssetsConfigs::LocalManifestPath, "/ro/Res/android/android");
  EXPECT_EQ(AssetsConfigs::GameResPath, "/src/Data");
  EXPECT_EQ(AssetsConfigs::LoadAssetMode, AssetLoadMode::AssetBundler);
}

TEST_F(AssetsConfigsTest, EachRuleInBothModes) {
  struct Case {
    std::function<std::string(std::string_view)> rule;
    const char* name;
    const char* bundled;
    const char* editor;
  };
  const Case cases[] = {
      {AssetsConfigs::GetUIPath, "UICanvas", "/ro/Res/android/prefabs/ui/uicanvas", "/src/Data/Prefabs/UI/UICanvas.json"},
      {AssetsConfigs::GetTemplatePath, "Money/WaveMoney", "/ro/Res/android/prefabs/money/wavemoney",
       "/src/Data/Prefabs/Money/WaveMoney.json"},
      {AssetsConfigs::GetAudioPath, "Tap", "/ro/Res/android/audios/tap", "/src/Data/Audios/Tap.mp3"},
      {AssetsConfigs::GetScenePath, "GameMain", "/ro/Res/android/scenes/gamemain", "/src/Data/Scenes/GameMain.json"},
      {AssetsConfigs::GetSpriteAtlasPath, "Icons", "/ro/Res/android/atlas/icons", "/src/Data/Atlas/Icons.json"},
      {AssetsConfigs::GetConfigPath, "LevelConfig", "/ro/Res/android/config/levelconfig",
       "/src/Data/Config/LevelConfig.bytes"},
      {AssetsConfigs::GetTexturePath, "GameBg/3", "/ro/Res/android/textures/gamebg/3", "/src/Data/Textures/GameBg/3.png"},
      {AssetsConfigs::GetMaterialPath, "ImageGrey", "/ro/Res/android/materials/imagegrey",
       "/src/Data/Materials/ImageGrey.json"},
  };
  // The mode is set again for each row because the previous row leaves it on Editor. Bundle paths
  // are lower case without an extension, while editor paths keep their case and gain one:
  // Money/WaveMoney becomes prefabs/money/wavemoney or Prefabs/Money/WaveMoney.json.
  for (const Case& c : cases) {
    AssetsConfigs::LoadAssetMode = AssetLoadMode::AssetBundler;
    EXPECT_EQ(c.rule(c.name), c.bundled);
    EXPECT_EQ(AssetsConfigs::AssetRoot(), "/ro/Res/android");
    AssetsConfigs::LoadAssetMode = AssetLoadMode::Editor;
    EXPECT_EQ(c.rule(c.name), c.editor);
    EXPECT_EQ(AssetsConfigs::AssetRoot(), "/src/Data");
  }
}

TEST(PathUtilsTest, NormaliseAndBundleNames) {
  EXPECT_EQ(PathUtils::NormalizePath(R"(a\b\c/d)"), "a/b/c/d");
  // The backslashes become slashes, the root is cut off and the slash left in front goes too,
  // leaving a relative bundle name.
  EXPECT_EQ(PathUtils::GetAssetBundleNameWithPath(R"(/ro/Res/android\prefabs\money\wavemoney)", "/ro/Res/android"),
            "prefabs/money/wavemoney");
  // Only the first occurrence goes; a path outside the root stays whole.
  EXPECT_EQ(PathUtils::GetAssetBundleNameWithPath("/r/x/r/y", "/r"), "x/r/y");
  EXPECT_EQ(PathUtils::GetAssetBundleNameWithPath("/other/y", "/r"), "/other/y");
  EXPECT_EQ(PathUtils::ReplaceFirst("aXbXc", "X", "--"), "a--bXc");
  // An empty search text leaves the input unchanged instead of matching at position 0 and
  // inserting the replacement there.
  EXPECT_EQ(PathUtils::ReplaceFirst("abc", "", "-"), "abc");
  EXPECT_EQ(PathUtils::ReplaceFirst("abc", "z", "-"), "abc");
}

}  // namespace
