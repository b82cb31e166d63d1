// The art as the game will meet it: drawn, packed with the real data/ folder, then opened the
// way the asset loader does (lower-case bundle path, manifest, asset named after the file).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/bundle/AssetBundle.h"
#include "platform/bundle/BundleManifest.h"
#include "tools/art/ArtCatalog.h"
#include "tools/bundle/BundleBuilder.h"

namespace fs = std::filesystem;
using namespace Engine;

TEST(ArtBundles, EveryGamePictureLoadsThroughTheLoadersPathRules) {
  // The process id in the name keeps test processes running at the same time out of each other's
  // folder.
  const fs::path root = fs::temp_directory_path() / ("noteswipe-art-bundles-" + std::to_string(::getpid()));
  fs::remove_all(root);
  std::size_t produced = 0, written = 0;
  // GenerateArt and Build return an error text, and an empty one means success.
  ASSERT_EQ(Tools::Art::GenerateArt(root / "art", "", produced, written), "");
  Tools::BundleBuildSummary summary;
  // The real data folder and the fresh art are merged into one output, so a clash between them
  // would fail the test here.
  ASSERT_EQ(Tools::BundleBuilder().Build({fs::path(NOTESWIPE_SOURCE_DIR) / "data", root / "art"}, root / "data", summary), "");

  const fs::path abRoot = root / "data/Res/android";
  std::string error;
  // The manifest is itself a bundle, named after the folder it lies in.
  auto manifestBundle = AssetBundle::Open(abRoot / "android", error);
  ASSERT_TRUE(manifestBundle) << error;
  const auto manifest = BundleManifest::FromBundle(*manifestBundle, error);
  ASSERT_TRUE(manifest) << error;

  // Texture paths as the game asks for them, with the loader's lower-casing.
  std::vector<std::string> logical;
  for (int n = 1; n <= 3; ++n) logical.push_back("GameBg/" + std::to_string(n));
  for (const std::string skin : {"1", "2", "3", "4", "5", "6", "7", "Gold", "Cow", "Star"}) {
    logical.push_back("Money/" + skin);
    logical.push_back("WaveEff/" + skin);
  }
  logical.push_back("WaveEff/PP");
  for (int n = 1; n <= 9; ++n) logical.push_back("MoneyString/" + std::to_string(n));
  for (const std::string& path : logical) {
    // For example, Money/Gold is looked up as the bundle textures/money/gold, and the asset inside
    // it is called gold.
    const std::string bundleName = ToLowerAscii("textures/" + path);
    EXPECT_TRUE(manifest->Contains(bundleName)) << bundleName;
    auto bundle = AssetBundle::Open(abRoot / bundleName, error);
    ASSERT_TRUE(bundle) << error;
    const std::string assetName = ToLowerAscii(fs::path(path).filename().string());
    const auto texture = bundle->LoadAs<Texture>(assetName, error);
    ASSERT_TRUE(texture) << path << ": " << error;
    // The bundle is unloaded before the texture is used, so the width check also shows that a
    // loaded texture outlives its bundle.
    bundle->Unload();
    EXPECT_GT(texture->Width(), 0);
  }
  // The material follows the same rules as the pictures, under its own top folder.
  auto grey = AssetBundle::Open(abRoot / "materials/imagegrey", error);
  ASSERT_TRUE(grey) << error;
  const auto material = grey->LoadAs<Material>("imagegrey", error);
  ASSERT_TRUE(material) << error;
  EXPECT_EQ(material->Kind(), MaterialKind::Grey);
  fs::remove_all(root);
}
