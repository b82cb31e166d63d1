// Draws draw lists on an SDL_Renderer with SDL_RenderGeometry: batches consecutive quads that
// share a texture and a clip rectangle, uploads each texture once per Texture id and keeps the
// upload until the texture is gone; after an upload the texture's decoded copy is released
// (Texture::ReleasePixels), so pixels live once, in the renderer. The renderer must outlive this object. Main thread only;
// SDL failures are logged once per kind and the quads concerned are skipped.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/render/DrawList.h"
#include "platform/render/SdlHandles.h"

namespace Engine {

class SdlQuadRenderer {
 public:
  explicit SdlQuadRenderer(SDL_Renderer* renderer);

  // Draws the quads over the current render target; positions are relative to `picture`'s
  // origin and clip rectangles are kept inside it.
  void Draw(const DrawList& list, const PixelRect& picture);
  // Forgets uploads of textures that no longer exist. Cheap; call once per frame.
  void ReleaseUnused();
  // Drops every upload (after the renderer lost its textures, or before it goes away).
  void Clear() { _cache.clear(); }

  std::size_t CachedTextureCount() const { return _cache.size(); }
  // How many textures were uploaded so far; lets tests check the cache.
  std::size_t UploadCount() const { return _uploadCount; }

 private:
  struct CachedTexture {
    std::weak_ptr<const Texture> source;
    Sdl::TexturePtr texture;
  };

  SDL_Texture* Upload(const std::shared_ptr<const Texture>& texture);
  void Flush(SDL_Texture* texture, const std::optional<PixelRect>& clip, const PixelRect& picture);

  SDL_Renderer* _renderer;
  std::unordered_map<std::uint64_t, CachedTexture> _cache;
  std::vector<SDL_Vertex> _vertices;
  std::vector<int> _indices;
  std::size_t _uploadCount = 0;
  bool _reportedUploadError = false;
  bool _reportedDrawError = false;
};

}  // namespace Engine
