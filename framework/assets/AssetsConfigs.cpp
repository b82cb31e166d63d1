/*
 * Builds full asset paths from a short name, a folder per kind and the root of the current mode.
 * Each getter passes its folder and editor suffix to Build, which reads LoadAssetMode on every
 * call, so a mode change affects the next path built.
 */
#include "framework/assets/AssetsConfigs.h"

#include "platform/bundle/BundleFormat.h"

namespace Qorvin {

void AssetsConfigs::Configure(const std::string& readOnlyDataFolder, const std::string& gameResPath) {
  GameResPath = gameResPath;
  // The platform name is read here, so a later change to it does not move the roots. With "/data"
  // and "android" they become "/data/Res/android" and "/data/Res/android/android".
  LocalABRootPath = readOnlyDataFolder + "/Res/" + curPlatformName;
  LocalManifestPath = LocalABRootPath + "/" + curPlatformName;
}

const std::string& AssetsConfigs::AssetRoot() {
  return LoadAssetMode == AssetLoadMode::AssetBundler ? LocalABRootPath : GameResPath;
}

std::string AssetsConfigs::Build(std::string_view folder, std::string_view name, std::string_view editorSuffix) {
  std::string relative;
  relative.reserve(folder.size() + name.size() + editorSuffix.size());
  relative.append(folder).append(name);
  // Just the relative part is lower-cased; the root keeps its case. "Money/1" as a texture gives
  // "/textures/money/1" under the root here, and "/Textures/Money/1.png" in Editor mode.
  if (LoadAssetMode == AssetLoadMode::AssetBundler) return AssetRoot() + Engine::ToLowerAscii(relative);
  return AssetRoot() + relative.append(editorSuffix);
}

std::string AssetsConfigs::GetUIPath(std::string_view name) { return Build("/Prefabs/UI/", name, TemplateSuffix); }
std::string AssetsConfigs::GetTemplatePath(std::string_view name) { return Build("/Prefabs/", name, TemplateSuffix); }
std::string AssetsConfigs::GetAudioPath(std::string_view name) { return Build("/Audios/", name, ".mp3"); }
std::string AssetsConfigs::GetScenePath(std::string_view name) { return Build("/Scenes/", name, SceneSuffix); }
std::string AssetsConfigs::GetSpriteAtlasPath(std::string_view name) {
  return Build("/Atlas/", name, SpriteAtlasSuffix);
}
std::string AssetsConfigs::GetConfigPath(std::string_view name) { return Build("/Config/", name, ".bytes"); }
std::string AssetsConfigs::GetTexturePath(std::string_view name) { return Build("/Textures/", name, ".png"); }
std::string AssetsConfigs::GetMaterialPath(std::string_view name) {
  return Build("/Materials/", name, MaterialSuffix);
}

}  // namespace Qorvin
