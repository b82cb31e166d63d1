// Draws draw lists on an SDL_Renderer with SDL_RenderGeometry, batching consecutive quads that
// share a texture and a clip rectangle. The game's pictures (textures that can decode their
// pixels again) are packed into atlas pages when first drawn, so neighbouring pictures of a
// page draw as one batch; the draw list still names the picture, the quads' uvs are mapped
// onto its place here. Other textures, and pictures too large for a page, get a texture of
// their own. Each texture is uploaded once per Texture id and kept until the texture is gone
// (ReleaseUnused gives its atlas space back, an empty page goes), except the versions of a
// growing source (a glyph page): they share one texture of their own, kept while the source
// lives, and a newer version rewrites only the rectangles changed since the one it holds, in bands
// of rows (quads of older versions still read their own texels, which never change); after an upload the
// texture's decoded copy is released (Texture::ReleasePixels), so pixels live once, in the
// renderer. The renderer must outlive this object. Main thread only; SDL failures are logged
// once per kind and the quads concerned are skipped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/engine/Assets.h"
#include "platform/render/AtlasPacker.h"
#include "platform/render/DrawList.h"
#include "platform/render/SdlHandles.h"

namespace Engine {

struct AtlasOptions {
  bool enabled = true;
  // Side of a full page in pixels (a power of two keeps the mapped uvs exact). A picture is
  // packed when it fits a quarter of a full page with its padding (each side at most half the
  // page's): larger ones, and other atlases such as the glyph pages, gain little from sharing
  // and would leave pages mostly empty. A page starts at a quarter of this side; when a picture
  // does not fit, the page is packed again (tallest pictures first), at its size or with its
  // shorter side doubled up to this size, so a page holding a few pictures stays small.
  int pageSize = 1024;
  // Pixels around each picture, the ring next to it filled with its edge texels, so linear
  // filtering at the picture's border reads what a texture of its own would (clamped edges).
  int padding = 1;
};

class SdlQuadRenderer {
 public:
  explicit SdlQuadRenderer(SDL_Renderer* renderer, AtlasOptions atlas = {});

  // Draws the quads over the current render target; positions are relative to `picture`'s
  // origin and clip rectangles are kept inside it.
  void Draw(const DrawList& list, const PixelRect& picture);
  // Forgets uploads of textures that no longer exist and frees their atlas space. Cheap; call
  // once per frame.
  void ReleaseUnused();
  // Drops every upload and page (after the renderer lost its textures, or before it goes away).
  void Clear();

  std::size_t CachedTextureCount() const { return _cache.size() + _growing.size(); }
  // How many textures were uploaded so far (a growing source's once); lets tests check the cache.
  std::size_t UploadCount() const { return _uploadCount; }
  // Growing sources held now, how often one was brought to a newer version in place and the
  // bytes those updates wrote.
  std::size_t GrowingTextureCount() const { return _growing.size(); }
  std::size_t InPlaceUpdateCount() const { return _inPlaceUpdates; }
  std::size_t InPlaceUpdatedBytes() const { return _inPlaceBytes; }
  // SDL_RenderGeometry calls made so far (one per batch).
  std::size_t DrawCallCount() const { return _drawCalls; }
  // Atlas pages alive now, and the cached textures that sit on one.
  std::size_t AtlasPageCount() const;
  std::size_t PackedTextureCount() const;
  // What the pages' textures hold, in bytes (4 a texel).
  std::size_t AtlasPageBytes() const;

 private:
  struct CachedTexture {
    std::weak_ptr<const Texture> source;
    Sdl::TexturePtr texture;  // own texture; null when packed
    int page = -1;
    PixelRect rect;  // the picture's pixels on its page
    std::size_t bytes = 0;  // what the upload holds of the picture
  };
  struct Page {
    Sdl::TexturePtr texture;
    AtlasPacker packer;
  };
  // The one upload of a growing source, at `version` or newer.
  struct GrowingUpload {
    CachedTexture cached;
    std::uint64_t version = 0;
  };
  // Where a quad's texture is drawn from: uv (u, v) becomes (u * scale + offset), clamped to
  // [low, high] so a picture never reads its neighbours.
  struct Placement {
    SDL_Texture* texture = nullptr;
    SDL_FPoint scale{1.f, 1.f};
    SDL_FPoint offset{0.f, 0.f};
    SDL_FPoint low{-1e9f, -1e9f};
    SDL_FPoint high{1e9f, 1e9f};
  };

  const CachedTexture* Upload(const std::shared_ptr<const Texture>& texture);
  const CachedTexture* UploadGrowing(const Texture& texture, const GrowingPixelSource& growing);
  // Writes the source's newest pixels of `rect` into `target`, a band of rows at a time.
  bool WriteGrowing(SDL_Texture* target, const TexelRect& rect, const GrowingPixelSource& growing);
  bool ShouldPack(const Texture& texture) const;
  std::optional<CachedTexture> Pack(const Texture& texture);
  Sdl::TexturePtr MakePageTexture(PixelSize size);
  PixelSize NextPageSize(PixelSize size) const;
  // Packs a page's pictures again with `incoming` among them on a page of `size`: where
  // incoming went, or nothing (and nothing changed) when they do not all fit.
  std::optional<PixelRect> Repack(std::size_t index, PixelSize size, const Texture& incoming);
  bool WriteIntoPage(SDL_Texture* page, const PixelRect& rect, const Texture& texture);
  Placement PlacementOf(const CachedTexture& cached) const;
  void Flush(SDL_Texture* texture, const std::optional<PixelRect>& clip, const PixelRect& picture);
  void ReportUploadError(const Texture& texture);
  void NoteReleased(std::size_t bytes);

  SDL_Renderer* _renderer;
  AtlasOptions _atlas;
  std::unordered_map<std::uint64_t, CachedTexture> _cache;
  // Keyed by the source's ownership, so a source made where a former one lay is never taken for it.
  std::map<std::weak_ptr<const PixelSource>, GrowingUpload, std::owner_less<>> _growing;
  std::vector<std::optional<Page>> _pages;  // an empty page's slot is reused
  std::vector<Sdl::TexturePtr> _retired;    // page textures replaced, kept until their batch is drawn
  std::vector<SDL_Vertex> _vertices;
  std::vector<int> _indices;
  std::vector<std::uint8_t> _edge;  // one row or column of a picture's padding ring
  std::vector<std::uint8_t> _band;  // rows of a growing source being written
  std::vector<TexelRect> _changed;  // what a growing source changed since its upload
  std::size_t _uploadCount = 0;
  std::size_t _inPlaceUpdates = 0;
  std::size_t _inPlaceBytes = 0;
  std::size_t _drawCalls = 0;
  std::size_t _releasedSinceTrim = 0;
  bool _reportedUploadError = false;
  bool _reportedDrawError = false;
};

}  // namespace Engine
