/*
 * Builds bundles from a small source tree and checks the output through the same classes that load
 * it. SetUp writes the tree anew for each test, Build or BundleBuilder turns it into an output
 * folder, and the tests then inspect the files, the manifest or the text printed by the bundle
 * command. The tree holds a chain of references, from a form to a template to a texture and a
 * material, which the dependency tests rely on. Several tests build twice or change files between
 * builds, so their steps depend on order.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "platform/bundle/AssetBundle.h"
#include "platform/bundle/BundleManifest.h"
#include "tools/bundle/BundleBuilder.h"
#include "tools/bundle/BundleCommand.h"

namespace fs = std::filesystem;
using namespace Engine;
using Tools::BundleBuildSummary;

namespace {

void WriteText(const fs::path& path, std::string_view text) {
  fs::create_directories(path.parent_path());
  // The stream is a temporary, so the file is flushed and closed at the end of this statement and
  // the next step can read it.
  std::ofstream(path, std::ios::binary) << text;
}

// Writes a 2 by 2 opaque picture whose red value is the only thing that varies, which lets a test
// recognise it after loading.
void WritePng(const fs::path& path, Uint8 red) {
  fs::create_directories(path.parent_path());
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, red, 0, 0, 255));
  IMG_SavePNG(surface, path.string().c_str());
  SDL_FreeSurface(surface);
}

// Maps each file's path relative to the root to its bytes. Relative keys let two output folders be
// compared with ==, and the map's sorting gives a fixed order of names. Directories are left out.
std::map<std::string, std::string> ReadTree(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files[fs::relative(entry.path(), root).generic_string()] = {std::istreambuf_iterator<char>(in), {}};
  }
  return files;
}

class BundleBuilderTest : public testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep tests apart, whether they share a process or run in
    // parallel ones.
    _root = fs::temp_directory_path() / ("noteswipe-bundle-builder-" + std::to_string(::getpid()) + "-" +
                                         std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(_root);
    const fs::path src = Src();
    // References are written the way the game writes them: the sprite "Money/1" stands for
    // textures/money/1 and the material for materials/imagegrey.
    WriteText(src / "Prefabs/Money/WaveMoney.json",
              R"({"root": {"name": "WaveMoney", "components": [{"type": "Image", "fields": {"sprite": "Money/1", "material": "Materials/ImageGrey"}}]}})");
    // Points to WaveMoney through a pool's template field, which gives the form indirect
    // dependencies on the texture and the material.
    WriteText(src / "Prefabs/UI/GameUIForm.json",
              R"({"root": {"name": "GameUIForm", "children": [{"name": "Wave", "components": [{"type": "Pool", "fields": {"template": "Money/WaveMoney"}}]}]}})");
    WritePng(src / "Textures/Money/1.png", 200);
    WritePng(src / "Textures/GameBg/1.png", 10);
    WriteText(src / "Materials/ImageGrey.json", R"({"kind": "Grey"})");
    WriteText(src / "Config/LevelTable.bytes", "id,value\n1,2\n");
    // Has no place among the bundled folders, so it should be copied as it is.
    WriteText(src / "services/redeem.json", R"({"items": []})");
    WriteText(src / "CMakeLists.txt", "# build file, not data\n");
    // Together with CMakeLists.txt this must appear nowhere in the output.
    WriteText(src / ".hidden/ignored.txt", "x");
  }
  void TearDown() override { fs::remove_all(_root); }

  fs::path Src() const { return _root / "src"; }
  fs::path Out(const char* name = "out") const { return _root / name; }

  // For tests that care only about the error text, which is empty on success. The summary is
  // dropped.
  std::string Build(const std::vector<fs::path>& sources, const fs::path& out) {
    BundleBuildSummary summary;
    return Tools::BundleBuilder().Build(sources, out, summary);
  }

  fs::path _root;
};

}  // namespace

TEST_F(BundleBuilderTest, PacksEachAssetUnderItsLowerCasePathAndCopiesLooseFiles) {
  BundleBuildSummary summary;
  ASSERT_EQ(Tools::BundleBuilder().Build({Src()}, Out(), summary), "");
  // Two prefabs, two textures, one material and one config table. The manifest bundle isn't
  // counted.
  EXPECT_EQ(summary.bundles, 6u);
  EXPECT_EQ(summary.looseFiles, 1u);

  const auto files = ReadTree(Out());
  std::vector<std::string> names;
  for (const auto& entry : files) names.push_back(entry.first);
  // Eight files: the six bundles, the manifest bundle android and the loose file. Comparing the
  // full list also proves that the build file and the hidden folder were skipped.
  EXPECT_EQ(names, (std::vector<std::string>{"Res/android/android", "Res/android/config/leveltable",
                                             "Res/android/materials/imagegrey", "Res/android/prefabs/money/wavemoney",
                                             "Res/android/prefabs/ui/gameuiform", "Res/android/textures/gamebg/1",
                                             "Res/android/textures/money/1", "services/redeem.json"}));
  EXPECT_EQ(files.at("services/redeem.json"), R"({"items": []})");

  std::string error;
  auto texture = AssetBundle::Open(Out() / "Res/android/textures/money/1", error);
  ASSERT_TRUE(texture) << error;
  const auto pixels = texture->LoadAs<Texture>("1", error);
  ASSERT_TRUE(pixels) << error;
  // Red 200 is what SetUp painted into this picture, so the pixels made it through packing and
  // loading.
  EXPECT_EQ(pixels->PixelAt(1, 1), Color::FromRgba8(200, 0, 0));
  auto tmpl = AssetBundle::Open(Out() / "Res/android/prefabs/money/wavemoney", error);
  ASSERT_TRUE(tmpl && tmpl->LoadAs<TemplateAsset>("wavemoney", error)) << error;
  auto config = AssetBundle::Open(Out() / "Res/android/config/leveltable", error);
  ASSERT_TRUE(config);
  // The table's text must come back unchanged, down to its last line break.
  EXPECT_EQ(config->LoadAs<TextAsset>("leveltable", error)->Text(), "id,value\n1,2\n");
}

TEST_F(BundleBuilderTest, ManifestListsReferencedBundlesOfEveryLevel) {
  ASSERT_EQ(Build({Src()}, Out()), "");
  std::string error;
  auto bundle = AssetBundle::Open(Out() / "Res/android/android", error);
  ASSERT_TRUE(bundle) << error;
  auto manifest = BundleManifest::FromBundle(*bundle, error);
  ASSERT_TRUE(manifest) << error;
  EXPECT_EQ(manifest->AllBundles().size(), 6u);
  // Only what the template names itself, in alphabetical order.
  EXPECT_EQ(manifest->GetDirectDependencies("prefabs/money/wavemoney"),
            (std::vector<std::string>{"materials/imagegrey", "textures/money/1"}));
  // Follows references through every level and puts a bundle after those it needs: the template
  // comes last because it uses the other two. Loading in this order finds each dependency already
  // present.
  EXPECT_EQ(manifest->GetAllDependencies("prefabs/ui/gameuiform"),
            (std::vector<std::string>{"materials/imagegrey", "textures/money/1", "prefabs/money/wavemoney"}));
  EXPECT_TRUE(manifest->GetAllDependencies("textures/gamebg/1").empty());
}

TEST_F(BundleBuilderTest, SameInputGivesByteIdenticalOutputAndStaleBundlesGo) {
  ASSERT_EQ(Build({Src()}, Out("a")), "");
  ASSERT_EQ(Build({Src()}, Out("b")), "");
  EXPECT_EQ(ReadTree(Out("a")), ReadTree(Out("b")));

  // Taken before the second build into the same folder, to show below that an unchanged bundle
  // isn't touched.
  const auto before = fs::last_write_time(Out("a") / "Res/android/textures/money/1");
  // With its source gone, the bundle from the first build is stale and the next build has to
  // delete it.
  fs::remove(Src() / "Textures/GameBg/1.png");
  BundleBuildSummary summary;
  ASSERT_EQ(Tools::BundleBuilder().Build({Src()}, Out("a"), summary), "");
  EXPECT_EQ(summary.removedStale, 1u);
  EXPECT_FALSE(fs::exists(Out("a") / "Res/android/textures/gamebg/1"));
  // unchanged bundles are not rewritten, so later build steps see no change
  EXPECT_EQ(fs::last_write_time(Out("a") / "Res/android/textures/money/1"), before);
}

TEST_F(BundleBuilderTest, SeveralSourcesMergeAndClashesAreRefused) {
  const fs::path art = _root / "art";
  WritePng(art / "Textures/GameBg/2.png", 50);
  ASSERT_EQ(Build({Src(), art}, Out()), "");
  EXPECT_TRUE(fs::exists(Out() / "Res/android/textures/gamebg/2"));

  // Bundle names are lower case, so GameBg/1 and gamebg/1 both become textures/gamebg/1, and the
  // build must refuse instead of letting one replace the other.
  WritePng(art / "Textures/gamebg/1.png", 60);  // differs only in case from the source's bundle
  const std::string error = Build({Src(), art}, Out("clash"));
  EXPECT_NE(error.find("both make the bundle \"textures/gamebg/1\""), std::string::npos) << error;
}

TEST_F(BundleBuilderTest, BadInputFailsTheBuildNamingTheFile) {
  struct Case {
    const char* file;
    const char* content;
    const char* message;
  };
  // Each case is a single file and a piece of the message it should cause. The last one tries to
  // place a loose file inside the folder reserved for bundles.
  const Case cases[] = {
      {"Prefabs/Broken.json", "{\"root\": ", "Broken.json: not a valid template"},
      {"Prefabs/Wrong.txt", "{}", "must be .json files"},
      {"Textures/Fake.png", "not a png", "Fake.png"},
      {"Materials/Odd.json", "{\"kind\": \"Shiny\"}", "unknown kind"},
      {"Res/android/extra", "x", "Res/ in the output belongs to the bundles"},
  };
  for (const Case& c : cases) {
    const fs::path bad = _root / "bad";
    // Clears the previous case's file, so each build meets just one bad input.
    fs::remove_all(bad);
    WriteText(bad / c.file, c.content);
    // The good tree is built along with the bad one, so the error can come only from the added
    // file.
    const std::string error = Build({Src(), bad}, Out("bad-out"));
    EXPECT_NE(error.find(c.message), std::string::npos) << c.file << ": " << error;
  }
  EXPECT_NE(Build({_root / "missing"}, Out()).find("does not exist"), std::string::npos);
  // Exit codes: 2 for an incomplete command line, 1 for a build that fails, 0 for success.
  EXPECT_EQ(Tools::RunBundleCommand({"build", Src().string()}), 2);
  EXPECT_EQ(Tools::RunBundleCommand({"build", (_root / "missing").string(), Out().string()}), 1);
  EXPECT_EQ(Tools::RunBundleCommand({"build", Src().string(), Out().string()}), 0);
}

TEST_F(BundleBuilderTest, ListAndDepsCommandsInspectTheOutput) {
  ASSERT_EQ(Build({Src()}, Out()), "");
  const std::string abRoot = (Out() / "Res/android").string();
  // Capturing has to be ended by GetCapturedStdout before it can begin again, so each checked
  // command gets its own pair.
  testing::internal::CaptureStdout();
  // The path is given in mixed case and must still find the lower-case bundle. The output lists
  // dependencies before their users and leaves out the bundle asked about.
  EXPECT_EQ(Tools::RunBundleCommand({"deps", abRoot, "Prefabs/UI/GameUIForm"}), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "materials/imagegrey\ntextures/money/1\nprefabs/money/wavemoney\n");
  EXPECT_EQ(Tools::RunBundleCommand({"deps", abRoot, "prefabs/nothing"}), 1);

  const fs::path tex = Out() / "Res/android/textures/money/1";
  testing::internal::CaptureStdout();
  EXPECT_EQ(Tools::RunBundleCommand({"list", tex.string()}), 0);
  const std::string listing = testing::internal::GetCapturedStdout();
  // A line of the listing is separated by tabs, with the asset's name and kind first and its state
  // last.
  EXPECT_TRUE(listing.starts_with("1\ttexture\t")) << listing;
  EXPECT_TRUE(listing.ends_with("\tok\n")) << listing;

  // flip the last byte (the PNG's) and the listing reports the damage
  std::string bytes;
  {
    // The inner scope closes this stream before the same file is opened again for writing.
    std::ifstream in(tex, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  // Flipping one bit always changes the byte and keeps the file's size, so the damage must be
  // found from the content.
  bytes.back() = static_cast<char>(bytes.back() ^ 0x10);
  std::ofstream(tex, std::ios::binary | std::ios::trunc) << bytes;
  testing::internal::CaptureStdout();
  // The damaged asset is still listed, and the exit code reports the problem as well.
  EXPECT_EQ(Tools::RunBundleCommand({"list", tex.string()}), 1);
  EXPECT_TRUE(testing::internal::GetCapturedStdout().ends_with("\tdamaged\n"));
  EXPECT_EQ(Tools::RunBundleCommand({"list", (Out() / "missing").string()}), 1);
}
