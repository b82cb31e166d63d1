#include "platform/bundle/AssetDecoder.h"

#include <cstring>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <nlohmann/json.hpp>

#include "platform/render/SdlHandles.h"

namespace Engine {

std::shared_ptr<const Texture> DecodePngTexture(const std::string& name, std::span<const std::uint8_t> bytes,
                                                std::string& error) {
  static constexpr std::uint8_t PngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (bytes.size() < sizeof PngSignature || std::memcmp(bytes.data(), PngSignature, sizeof PngSignature) != 0) {
    error = "texture \"" + name + "\" is not a PNG file";
    return nullptr;
  }
  // The size is in the header chunk; refuse absurd sizes before SDL_image allocates for them.
  if (bytes.size() >= 24) {
    const auto be32 = [&](std::size_t at) {
      return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) | (std::uint32_t{bytes[at + 2]} << 8) |
             std::uint32_t{bytes[at + 3]};
    };
    if (be32(16) > MaxTextureSide || be32(20) > MaxTextureSide) {
      error = "texture \"" + name + "\" is " + std::to_string(be32(16)) + " x " + std::to_string(be32(20)) +
              " pixels, more than " + std::to_string(MaxTextureSide) + " on a side";
      return nullptr;
    }
  }
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  Sdl::SurfacePtr loaded{stream ? IMG_LoadPNG_RW(stream) : nullptr};
  if (stream) SDL_RWclose(stream);
  if (!loaded) {
    error = "texture \"" + name + "\" cannot be decoded: " + SDL_GetError();
    return nullptr;
  }
  Sdl::SurfacePtr rgba{SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0)};
  if (!rgba) {
    error = "texture \"" + name + "\" cannot be converted: " + SDL_GetError();
    return nullptr;
  }
  const int width = rgba->w;
  const int height = rgba->h;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
  const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
  for (int y = 0; y < height; ++y) {
    std::memcpy(pixels.data() + static_cast<std::size_t>(y) * width * 4, source + static_cast<std::size_t>(y) * rgba->pitch,
                static_cast<std::size_t>(width) * 4);
  }
  return std::make_shared<const Texture>(name, width, height, std::move(pixels));
}

std::shared_ptr<const Material> DecodeMaterial(const std::string& name, std::string_view json, std::string& error) {
  const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  if (!doc.is_object()) {
    error = "material \"" + name + "\" is not a JSON object";
    return nullptr;
  }
  MaterialKind kind = MaterialKind::Default;
  if (const auto it = doc.find("kind"); it != doc.end()) {
    if (*it == "Grey") {
      kind = MaterialKind::Grey;
    } else if (*it != "Default") {
      error = "material \"" + name + "\": unknown kind " + it->dump() + " (Default or Grey)";
      return nullptr;
    }
  }
  Color color = Color::White();
  if (const auto it = doc.find("color"); it != doc.end()) {
    const auto parsed = it->is_string() ? Color::FromHex(it->get<std::string>()) : std::nullopt;
    if (!parsed) {
      error = "material \"" + name + "\": color must be \"#RRGGBB\" or \"#RRGGBBAA\"";
      return nullptr;
    }
    color = *parsed;
  }
  return std::make_shared<const Material>(name, kind, color);
}

std::shared_ptr<const Asset> DecodeAsset(const std::string& name, BundleAssetKind kind,
                                         std::span<const std::uint8_t> bytes, std::string& error) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  switch (kind) {
    case BundleAssetKind::Template: {
      std::string parseError;
      auto asset = TemplateAsset::Parse(name, text, parseError);
      if (!asset) error = "template \"" + name + "\": " + parseError;
      return asset;
    }
    case BundleAssetKind::Texture: return DecodePngTexture(name, bytes, error);
    case BundleAssetKind::Material: return DecodeMaterial(name, text, error);
    case BundleAssetKind::Text: return std::make_shared<const TextAsset>(name, std::string(text));
  }
  error = "unknown asset kind";
  return nullptr;
}

}  // namespace Engine
