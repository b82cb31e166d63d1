#include "platform/render/SdlQuadRenderer.h"

#include <algorithm>
#include <cstring>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/engine/Assets.h"
#include "platform/log/Log.h"
#include "platform/render/UploadLevels.h"

namespace Engine {

namespace {

// Once this many bytes of decoded copies and uploads were freed, the allocator is asked to give
// its free pages back: a picture's decoded copy is large and short-lived, and what glibc keeps
// of such blocks would otherwise stay resident for the rest of the run.
constexpr std::size_t TrimBytes = std::size_t{4} << 20;

// A growing source's rows are written through a buffer of at most this many bytes (a band of
// rows), so bringing a page up to date never holds a copy of the whole page.
constexpr std::size_t BandBytes = std::size_t{64} << 10;

Uint8 QuadByte(float v) { return static_cast<Uint8>(Mathf::Clamp01(v) * 255.f + 0.5f); }

bool SameClip(const std::optional<PixelRect>& a, const std::optional<PixelRect>& b) {
  return a.has_value() == b.has_value() && (!a || *a == *b);
}

std::size_t BytesOf(int width, int height) { return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4; }

}  // namespace

SdlQuadRenderer::SdlQuadRenderer(SDL_Renderer* renderer, AtlasOptions atlas, bool reducePictures)
    : _renderer(renderer), _atlas(atlas), _reducePictures(reducePictures) {}

std::size_t SdlQuadRenderer::AtlasPageCount() const {
  return static_cast<std::size_t>(std::count_if(_pages.begin(), _pages.end(), [](const auto& page) { return page.has_value(); }));
}

std::size_t SdlQuadRenderer::AtlasPageBytes() const {
  std::size_t bytes = 0;
  for (const auto& page : _pages) {
    if (page) bytes += BytesOf(page->packer.Width(), page->packer.Height());
  }
  return bytes;
}

std::optional<PixelSize> SdlQuadRenderer::UploadedSize(const Texture& texture) const {
  const auto found = _cache.find(texture.Id());
  if (found == _cache.end()) return std::nullopt;
  return PixelSize{found->second.rect.width, found->second.rect.height};
}

std::size_t SdlQuadRenderer::UploadedBytes() const {
  std::size_t bytes = 0;
  for (const auto& [id, cached] : _cache) bytes += cached.bytes;
  for (const auto& [source, upload] : _growing) bytes += upload.cached.bytes;
  return bytes;
}

std::size_t SdlQuadRenderer::PackedTextureCount() const {
  return static_cast<std::size_t>(std::count_if(_cache.begin(), _cache.end(), [](const auto& entry) { return entry.second.page >= 0; }));
}

void SdlQuadRenderer::Clear() {
  _cache.clear();
  _growing.clear();
  _pages.clear();
  _retired.clear();
}

void SdlQuadRenderer::ReportUploadError(const Texture& texture) {
  if (_reportedUploadError) return;
  Log::Error("render: cannot upload texture \"" + texture.Name() + "\": " + SDL_GetError());
  _reportedUploadError = true;
}

void SdlQuadRenderer::NoteReleased(std::size_t bytes) {
  _releasedSinceTrim += bytes;
  if (_releasedSinceTrim < TrimBytes) return;
  _releasedSinceTrim = 0;
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

bool SdlQuadRenderer::ShouldPack(const Texture& texture, PixelSize size) const {
  // Only pictures that can decode again: pixels made by code keep their own copy anyway.
  if (!_atlas.enabled || !texture.Decodable()) return false;
  const int half = _atlas.pageSize / 2, padded = 2 * std::max(_atlas.padding, 0);
  return size.width + padded <= half && size.height + padded <= half;
}

bool SdlQuadRenderer::WriteIntoPage(SDL_Texture* page, const PixelRect& rect, const std::vector<std::uint8_t>& pixels) {
  const int w = rect.width, h = rect.height;
  const SDL_Rect inner{rect.x, rect.y, w, h};
  if (SDL_UpdateTexture(page, &inner, pixels.data(), w * 4) != 0) return false;
  if (_atlas.padding <= 0) return true;
  // The ring around the picture repeats its edge texels (corners included), as a texture's
  // own clamped edge would read.
  const auto texel = [&](int x, int y) {
    return &pixels[(static_cast<std::size_t>(std::clamp(y, 0, h - 1)) * static_cast<std::size_t>(w) +
                    static_cast<std::size_t>(std::clamp(x, 0, w - 1))) * 4];
  };
  _edge.resize(BytesOf(std::max(w, h) + 2, 1));
  for (const int row : {-1, h}) {
    for (int x = -1; x <= w; ++x) std::memcpy(&_edge[static_cast<std::size_t>(x + 1) * 4], texel(x, row), 4);
    const SDL_Rect line{rect.x - 1, rect.y + row, w + 2, 1};
    if (SDL_UpdateTexture(page, &line, _edge.data(), (w + 2) * 4) != 0) return false;
  }
  for (const int column : {-1, w}) {
    for (int y = 0; y < h; ++y) std::memcpy(&_edge[static_cast<std::size_t>(y) * 4], texel(column, y), 4);
    const SDL_Rect line{rect.x + column, rect.y, 1, h};
    if (SDL_UpdateTexture(page, &line, _edge.data(), 4) != 0) return false;
  }
  return true;
}

Sdl::TexturePtr SdlQuadRenderer::MakePageTexture(PixelSize size) {
  Sdl::TexturePtr made{
      SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, size.width, size.height)};
  if (!made) return made;
  SDL_SetTextureBlendMode(made.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(made.get(), SDL_ScaleModeLinear);
  return made;
}

PixelSize SdlQuadRenderer::NextPageSize(PixelSize size) const {
  // The shorter side doubles (the width first), so each step adds as much as the page held.
  if (size.height < size.width) return {size.width, std::min(size.height * 2, _atlas.pageSize)};
  return {std::min(size.width * 2, _atlas.pageSize), size.height};
}

std::optional<PixelRect> SdlQuadRenderer::Repack(std::size_t index, PixelSize size, const Picture* incoming) {
  Page& page = *_pages[index];
  // The page's pictures and the newcomer if any (no entry yet), tallest first: shelves pack best so.
  std::vector<CachedTexture*> items;
  if (incoming) items.push_back(nullptr);
  for (auto& [id, cached] : _cache) {
    if (cached.page == static_cast<int>(index)) items.push_back(&cached);
  }
  const auto sizeOf = [&](const CachedTexture* item) {
    return item ? PixelSize{item->rect.width, item->rect.height} : incoming->size;
  };
  std::sort(items.begin(), items.end(), [&](const CachedTexture* a, const CachedTexture* b) {
    const PixelSize p = sizeOf(a), q = sizeOf(b);
    return p.height != q.height ? p.height > q.height : p.width > q.width;
  });
  AtlasPacker packer(size.width, size.height, _atlas.padding);
  std::vector<PixelRect> places;
  for (const CachedTexture* item : items) {
    const PixelSize itemSize = sizeOf(item);
    const std::optional<PixelRect> rect = packer.Allocate(itemSize.width, itemSize.height);
    if (!rect) return std::nullopt;
    places.push_back(*rect);
  }
  Sdl::TexturePtr texture = MakePageTexture(size);
  if (!texture) return std::nullopt;
  PixelRect incomingPlace;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (!items[i]) {
      if (!WriteIntoPage(texture.get(), places[i], incoming->pixels)) return std::nullopt;
      incomingPlace = places[i];
      continue;
    }
    // A picture already gone keeps its place until ReleaseUnused; nothing draws it.
    const std::shared_ptr<const Texture> source = items[i]->source.lock();
    if (!source) continue;
    const PixelSize full{source->Width(), source->Height()};
    const bool written = items[i]->level > 0
                             ? WriteIntoPage(texture.get(), places[i], ReducePixels(source->Pixels(), full, items[i]->level))
                             : WriteIntoPage(texture.get(), places[i], source->Pixels());
    if (!written) return std::nullopt;
    if (source->ReleasePixels()) NoteReleased(BytesOf(full.width, full.height));
  }
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i]) items[i]->rect = places[i];
  }
  // Quads batched before the repacking still read the old texture until Draw flushes them.
  _retired.push_back(std::move(page.texture));
  page.texture = std::move(texture);
  page.packer = std::move(packer);
  return incomingPlace;
}

std::optional<SdlQuadRenderer::CachedTexture> SdlQuadRenderer::Pack(const Picture& picture) {
  const int width = picture.size.width, height = picture.size.height;
  const auto entry = [&](std::size_t index, const PixelRect& rect) {
    return CachedTexture{{}, nullptr, static_cast<int>(index), rect, BytesOf(width, height)};
  };
  const auto place = [&](std::size_t index) -> std::optional<CachedTexture> {
    Page& page = *_pages[index];
    const std::optional<PixelRect> rect = page.packer.Allocate(width, height);
    if (!rect) return std::nullopt;
    if (!WriteIntoPage(page.texture.get(), *rect, picture.pixels)) {
      page.packer.Free(*rect);
      return std::nullopt;
    }
    return entry(index, *rect);
  };
  for (std::size_t i = 0; i < _pages.size(); ++i) {
    if (!_pages[i]) continue;
    if (auto placed = place(i)) return placed;
  }
  // No room as the pages are: a page is packed again with the newcomer, tallest pictures first,
  // at its size when it has twice the room the newcomer needs, else at the next larger sizes
  // (its pictures decode once more), so pages stay about as large as what they hold. Trying a
  // size that does not fit costs no decoding. Else a new, small page.
  const int padded = 2 * std::max(_atlas.padding, 0);
  const long need = static_cast<long>(width + padded) * (height + padded);
  const auto isFull = [&](PixelSize size) { return size.width >= _atlas.pageSize && size.height >= _atlas.pageSize; };
  for (std::size_t i = 0; i < _pages.size(); ++i) {
    if (!_pages[i]) continue;
    PixelSize size{_pages[i]->packer.Width(), _pages[i]->packer.Height()};
    const long room = static_cast<long>(size.width) * size.height - _pages[i]->packer.UsedArea();
    if (room >= 2 * need) {
      if (const auto rect = Repack(i, size, &picture)) return entry(i, *rect);
    }
    while (!isFull(size)) {
      size = NextPageSize(size);
      if (const auto rect = Repack(i, size, &picture)) return entry(i, *rect);
    }
  }
  PixelSize size{std::max(_atlas.pageSize / 4, 1), std::max(_atlas.pageSize / 4, 1)};
  while ((size.width < width + padded || size.height < height + padded) && !isFull(size)) {
    size = NextPageSize(size);
  }
  Sdl::TexturePtr made = MakePageTexture(size);
  if (!made) return std::nullopt;
  const auto freeSlot = std::find_if(_pages.begin(), _pages.end(), [](const auto& page) { return !page.has_value(); });
  const std::size_t index = freeSlot != _pages.end() ? static_cast<std::size_t>(freeSlot - _pages.begin()) : _pages.size();
  if (index == _pages.size()) _pages.emplace_back();
  _pages[index].emplace(Page{std::move(made), AtlasPacker(size.width, size.height, _atlas.padding)});
  auto placed = place(index);
  if (!placed && _pages[index]->packer.IsEmpty()) _pages[index].reset();
  return placed;
}

void SdlQuadRenderer::ShrinkSparsePage(std::size_t index) {
  const AtlasPacker& packer = _pages[index]->packer;
  const long area = static_cast<long>(packer.Width()) * packer.Height(), used = packer.UsedArea();
  if (used * 4 > area) return;
  // The smallest size of the pages' growth that holds twice what is left, then larger ones up
  // to the page's own while the pictures do not fit.
  PixelSize size{std::max(_atlas.pageSize / 4, 1), std::max(_atlas.pageSize / 4, 1)};
  const auto areaOf = [](PixelSize s) { return static_cast<long>(s.width) * s.height; };
  while (areaOf(size) < 2 * used && areaOf(size) < area) size = NextPageSize(size);
  for (; areaOf(size) < area; size = NextPageSize(size)) {
    if (Repack(index, size, nullptr)) {
      NoteReleased(static_cast<std::size_t>(area - areaOf(size)) * 4);
      break;
    }
  }
  _retired.clear();  // between frames: nothing is batched
}

bool SdlQuadRenderer::WriteGrowing(SDL_Texture* target, const TexelRect& rect, const GrowingPixelSource& growing) {
  if (rect.IsEmpty()) return true;
  const int rows = static_cast<int>(std::max<std::size_t>(BandBytes / BytesOf(rect.width, 1), 1));
  for (int top = rect.y; top < rect.y + rect.height; top += rows) {
    const TexelRect band{rect.x, top, rect.width, std::min(rows, rect.y + rect.height - top)};
    growing.Read(band, _band);
    if (_band.size() != BytesOf(band.width, band.height)) return false;
    const SDL_Rect area{band.x, band.y, band.width, band.height};
    if (SDL_UpdateTexture(target, &area, _band.data(), band.width * 4) != 0) return false;
  }
  return true;
}

const SdlQuadRenderer::CachedTexture* SdlQuadRenderer::UploadGrowing(const Texture& texture,
                                                                     const GrowingPixelSource& growing) {
  const auto found = _growing.find(texture.Source());
  if (found != _growing.end()) {
    GrowingUpload& upload = found->second;
    if (texture.GrowingVersion() <= upload.version) return &upload.cached;
    // Quads of older versions batched before still draw after this write: they read only their
    // own glyphs' texels, and glyphs are only added where nothing was.
    const std::uint64_t now = growing.Version();
    growing.ChangedSince(upload.version, _changed);
    bool written = true;
    for (const TexelRect& rect : _changed) {
      written = written && WriteGrowing(upload.cached.texture.get(), rect, growing);
      _inPlaceBytes += BytesOf(rect.width, rect.height);
    }
    if (!written) {
      ReportUploadError(texture);
    } else {
      upload.version = now;
      ++_inPlaceUpdates;
    }
    return &upload.cached;
  }
  Sdl::TexturePtr uploaded{SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             texture.Width(), texture.Height())};
  const std::uint64_t version = growing.Version();
  if (uploaded && !WriteGrowing(uploaded.get(), TexelRect{0, 0, texture.Width(), texture.Height()}, growing)) {
    uploaded.reset();
  }
  if (!uploaded) {
    ReportUploadError(texture);
    return nullptr;
  }
  SDL_SetTextureBlendMode(uploaded.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(uploaded.get(), SDL_ScaleModeLinear);
  ++_uploadCount;
  GrowingUpload upload{CachedTexture{{}, std::move(uploaded), -1, {}, BytesOf(texture.Width(), texture.Height())},
                       version};
  return &_growing.emplace(texture.Source(), std::move(upload)).first->second.cached;
}

std::optional<SdlQuadRenderer::CachedTexture> SdlQuadRenderer::MakeUpload(const Texture& texture, int level) {
  const PixelSize full{texture.Width(), texture.Height()};
  const PixelSize size = LevelSize(full, level);
  std::vector<std::uint8_t> reduced;
  if (level > 0) reduced = ReducePixels(texture.Pixels(), full, level);
  const Picture picture{level > 0 ? reduced : texture.Pixels(), size};
  std::optional<CachedTexture> made;
  if (ShouldPack(texture, size)) made = Pack(picture);
  if (!made) {
    Sdl::TexturePtr uploaded{
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, size.width, size.height)};
    if (uploaded && SDL_UpdateTexture(uploaded.get(), nullptr, picture.pixels.data(), size.width * 4) != 0) {
      uploaded.reset();
    }
    if (uploaded) {
      SDL_SetTextureBlendMode(uploaded.get(), SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(uploaded.get(), SDL_ScaleModeLinear);
      made = CachedTexture{{}, std::move(uploaded), -1, {0, 0, size.width, size.height}, BytesOf(size.width, size.height)};
    }
  }
  if (level > 0) {
    const std::size_t held = reduced.capacity();
    reduced = {};
    NoteReleased(held);
  }
  if (!made) return std::nullopt;
  made->level = level;
  return made;
}

const SdlQuadRenderer::CachedTexture* SdlQuadRenderer::Keep(const std::shared_ptr<const Texture>& texture,
                                                            CachedTexture made) {
  made.source = texture;
  // The renderer holds the pixels now; a texture that can decode them again drops its copy.
  const bool heldPixels = texture->Decodable() && texture->HoldsPixels();
  if (texture->ReleasePixels() && heldPixels) NoteReleased(BytesOf(texture->Width(), texture->Height()));
  ++_uploadCount;
  return &_cache.insert_or_assign(texture->Id(), std::move(made)).first->second;
}

const SdlQuadRenderer::CachedTexture* SdlQuadRenderer::Reupload(
    std::unordered_map<std::uint64_t, CachedTexture>::iterator found, const std::shared_ptr<const Texture>& texture,
    int level) {
  // What is batched reads the coarser upload: it is drawn before that upload goes, so its place
  // on a page can take the finer one at once.
  FlushBatch();
  CachedTexture& old = found->second;
  if (old.page >= 0) {
    std::optional<Page>& page = _pages[static_cast<std::size_t>(old.page)];
    page->packer.Free(old.rect);
    if (page->packer.IsEmpty()) page.reset();
  }
  NoteReleased(old.bytes);
  const float shown = old.shown;
  _cache.erase(found);
  std::optional<CachedTexture> made = MakeUpload(*texture, level);
  if (!made) {
    ReportUploadError(*texture);
    return nullptr;
  }
  made->shown = shown;
  return Keep(texture, std::move(*made));
}

const SdlQuadRenderer::CachedTexture* SdlQuadRenderer::Upload(const std::shared_ptr<const Texture>& texture,
                                                              const DrawQuad& quad) {
  if (texture->Width() <= 0 || texture->Height() <= 0) return nullptr;
  if (const GrowingPixelSource* growing = texture->Growing()) return UploadGrowing(*texture, *growing);
  const PixelSize size{texture->Width(), texture->Height()};
  const auto found = _cache.find(texture->Id());
  if (found != _cache.end()) {
    // A picture at its full size has nothing finer to become: the common case costs a lookup.
    CachedTexture& cached = found->second;
    if (cached.level == 0) return &cached;
    const float shown = ShownScale(quad, size);
    if (shown <= cached.shown) return &cached;
    cached.shown = shown;
    const int level = UploadLevelFor(shown, size);
    return level < cached.level ? Reupload(found, texture, level) : &cached;
  }
  // Pictures made by code keep their pixels, and glyph pages are written in place: only pictures
  // that decode again are reduced.
  const bool reducible = _reducePictures && texture->Decodable();
  const float shown = reducible ? ShownScale(quad, size) : 0.f;
  std::optional<CachedTexture> made = MakeUpload(*texture, reducible ? UploadLevelFor(shown, size) : 0);
  if (!made) {
    ReportUploadError(*texture);
    return nullptr;
  }
  made->shown = shown;
  return Keep(texture, std::move(*made));
}

SdlQuadRenderer::Placement SdlQuadRenderer::PlacementOf(const CachedTexture& cached) const {
  if (cached.page < 0) return Placement{cached.texture.get()};
  const Page& page = *_pages[static_cast<std::size_t>(cached.page)];
  const float width = static_cast<float>(page.packer.Width()), height = static_cast<float>(page.packer.Height());
  const PixelRect& r = cached.rect;
  return Placement{page.texture.get(),
                   {static_cast<float>(r.width) / width, static_cast<float>(r.height) / height},
                   {static_cast<float>(r.x) / width, static_cast<float>(r.y) / height},
                   {static_cast<float>(r.x) / width, static_cast<float>(r.y) / height},
                   {static_cast<float>(r.x + r.width) / width, static_cast<float>(r.y + r.height) / height}};
}

void SdlQuadRenderer::Flush(SDL_Texture* texture, const std::optional<PixelRect>& clip, const PixelRect& picture) {
  if (_indices.empty()) return;
  const PixelRect whole{0, 0, picture.width, picture.height};
  const PixelRect area = clip ? PixelRect::Intersect(*clip, whole) : whole;
  if (!area.IsEmpty()) {
    // SDL clip rectangles are relative to the viewport, which is the picture.
    const SDL_Rect sdlClip{area.x, area.y, area.width, area.height};
    SDL_RenderSetClipRect(_renderer, &sdlClip);
    ++_drawCalls;
    if (SDL_RenderGeometry(_renderer, texture, _vertices.data(), static_cast<int>(_vertices.size()), _indices.data(),
                           static_cast<int>(_indices.size())) != 0 &&
        !_reportedDrawError) {
      Log::Error(std::string("render: drawing failed: ") + SDL_GetError());
      _reportedDrawError = true;
    }
  }
  _vertices.clear();
  _indices.clear();
}

void SdlQuadRenderer::FlushBatch() {
  if (_batchClip) Flush(_batchTexture, *_batchClip, _batchPicture);
  _batchClip = nullptr;
}

void SdlQuadRenderer::Draw(const DrawList& list, const PixelRect& picture) {
  const SDL_Rect viewport{picture.x, picture.y, picture.width, picture.height};
  SDL_RenderSetViewport(_renderer, &viewport);
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);

  _batchTexture = nullptr;
  _batchClip = nullptr;
  _batchPicture = picture;
  for (const DrawQuad& quad : list.Quads()) {
    Placement place;
    if (quad.texture) {
      const CachedTexture* cached = Upload(quad.texture, quad);
      if (!_retired.empty()) {
        // A page was packed again: what is batched from its former texture is drawn now, so
        // that texture can go at once.
        FlushBatch();
        _retired.clear();
      }
      if (!cached) continue;
      place = PlacementOf(*cached);
    }
    if (quad.color.a <= 0.f) continue;
    if (_batchClip && (place.texture != _batchTexture || !SameClip(*_batchClip, quad.clip))) FlushBatch();
    _batchTexture = place.texture;
    _batchClip = &quad.clip;

    const SDL_Color color{QuadByte(quad.color.r), QuadByte(quad.color.g), QuadByte(quad.color.b), QuadByte(quad.color.a)};
    const int base = static_cast<int>(_vertices.size());
    for (int i = 0; i < 4; ++i) {
      const SDL_FPoint uv{std::clamp(quad.uvs[i].x * place.scale.x + place.offset.x, place.low.x, place.high.x),
                          std::clamp(quad.uvs[i].y * place.scale.y + place.offset.y, place.low.y, place.high.y)};
      _vertices.push_back(SDL_Vertex{SDL_FPoint{quad.corners[i].x, quad.corners[i].y}, color, uv});
    }
    for (const int i : {0, 1, 2, 0, 2, 3}) _indices.push_back(base + i);
  }
  FlushBatch();
  SDL_RenderSetClipRect(_renderer, nullptr);
}

void SdlQuadRenderer::ReleaseUnused() {
  _sparse.clear();
  for (auto entry = _cache.begin(); entry != _cache.end();) {
    if (!entry->second.source.expired()) {
      ++entry;
      continue;
    }
    CachedTexture& gone = entry->second;
    if (gone.page >= 0) {
      std::optional<Page>& page = _pages[static_cast<std::size_t>(gone.page)];
      page->packer.Free(gone.rect);
      if (page->packer.IsEmpty()) {
        page.reset();
      } else {
        _sparse.push_back(static_cast<std::size_t>(gone.page));
      }
    }
    NoteReleased(gone.bytes);
    entry = _cache.erase(entry);
  }
  // A page that held a screen's pictures shrinks to what the next screen left on it.
  std::sort(_sparse.begin(), _sparse.end());
  _sparse.erase(std::unique(_sparse.begin(), _sparse.end()), _sparse.end());
  for (const std::size_t index : _sparse) {
    if (_pages[index]) ShrinkSparsePage(index);
  }
  for (auto entry = _growing.begin(); entry != _growing.end();) {
    if (!entry->first.expired()) {
      ++entry;
      continue;
    }
    NoteReleased(entry->second.cached.bytes);
    entry = _growing.erase(entry);
  }
}

}  // namespace Engine
