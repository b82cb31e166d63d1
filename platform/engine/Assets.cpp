/*
 * Holds the code behind textures, templates and the in-memory provider. A texture made from pixels
 * counts as decoded from the start and has no source; one made from a source decodes on the first
 * Pixels call and can go back to the undecoded state through ReleasePixels. The pixel buffer and
 * its two flags change after construction even on a const texture, so they are touched only under
 * _pixelsLock.
 */
#include "platform/engine/Assets.h"

#include <atomic>
#include <stdexcept>

#include "platform/log/Log.h"

namespace Engine {
namespace {
// Atomic because textures may be made on any thread. It is incremented before use, so the first id
// is 1.
std::atomic<std::uint64_t> nextTextureId{0};

std::size_t ByteCount(int width, int height) {
  // Widened before multiplying, as the product of two large sides can overflow int. A negative
  // side would turn into a huge number, so the constructors test the signs first.
  return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}
}  // namespace

std::string_view ToString(AssetType type) {
  switch (type) {
    case AssetType::Texture: return "texture";
    case AssetType::Material: return "material";
    case AssetType::Text: return "text";
    case AssetType::Template: return "template";
  }
  return "asset";
}

Texture::Texture(std::string name, int width, int height, std::vector<std::uint8_t> pixels)
    : Asset(std::move(name)), _width(width), _height(height), _pixels(std::move(pixels)), _decoded(true),
      _id(++nextTextureId) {
  // A side of 0 is valid and goes with an empty buffer. The message uses Name() because the
  // parameter has been moved from.
  if (width < 0 || height < 0 || _pixels.size() != ByteCount(width, height)) {
    throw std::invalid_argument("texture '" + Name() + "': " + std::to_string(_pixels.size()) +
                                " bytes do not make " + std::to_string(width) + " x " + std::to_string(height) +
                                " RGBA8 pixels");
  }
}

Texture::Texture(std::string name, int width, int height, std::shared_ptr<const PixelSource> source)
    : Asset(std::move(name)), _width(width), _height(height), _source(std::move(source)), _id(++nextTextureId) {
  if (width < 0 || height < 0 || !_source) {
    throw std::invalid_argument("texture '" + Name() + "': " + std::to_string(width) + " x " + std::to_string(height) +
                                (_source ? " is no size" : " has no pixel source"));
  }
}

// The delegated constructor takes a shared copy and throws on a null source, so the raw pointer
// stored below is never null and stays valid as long as _source holds the object.
Texture::Texture(std::string name, int width, int height, std::shared_ptr<const GrowingPixelSource> source,
                 std::uint64_t version)
    : Texture(std::move(name), width, height, std::shared_ptr<const PixelSource>(source)) {
  _growing = source.get();
  _growingVersion = version;
}

// The lock is held through the decode, so threads asking at the same time wait for one result
// instead of each decoding.
const std::vector<std::uint8_t>& Texture::Pixels() const {
  const std::lock_guard guard(_pixelsLock);
  if (_decoded) return _pixels;
  std::string error;
  _pixels = _source->Decode(error);
  // Size alone decides failure, which covers both an empty result with an error and pixels of the
  // wrong dimensions.
  if (_pixels.size() != ByteCount(_width, _height)) {
    if (!_reportedDecodeError) {
      Log::Error("texture \"" + Name() + "\" cannot be decoded: " +
                 (error.empty() ? "its pixels are not " + std::to_string(_width) + " x " + std::to_string(_height)
                                : error));
      _reportedDecodeError = true;
    }
    // The buffer gets its full size even on failure, so callers such as PixelAt can index it as
    // usual.
    _pixels.assign(ByteCount(_width, _height), 0);
  }
  // Set after a failure as well, so the decode is not tried again until ReleasePixels clears the
  // flag.
  _decoded = true;
  return _pixels;
}

bool Texture::HoldsPixels() const {
  const std::lock_guard guard(_pixelsLock);
  return _decoded;
}

bool Texture::ReleasePixels() const {
  const std::lock_guard guard(_pixelsLock);
  if (!_source) return false;
  // Swapping with an empty temporary gives the memory back; clear() would keep the capacity.
  std::vector<std::uint8_t>().swap(_pixels);
  _decoded = false;
  return true;
}

Color Texture::PixelAt(int x, int y) const {
  // Tested before Pixels(), so a point outside does not trigger a decode.
  if (x < 0 || y < 0 || x >= _width || y >= _height) return Color::Clear();
  const std::vector<std::uint8_t>& pixels = Pixels();
  // Four bytes per pixel, row by row: in a texture 4 wide, (1, 2) starts at (2 * 4 + 1) * 4 = 36.
  const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)) * 4;
  return Color::FromRgba8(pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]);
}

std::shared_ptr<const TemplateAsset> TemplateAsset::Parse(std::string name, std::string_view json, std::string& error) {
  std::optional<TemplateData> data = TemplateData::Parse(json, error);
  if (!data) return nullptr;
  return std::make_shared<const TemplateAsset>(std::move(name), std::move(*data));
}

void InMemoryAssetProvider::Add(std::string logicalPath, std::shared_ptr<const Asset> asset) {
  // Adding under a path already in use replaces the earlier asset.
  _assets[std::move(logicalPath)] = std::move(asset);
}

std::shared_ptr<const Asset> InMemoryAssetProvider::Load(std::string_view logicalPath, AssetType type) {
  const auto it = _assets.find(logicalPath);
  // An asset of another type counts as absent, as does a null entry.
  if (it == _assets.end() || it->second == nullptr || it->second->Type() != type) return nullptr;
  return it->second;
}

}  // namespace Engine
