/*
 * Checks how a bundle manifest answers questions about dependencies and how it is stored. Tests
 * add bundles with their direct dependencies, then compare the full lists derived from them. The
 * manifest also travels as JSON inside a bundle and must come back equal, while malformed JSON is
 * refused with a reason.
 */
#include <gtest/gtest.h>

#include "platform/bundle/BundleManifest.h"
#include "platform/bundle/BundleWriter.h"

using namespace Engine;

namespace {

// ui/form -> ui/panel -> textures/frame; ui/form -> textures/bg; ui/panel -> textures/bg
BundleManifest Diamond() {
  BundleManifest manifest;
  manifest.Add("prefabs/ui/form", {"prefabs/ui/panel", "textures/bg"});
  manifest.Add("prefabs/ui/panel", {"textures/frame", "textures/bg"});
  manifest.Add("textures/frame", {});
  manifest.Add("textures/bg", {});
  return manifest;
}

}  // namespace

TEST(BundleManifest, ListsDependenciesOfAllLevelsEachOnceDependenciesFirst) {
  const BundleManifest manifest = Diamond();
  // textures/bg is reached both directly and through the panel but is listed once. Both textures
  // come before the panel that needs them, and the form itself is left out.
  EXPECT_EQ(manifest.GetAllDependencies("prefabs/ui/form"),
            (std::vector<std::string>{"textures/bg", "textures/frame", "prefabs/ui/panel"}));
  EXPECT_EQ(manifest.GetDirectDependencies("prefabs/ui/form"),
            (std::vector<std::string>{"prefabs/ui/panel", "textures/bg"}));
  EXPECT_TRUE(manifest.GetAllDependencies("textures/bg").empty());
  EXPECT_TRUE(manifest.GetAllDependencies("unknown").empty());
  // Lookup ignores case, as it does for entry names in bundles.
  EXPECT_EQ(manifest.GetAllDependencies("PREFABS/UI/PANEL"), (std::vector<std::string>{"textures/bg", "textures/frame"}));
}

TEST(BundleManifest, CyclesAreCutWhereTheyClose) {
  BundleManifest manifest;
  manifest.Add("a", {"b"});
  manifest.Add("b", {"c"});
  manifest.Add("c", {"a", "b"});
  // Going from a to b to c, both links of c lead back to bundles already on the way and are
  // dropped. So c comes first, then b, and a does not list itself.
  EXPECT_EQ(manifest.GetAllDependencies("a"), (std::vector<std::string>{"c", "b"}));
}

TEST(BundleManifest, SurvivesAManifestBundleRoundTrip) {
  const BundleManifest manifest = Diamond();
  const std::string json = manifest.ToJson();
  BundleWriter writer;
  // FromBundle is given no entry name, so the manifest has to be stored under this one and as
  // text.
  writer.Add("AssetBundleManifest", BundleAssetKind::Text, {json.begin(), json.end()});
  std::string error;
  auto bundle = AssetBundle::FromBytes(writer.Bytes(), "android", error);
  ASSERT_TRUE(bundle) << error;
  auto loaded = BundleManifest::FromBundle(*bundle, error);
  ASSERT_TRUE(loaded) << error;
  EXPECT_EQ(loaded->AllBundles(), manifest.AllBundles());
  EXPECT_EQ(loaded->GetAllDependencies("prefabs/ui/form"), manifest.GetAllDependencies("prefabs/ui/form"));
  EXPECT_EQ(loaded->ToJson(), json);
}

TEST(BundleManifest, BadTextIsAnError) {
  // In turn: no text, a root that is not an object, a list in place of the bundle table, a
  // dependency list that is a plain string, and a dependency that is a number.
  for (const char* text : {"", "[]", R"({"bundles": []})", R"({"bundles": {"a": "b"}})", R"({"bundles": {"a": [1]}})"}) {
    std::string error;
    EXPECT_FALSE(BundleManifest::Parse(text, error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}
