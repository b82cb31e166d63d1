#include "platform/ui/GlyphAtlas.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>

namespace Engine {
namespace {

// Space kept free right of and below every glyph, so neighbours never bleed into each other.
constexpr int Gap = 1;

}  // namespace

// White texels with the coverage as alpha, made when a renderer wants them. Each glyph written
// is one version: the glyph that made version v is the (v - 1)-th change.
class GlyphAtlas::PageSource final : public GrowingPixelSource {
 public:
  PageSource(int width, int height)
      : _width(width), _height(height), _coverage(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0) {}

  // Copies a glyph's coverage into its place on the page, where nothing was before.
  void Write(const PixelRect& place, const std::uint8_t* coverage, int pitch) {
    const std::lock_guard guard(_lock);
    for (int y = 0; y < place.height; ++y) {
      std::memcpy(_coverage.data() + static_cast<std::size_t>(place.y + y) * _width + place.x,
                  coverage + static_cast<std::ptrdiff_t>(y) * pitch, static_cast<std::size_t>(place.width));
    }
    _changes.push_back(TexelRect{place.x, place.y, place.width, place.height});
  }

  std::vector<std::uint8_t> Decode(std::string&) const override {
    const std::lock_guard guard(_lock);
    std::vector<std::uint8_t> rgba(_coverage.size() * 4, 255);
    for (std::size_t i = 0; i < _coverage.size(); ++i) rgba[i * 4 + 3] = _coverage[i];
    return rgba;
  }

  std::uint64_t Version() const override {
    const std::lock_guard guard(_lock);
    return _changes.size();
  }

  void ChangedSince(std::uint64_t since, std::vector<TexelRect>& rects) const override {
    const std::lock_guard guard(_lock);
    rects.clear();
    for (std::size_t i = static_cast<std::size_t>(std::min<std::uint64_t>(since, _changes.size())); i < _changes.size(); ++i) {
      const TexelRect& change = _changes[i];
      // Glyphs of one shelf share their top row, so a frame's glyphs make about one rectangle a shelf.
      if (!rects.empty() && change.y < rects.back().y + rects.back().height && rects.back().y < change.y + change.height) {
        TexelRect& last = rects.back();
        const int right = std::max(last.x + last.width, change.x + change.width);
        const int bottom = std::max(last.y + last.height, change.y + change.height);
        last.x = std::min(last.x, change.x);
        last.y = std::min(last.y, change.y);
        last.width = right - last.x;
        last.height = bottom - last.y;
      } else {
        rects.push_back(change);
      }
    }
  }

  void Read(const TexelRect& rect, std::vector<std::uint8_t>& out) const override {
    const std::lock_guard guard(_lock);
    if (rect.IsEmpty() || rect.x < 0 || rect.y < 0 || rect.x + rect.width > _width || rect.y + rect.height > _height) {
      out.clear();
      return;
    }
    out.resize(static_cast<std::size_t>(rect.width) * static_cast<std::size_t>(rect.height) * 4);
    std::uint8_t* to = out.data();
    for (int y = 0; y < rect.height; ++y) {
      const std::uint8_t* from = _coverage.data() + static_cast<std::size_t>(rect.y + y) * _width + rect.x;
      for (int x = 0; x < rect.width; ++x, to += 4) {
        to[0] = to[1] = to[2] = 255;
        to[3] = from[x];
      }
    }
  }

 private:
  mutable std::mutex _lock;  // Add on the main thread against renderers' threads reading
  int _width;
  int _height;
  std::vector<std::uint8_t> _coverage;
  std::vector<TexelRect> _changes;  // what each version wrote, oldest first
};

AtlasSlot GlyphAtlas::Add(const std::uint8_t* coverage, int width, int height, int pitch) {
  if (width <= 0 || height <= 0) return {};
  const int needW = width + Gap, needH = height + Gap;
  PageData* page = nullptr;
  if (!_pages.empty()) {
    PageData& last = _pages.back();
    if (last.shelfX + needW > last.width) {
      // Start a new shelf under the current one.
      last.shelfY += last.shelfHeight;
      last.shelfX = 0;
      last.shelfHeight = 0;
    }
    if (last.shelfX + needW <= last.width && last.shelfY + needH <= last.height) page = &last;
  }
  if (page == nullptr) {
    PageData fresh;
    fresh.width = std::max(PageSize, needW);
    fresh.height = std::max(PageSize, needH);
    fresh.source = std::make_shared<PageSource>(fresh.width, fresh.height);
    _pages.push_back(std::move(fresh));
    page = &_pages.back();
  }
  const AtlasSlot slot{static_cast<int>(_pages.size()) - 1, PixelRect{page->shelfX, page->shelfY, width, height}};
  page->source->Write(slot.rect, coverage, pitch);
  page->shelfX += needW;
  page->shelfHeight = std::max(page->shelfHeight, needH);
  page->changed = true;
  return slot;
}

const std::shared_ptr<const Texture>& GlyphAtlas::Page(int index) {
  static const std::shared_ptr<const Texture> none;
  if (index < 0 || static_cast<std::size_t>(index) >= _pages.size()) return none;
  PageData& page = _pages[static_cast<std::size_t>(index)];
  if (page.changed) {
    page.texture = std::make_shared<const Texture>("glyphs", page.width, page.height,
                                                   std::shared_ptr<const GrowingPixelSource>(page.source),
                                                   page.source->Version());
    page.changed = false;
    ++_textureCount;
  }
  return page.texture;
}

}  // namespace Engine
