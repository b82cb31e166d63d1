// Pages of glyph pictures shared by every label: each glyph is placed once (shelf packing, a
// pixel of space around it) and never moves, so a label keeps where its glyphs are and a text
// change only rewrites its quads. A page is white with the glyphs' coverage as alpha (labels
// colour it through their quads); it keeps one byte per pixel of coverage and hands out a
// texture of it, made again only after glyphs were added. Every texture of a page is a version
// of the page's one GrowingPixelSource, so a window renderer keeps one upload per page and
// rewrites only the glyphs added since. A page texture holds no RGBA pixels until a renderer
// asks for them: they are expanded from the page's coverage then (a run that never draws holds
// none). Main thread only; the textures' pixels may be read on any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Assets.h"
#include "platform/render/DrawList.h"

namespace Engine {

// Where a glyph's picture lies: its page and its pixels there. No page means nothing to draw.
struct AtlasSlot {
  int page = -1;
  PixelRect rect;
};

class GlyphAtlas {
 public:
  // Side of a page in pixels; a glyph larger than that gets a page of its own size.
  static constexpr int PageSize = 512;

  // Copies `width` x `height` coverage bytes (rows `pitch` bytes apart) into a page.
  AtlasSlot Add(const std::uint8_t* coverage, int width, int height, int pitch);
  // The page's current texture (made again when glyphs were added since the last call).
  const std::shared_ptr<const Texture>& Page(int index);
  std::size_t PageCount() const { return _pages.size(); }
  // How many page textures were made; lets tests see that steady labels make none.
  std::size_t TextureCount() const { return _textureCount; }
  // Forgets every glyph (the fonts changed).
  void Clear() { _pages.clear(); }

 private:
  // A page's coverage and what each version added, behind every texture of the page.
  class PageSource;

  struct PageData {
    int width = PageSize;
    int height = PageSize;
    std::shared_ptr<PageSource> source;
    // The shelf being filled: its top, height and the next free column.
    int shelfY = 0;
    int shelfHeight = 0;
    int shelfX = 0;
    bool changed = true;
    std::shared_ptr<const Texture> texture;
  };

  std::vector<PageData> _pages;
  std::size_t _textureCount = 0;
};

}  // namespace Engine
