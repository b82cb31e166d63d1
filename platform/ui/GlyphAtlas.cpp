#include "platform/ui/GlyphAtlas.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace Engine {
namespace {

// Space kept free right of and below every glyph, so neighbours never bleed into each other.
constexpr int Gap = 1;

}  // namespace

// White texels with the coverage as alpha, made when a renderer wants them.
class GlyphAtlas::PageSource final : public PixelSource {
 public:
  explicit PageSource(std::shared_ptr<Coverage> coverage) : _coverage(std::move(coverage)) {}

  std::vector<std::uint8_t> Decode(std::string&) const override {
    const std::lock_guard guard(_coverage->lock);
    const std::vector<std::uint8_t>& bytes = _coverage->bytes;
    std::vector<std::uint8_t> rgba(bytes.size() * 4, 255);
    for (std::size_t i = 0; i < bytes.size(); ++i) rgba[i * 4 + 3] = bytes[i];
    return rgba;
  }

 private:
  std::shared_ptr<Coverage> _coverage;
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
    fresh.coverage = std::make_shared<Coverage>();
    fresh.coverage->bytes.assign(static_cast<std::size_t>(fresh.width) * fresh.height, 0);
    _pages.push_back(std::move(fresh));
    page = &_pages.back();
  }
  const AtlasSlot slot{static_cast<int>(_pages.size()) - 1, PixelRect{page->shelfX, page->shelfY, width, height}};
  {
    const std::lock_guard guard(page->coverage->lock);
    std::uint8_t* const bytes = page->coverage->bytes.data();
    for (int y = 0; y < height; ++y) {
      std::memcpy(bytes + static_cast<std::size_t>(slot.rect.y + y) * page->width + slot.rect.x,
                  coverage + static_cast<std::ptrdiff_t>(y) * pitch, static_cast<std::size_t>(width));
    }
  }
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
                                                   std::make_shared<const PageSource>(page.coverage));
    page.changed = false;
    ++_textureCount;
  }
  return page.texture;
}

}  // namespace Engine
