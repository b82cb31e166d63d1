// Draws draw lists on an SDL_Renderer with SDL_RenderGeometry, batching consecutive quads that
// share a texture and a clip rectangle. The game's pictures (textures that can decode their
// pixels again) are packed into atlas pages when first drawn, so neighbouring pictures of a
// page draw as one batch; the draw list still names the picture, the quads' uvs are mapped
// onto its place here. Other textures, and pictures too large for a page, get a texture of
// their own. Each texture is uploaded once per Texture id and kept until the texture is gone
// (ReleaseUnused gives its atlas space back, an empty page goes, a page left a quarter full or
// less is packed again at a smaller size), except the versions of a
// growing source (a glyph page): they share one texture of their own, kept while the source
// lives, and a newer version rewrites only the rectangles changed since the one it holds, in bands
// of rows (quads of older versions still read their own texels, which never change); after an upload the
// texture's decoded copy is released (Texture::ReleasePixels), so pixels live once, in the
// renderer. A picture that can decode again is uploaded at the coarsest halving that keeps
// about a texel per screen pixel where its quads are drawn (UploadLevels.h); the largest scale a quad
// has shown it at is kept, and a quad drawing it larger has it uploaded again at the finer level
// (the coarser upload freed), so uvs and draw lists never change. The renderer must outlive this
// object. Main thread only; SDL failures are logged once per kind and the quads concerned are
// skipped.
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
  // `reducePictures` false uploads every picture at its decoded size.
  explicit SdlQuadRenderer(SDL_Renderer* renderer, AtlasOptions atlas = {}, bool reducePictures = true);

  // Draws the quads over the current render target; positions are relative to `picture`'s
  // origin and clip rectangles are kept inside it.
  void Draw(const DrawList& list, const PixelRect& picture);
  // Forgets uploads of textures that no longer exist and frees their atlas space; a page left
  // sparse is packed again smaller (its pictures decode once more). Cheap when nothing went;
  // call once per frame, between frames.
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
  // The size `texture` is uploaded at now, or nothing when it is not (a growing source's upload
  // is not counted here).
  std::optional<PixelSize> UploadedSize(const Texture& texture) const;
  // What the uploads of pictures and growing sources hold, their own textures and their places
  // on pages, in bytes (4 a texel).
  std::size_t UploadedBytes() const;

 private:
  struct CachedTexture {
    std::weak_ptr<const Texture> source;
    Sdl::TexturePtr texture;  // own texture; null when packed
    int page = -1;
    PixelRect rect;  // the picture's pixels on its page, or all of its own texture
    std::size_t bytes = 0;  // what the upload holds of the picture
    int level = 0;  // how often the picture was halved for the upload
    float shown = 0.f;  // the largest scale a quad has drawn it at (screen pixels per texel)
  };
  // Pixels to upload: `size` texels, rows of size.width.
  struct Picture {
    const std::vector<std::uint8_t>& pixels;
    PixelSize size;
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

  const CachedTexture* Upload(const std::shared_ptr<const Texture>& texture, const DrawQuad& quad);
  // A new upload of the picture at `level`, packed or on a texture of its own.
  std::optional<CachedTexture> MakeUpload(const Texture& texture, int level);
  // Caches a new upload of `texture` and drops the texture's decoded copy.
  const CachedTexture* Keep(const std::shared_ptr<const Texture>& texture, CachedTexture made);
  // Replaces the cached upload at `found` by one at the finer `level`.
  const CachedTexture* Reupload(std::unordered_map<std::uint64_t, CachedTexture>::iterator found,
                                const std::shared_ptr<const Texture>& texture, int level);
  const CachedTexture* UploadGrowing(const Texture& texture, const GrowingPixelSource& growing);
  // Writes the source's newest pixels of `rect` into `target`, a band of rows at a time.
  bool WriteGrowing(SDL_Texture* target, const TexelRect& rect, const GrowingPixelSource& growing);
  bool ShouldPack(const Texture& texture, PixelSize size) const;
  std::optional<CachedTexture> Pack(const Picture& picture);
  Sdl::TexturePtr MakePageTexture(PixelSize size);
  PixelSize NextPageSize(PixelSize size) const;
  // Packs a page's pictures again, with `incoming` among them when there is one, on a page of
  // `size`: where incoming went (an empty rectangle without one), or nothing (and nothing
  // changed) when they do not all fit.
  std::optional<PixelRect> Repack(std::size_t index, PixelSize size, const Picture* incoming);
  // Packs a page that holds a quarter of its area or less again at the smallest size of the
  // pages' growth that has room for its pictures (they decode once more); else leaves it.
  void ShrinkSparsePage(std::size_t index);
  bool WriteIntoPage(SDL_Texture* page, const PixelRect& rect, const std::vector<std::uint8_t>& pixels);
  Placement PlacementOf(const CachedTexture& cached) const;
  void Flush(SDL_Texture* texture, const std::optional<PixelRect>& clip, const PixelRect& picture);
  // Draws the quads batched so far in this Draw, if any.
  void FlushBatch();
  void ReportUploadError(const Texture& texture);
  void NoteReleased(std::size_t bytes);

  SDL_Renderer* _renderer;
  AtlasOptions _atlas;
  bool _reducePictures;
  std::unordered_map<std::uint64_t, CachedTexture> _cache;
  // Keyed by the source's ownership, so a source made where a former one lay is never taken for it.
  std::map<std::weak_ptr<const PixelSource>, GrowingUpload, std::owner_less<>> _growing;
  std::vector<std::optional<Page>> _pages;  // an empty page's slot is reused
  std::vector<Sdl::TexturePtr> _retired;    // page textures replaced, kept until their batch is drawn
  std::vector<SDL_Vertex> _vertices;
  std::vector<int> _indices;
  std::vector<std::size_t> _sparse;  // pages ReleaseUnused freed places on
  std::vector<std::uint8_t> _edge;  // one row or column of a picture's padding ring
  std::vector<std::uint8_t> _band;  // rows of a growing source being written
  std::vector<TexelRect> _changed;  // what a growing source changed since its upload
  // The batch being filled by Draw: its texture, its clip (a quad's) or null when it is empty,
  // and the picture it is drawn on.
  SDL_Texture* _batchTexture = nullptr;
  const std::optional<PixelRect>* _batchClip = nullptr;
  PixelRect _batchPicture;
  std::size_t _uploadCount = 0;
  std::size_t _inPlaceUpdates = 0;
  std::size_t _inPlaceBytes = 0;
  std::size_t _drawCalls = 0;
  std::size_t _releasedSinceTrim = 0;
  bool _reportedUploadError = false;
  bool _reportedDrawError = false;
};

}  // namespace Engine
