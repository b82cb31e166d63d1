// A small loose source tree (the form data/ has) and its bundle build, in a fresh temporary folder
// per fixture, with AssetsConfigs pointed at it and restored afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "framework/assets/AssetsConfigs.h"
#include "tools/bundle/BundleBuilder.h"

namespace AssetTests {

namespace fs = std::filesystem;

// 2 x 1 pixels: red, blue.
inline const std::vector<std::uint8_t> TwoPixelPng = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0xf4, 0x22, 0x7f, 0x8a, 0x00, 0x00, 0x00,
    0x0e, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0x00, 0x42, 0xff, 0x01, 0x0f, 0xf9, 0x03,
    0xfd, 0x85, 0x11, 0x99, 0x76, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// Creates the parent folders first, because an ofstream does not create missing directories and
// the write would then go nowhere. An existing file at the path is truncated, and binary mode
// keeps line endings as given.
inline void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}
inline void WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

class AssetFolders {
 public:
  // Must run inside a test, since the folder name comes from current_test_info(), which is null
  // outside one. The source tree has to be complete before Build reads it, and the settings are
  // saved before Configure changes them.
  AssetFolders() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Process id and test name keep parallel test processes apart: pid 4242 running a test called
    // Loads gets noteswipe-assets-4242-Loads. Two live instances in the same test would share this
    // folder.
    root = fs::temp_directory_path() / ("noteswipe-assets-" + std::to_string(::getpid()) + "-" + info->name());
    fs::remove_all(root);
    source = root / "src";
    built = root / "out";
    WriteFile(source / "Prefabs/Money/WaveMoney.json",
              R"({"root": {"name": "WaveMoney", "components": [], "children": [{"name": "Wave", "components": [)"
              R"({"type": "Image", "fields": {"sprite": {"asset": "Money/1"}}}]}]}})");
    WriteFile(source / "Prefabs/UI/UICanvas.json", R"({"root": {"name": "UICanvas"}})");
    WriteFile(source / "Textures/GameBg/3.png", TwoPixelPng);
    WriteFile(source / "Textures/Money/1.png", TwoPixelPng);
    WriteFile(source / "Materials/ImageGrey.json", R"({"kind": "Grey"})");
    WriteFile(source / "Config/LevelConfig.bytes", R"({"1": {"value": 10}})");
    Tools::BundleBuildSummary summary;
    const std::string error = Tools::BundleBuilder().Build({source}, built, summary);
    // A non-fatal check, because the ASSERT macros return from the function and cannot be used in
    // a constructor. A failed build is reported and the setup carries on.
    EXPECT_EQ(error, "");

    // The values are listed in the member order of Saved, so reordering that struct means
    // reordering this list too.
    saved = {Qorvin::AssetsConfigs::LoadAssetMode, Qorvin::AssetsConfigs::GameResPath,
             Qorvin::AssetsConfigs::LocalABRootPath, Qorvin::AssetsConfigs::LocalManifestPath};
    Qorvin::AssetsConfigs::Configure(built.string(), source.string());
  }
  ~AssetFolders() {
    // The fields are put back one by one rather than through Configure, which derives the bundle
    // paths from the roots it is given.
    Qorvin::AssetsConfigs::LoadAssetMode = saved.mode;
    Qorvin::AssetsConfigs::GameResPath = saved.gameRes;
    Qorvin::AssetsConfigs::LocalABRootPath = saved.abRoot;
    Qorvin::AssetsConfigs::LocalManifestPath = saved.manifest;
    // The error_code overload reports failure without a filesystem exception, so a failed cleanup
    // cannot throw out of the destructor.
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
  // The bundle file of a logical path, as the builder wrote it.
  fs::path Bundle(const std::string& lowerCaseName) const { return built / "Res/android" / lowerCaseName; }

  fs::path root;
  fs::path source;
  fs::path built;

 private:
  struct Saved {
    Qorvin::AssetLoadMode mode;
    std::string gameRes;
    std::string abRoot;
    std::string manifest;
  } saved;
};

}  // namespace AssetTests
