#include "platform/bundle/AssetDecoder.h"

#include <cstring>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <nlohmann/json.hpp>

#include "platform/bundle/Crc32.h"
#include "platform/render/SdlHandles.h"

namespace Engine {

namespace {

constexpr std::uint8_t PngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::uint32_t Be32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) | (std::uint32_t{bytes[at + 2]} << 8) |
         std::uint32_t{bytes[at + 3]};
}

bool IsPngDepth(std::uint8_t colourType, std::uint8_t depth) {
  switch (colourType) {
    case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:
    case 4:
    case 6: return depth == 8 || depth == 16;
    default: return false;
  }
}

// Checks a PNG file's structure without inflating it: the signature, a sane header chunk first,
// every chunk's checksum, at least one image data chunk and the end chunk. Gives the size, or
// nothing and error set.
std::optional<std::pair<int, int>> CheckPng(const std::string& name, std::span<const std::uint8_t> bytes,
                                            std::string& error) {
  const auto fail = [&](const std::string& why) {
    error = "texture \"" + name + "\" " + why;
    return std::nullopt;
  };
  if (bytes.size() < sizeof PngSignature || std::memcmp(bytes.data(), PngSignature, sizeof PngSignature) != 0) {
    return fail("is not a PNG file");
  }
  std::size_t at = sizeof PngSignature;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  bool sawData = false;
  for (int chunk = 0;; ++chunk) {
    if (bytes.size() - at < 12) return fail("cannot be decoded: the file ends inside a chunk (truncated?)");
    const std::uint32_t length = Be32(bytes, at);
    if (length > bytes.size() - at - 12) return fail("cannot be decoded: a chunk runs past the end (truncated?)");
    const auto typeAndData = bytes.subspan(at + 4, 4 + std::size_t{length});
    const bool intact = Crc32(typeAndData) == Be32(bytes, at + 8 + length);
    const std::string_view type(reinterpret_cast<const char*>(typeAndData.data()), 4);
    const auto data = typeAndData.subspan(4);
    if (chunk == 0) {
      if (type != "IHDR" || length != 13) return fail("cannot be decoded: no header chunk first");
      width = Be32(data, 0);
      height = Be32(data, 4);
      // Refuse absurd sizes before anything allocates for them.
      if (width > MaxTextureSide || height > MaxTextureSide) {
        return fail("is " + std::to_string(width) + " x " + std::to_string(height) + " pixels, more than " +
                    std::to_string(MaxTextureSide) + " on a side");
      }
    }
    if (!intact) return fail("cannot be decoded: checksum mismatch in a " + std::string(type) + " chunk");
    if (chunk == 0) {
      if (width == 0 || height == 0) return fail("cannot be decoded: it has no pixels");
      if (!IsPngDepth(data[9], data[8]) || data[10] != 0 || data[11] != 0 || data[12] > 1) {
        return fail("cannot be decoded: unsupported pixel format");
      }
    } else if (type == "IDAT") {
      sawData = true;
    } else if (type == "IEND") {
      if (!sawData) return fail("cannot be decoded: no image data");
      return std::pair{static_cast<int>(width), static_cast<int>(height)};
    }
    at += 12 + std::size_t{length};
  }
}

// The PNG's own bytes, decoded with SDL_image whenever the pixels are wanted.
class PngPixelSource final : public PixelSource {
 public:
  explicit PngPixelSource(std::span<const std::uint8_t> bytes) : _bytes(bytes.begin(), bytes.end()) {}

  std::vector<std::uint8_t> Decode(std::string& error) const override {
    SDL_RWops* stream = SDL_RWFromConstMem(_bytes.data(), static_cast<int>(_bytes.size()));
    Sdl::SurfacePtr loaded{stream ? IMG_LoadPNG_RW(stream) : nullptr};
    if (stream) SDL_RWclose(stream);
    if (!loaded) {
      error = SDL_GetError();
      return {};
    }
    Sdl::SurfacePtr rgba{SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0)};
    if (!rgba) {
      error = std::string("cannot convert: ") + SDL_GetError();
      return {};
    }
    const auto rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    std::vector<std::uint8_t> pixels(rowBytes * static_cast<std::size_t>(rgba->h));
    const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
      std::memcpy(pixels.data() + static_cast<std::size_t>(y) * rowBytes, source + static_cast<std::size_t>(y) * rgba->pitch,
                  rowBytes);
    }
    return pixels;
  }

 private:
  std::vector<std::uint8_t> _bytes;
};

}  // namespace

std::shared_ptr<const Texture> DecodePngTexture(const std::string& name, std::span<const std::uint8_t> bytes,
                                                std::string& error) {
  const auto size = CheckPng(name, bytes, error);
  if (!size) return nullptr;
  // The PNG reader is set up here, on the loading thread, once: the decodes later may run on a
  // renderer's worker threads.
  static const bool pngReaderReady = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
  (void)pngReaderReady;
  return std::make_shared<const Texture>(name, size->first, size->second, std::make_shared<const PngPixelSource>(bytes));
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
