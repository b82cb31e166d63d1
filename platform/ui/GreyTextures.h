// Greyscale copies of textures for the grey material, made once per texture and dropped when
// the original is gone. Luminance uses the Rec. 601 weights; alpha is kept. The copy of a
// decodable texture decodes from the original's source when first drawn. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "platform/engine/Assets.h"

namespace Engine {

class GreyTextures {
 public:
  std::shared_ptr<const Texture> GreyOf(const std::shared_ptr<const Texture>& source);
  static float Luminance(const Color& color) { return 0.299f * color.r + 0.587f * color.g + 0.114f * color.b; }
  std::size_t CachedCount() const { return _cache.size(); }

 private:
  struct Entry {
    std::weak_ptr<const Texture> source;
    std::shared_ptr<const Texture> grey;
  };
  std::map<std::uint64_t, Entry> _cache;
};

}  // namespace Engine
