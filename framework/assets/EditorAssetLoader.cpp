/*
 * Reads a whole loose file into memory and decodes it by the requested kind. The direct and the
 * routine form share load, so both read synchronously and report failures alike.
 */
#include "framework/assets/EditorAssetLoader.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "framework/core/KitLog.h"
#include "platform/bundle/AssetDecoder.h"
#include "platform/routine/Awaitables.h"

namespace Qorvin {

std::shared_ptr<const Engine::Asset> EditorAssetLoader::load(const std::string& path, Engine::AssetType type) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    KitLog::Error("Editor asset not found: " + path);
    return nullptr;
  }
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) {
    KitLog::Error("Editor asset unreadable: " + path);
    return nullptr;
  }
  // The asset is named after the file without folder or extension: "GameRes/Textures/Money/1.png"
  // gives "1".
  const std::string name = std::filesystem::path(path).stem().string();
  // This view borrows from bytes and is valid only while they live, so the text asset gets its own
  // string.
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  std::string error;
  std::shared_ptr<const Engine::Asset> asset;
  switch (type) {
    case Engine::AssetType::Template: asset = Engine::TemplateAsset::Parse(name, text, error); break;
    case Engine::AssetType::Texture: asset = Engine::DecodePngTexture(name, bytes, error); break;
    case Engine::AssetType::Material: asset = Engine::DecodeMaterial(name, text, error); break;
    case Engine::AssetType::Text: asset = std::make_shared<Engine::TextAsset>(name, std::string(text)); break;
  }
  if (!asset) KitLog::Error("Editor asset " + path + ": " + error);
  return asset;
}

// Path and callback come by value, so the coroutine frame owns them until it ends. A failed load
// still calls back, with null.
Engine::Routine EditorAssetLoader::LoadAssetAsync(std::string path, Engine::AssetType type, AssetCallback callback) {
  const std::shared_ptr<const Engine::Asset> asset = load(path, type);
  if (callback) callback(asset);
  co_await Engine::NextFrame();
}

}  // namespace Qorvin
