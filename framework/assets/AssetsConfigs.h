// The path rules of the asset module: a short name ("Money/WaveMoney") becomes the full path the
// loader of the current mode expects. In AssetBundler mode the relative part is lower-cased and
// has no suffix (the bundle file under LocalABRootPath); in Editor mode it keeps its case and gets
// the suffix of its kind (the loose file under GameResPath). The roots come from Configure(),
// which the app calls at start with its read-only data folder and its loose source folder.
// Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "framework/assets/AssetLoadMode.h"

namespace Qorvin {

class AssetsConfigs {
 public:
  inline static AssetLoadMode LoadAssetMode = AssetLoadMode::AssetBundler;
  inline static std::string curPlatformName = "android";
  // The loose source assets (Prefabs/, Textures/, ...), used only in Editor mode.
  inline static std::string GameResPath = "GameRes";
  // readOnlyDataFolder + "/Res/" + curPlatformName.
  inline static std::string LocalABRootPath = "Res/android";
  // The manifest bundle, named after the platform: LocalABRootPath + "/" + curPlatformName.
  inline static std::string LocalManifestPath = "Res/android/android";

  // Sets the roots from the read-only data folder (where Res/<platform> lies) and the loose
  // source folder of Editor mode.
  static void Configure(const std::string& readOnlyDataFolder, const std::string& gameResPath);

  static const std::string& AssetRoot();

  static std::string GetUIPath(std::string_view name);
  static std::string GetTemplatePath(std::string_view name);
  static std::string GetAudioPath(std::string_view name);
  static std::string GetScenePath(std::string_view name);
  static std::string GetSpriteAtlasPath(std::string_view name);
  static std::string GetConfigPath(std::string_view name);
  static std::string GetTexturePath(std::string_view name);
  static std::string GetMaterialPath(std::string_view name);

  // Editor-mode suffixes: templates, scenes, atlases and materials are JSON documents here.
  static constexpr std::string_view TemplateSuffix = ".json";
  static constexpr std::string_view SceneSuffix = ".json";
  static constexpr std::string_view SpriteAtlasSuffix = ".json";
  static constexpr std::string_view MaterialSuffix = ".json";

 private:
  static std::string Build(std::string_view folder, std::string_view name, std::string_view editorSuffix);
};

}  // namespace Qorvin
