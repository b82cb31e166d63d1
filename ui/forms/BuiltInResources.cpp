/*
 * Finds loose resource files by a path without suffix and loads them by type. Load refuses paths
 * that could leave the folder, then tries the type's suffixes in order under the current root.
 */
#include "ui/forms/BuiltInResources.h"

#include <array>
#include <span>
#include <string>

#include "framework/assets/EditorAssetLoader.h"
#include "platform/store/DataFolders.h"

namespace Qorvin::CommonUI {

namespace {

// The arrays are static because the returned span only points at them. Order matters for texts:
// the first suffix with a file wins.
std::span<const std::string_view> SuffixesFor(Engine::AssetType type) {
  static constexpr std::array<std::string_view, 1> json{".json"};
  static constexpr std::array<std::string_view, 1> png{".png"};
  static constexpr std::array<std::string_view, 3> text{".json", ".txt", ".bytes"};
  switch (type) {
    case Engine::AssetType::Texture: return png;
    case Engine::AssetType::Text: return text;
    case Engine::AssetType::Material:
    case Engine::AssetType::Template: return json;
  }
  return {};
}

// A path that would leave the resources folder names no built-in resource.
bool StaysInside(std::string_view path) {
  // Judged by parts, not by characters: "a..b/c" passes, while "ui/../x" is refused although it
  // would end inside.
  const std::filesystem::path relative{std::string(path)};
  if (relative.empty() || relative.is_absolute() || relative.has_root_name()) return false;
  for (const auto& part : relative) {
    if (part == "..") return false;
  }
  return true;
}

}  // namespace

std::filesystem::path BuiltInResources::Root() {
  return _root.empty() ? Engine::DataFolders::ReadOnly() / "Resources" : _root;
}

void BuiltInResources::SetRoot(std::filesystem::path folder) { _root = std::move(folder); }

std::shared_ptr<const Engine::Asset> BuiltInResources::Load(std::string_view path, Engine::AssetType type) {
  if (!StaysInside(path)) return nullptr;
  const std::filesystem::path base = Root() / std::string(path);
  for (const std::string_view suffix : SuffixesFor(type)) {
    std::filesystem::path file = base;
    // Appends and does not replace an extension, so "icons/v1.2" becomes "icons/v1.2.png".
    file += std::string(suffix);
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) continue;
    // The first existing file decides; if it fails to load, later suffixes are not tried.
    return EditorAssetLoader().LoadAsset(file.string(), type);
  }
  return nullptr;
}

}  // namespace Qorvin::CommonUI
