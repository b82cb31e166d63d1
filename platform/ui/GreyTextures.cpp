/*
 * Makes greyscale copies of textures and caches them by the source's Id. A decodable source gets a
 * copy that decodes and greys on demand through a wrapper around the original's pixel source;
 * other textures are converted at once from a copy of their pixels.
 */
#include "platform/ui/GreyTextures.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

namespace {

void MakeGrey(std::vector<std::uint8_t>& pixels) {
  // The i + 3 bound skips an incomplete last pixel and lets an empty buffer pass through
  // unchanged.
  for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
    const float grey = 0.299f * pixels[i] + 0.587f * pixels[i + 1] + 0.114f * pixels[i + 2];
    // The weights add up to 1, so the result stays within a byte: pure red gives 76.245, stored as
    // 76.
    const auto value = static_cast<std::uint8_t>(std::lround(grey));
    pixels[i] = pixels[i + 1] = pixels[i + 2] = value;
  }
}

// The grey of a decodable texture is decoded from the same source when it is drawn, so neither
// the original nor the copy holds pixels before that.
class GreySource final : public PixelSource {
 public:
  explicit GreySource(std::shared_ptr<const PixelSource> source) : _source(std::move(source)) {}
  std::vector<std::uint8_t> Decode(std::string& error) const override {
    std::vector<std::uint8_t> pixels = _source->Decode(error);
    MakeGrey(pixels);
    return pixels;
  }

 private:
  std::shared_ptr<const PixelSource> _source;
};

}  // namespace

std::shared_ptr<const Texture> GreyTextures::GreyOf(const std::shared_ptr<const Texture>& source) {
  if (!source) return nullptr;
  if (const auto found = _cache.find(source->Id()); found != _cache.end()) return found->second.grey;
  // Entries of vanished originals are swept only from 256 entries on; live ones stay, so the cache
  // can grow past that.
  if (_cache.size() >= 256) std::erase_if(_cache, [](const auto& entry) { return entry.second.source.expired(); });
  std::shared_ptr<const Texture> grey;
  if (source->Decodable()) {
    grey = std::make_shared<const Texture>(source->Name() + "#grey", source->Width(), source->Height(),
                                           std::make_shared<const GreySource>(source->Source()));
  } else {
    std::vector<std::uint8_t> pixels = source->Pixels();
    MakeGrey(pixels);
    grey = std::make_shared<const Texture>(source->Name() + "#grey", source->Width(), source->Height(), std::move(pixels));
  }
  _cache[source->Id()] = Entry{source, grey};
  return grey;
}

}  // namespace Engine
