// Lays out and rasterises label text with SDL_ttf: rich-text runs, greedy word wrapping at a
// width, left/centre/right line alignment, line spacing. Output is straight-alpha RGBA8 with the
// text colour baked in (the label's alpha is applied at draw time, so fades never re-rasterise).
// Sizes are in pixels of the reference canvas. A missing font file is logged once and gives
// empty output; output larger than MaxSide per side is cut. Main thread only; the world holds one as a service.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Math.h"

struct _TTF_Font;

namespace Engine {

enum class HorizontalAlign { Left, Center, Right };

struct TextStyle {
  std::string font = "DejaVuSans";  // file name without ".ttf" in the font folder
  int size = 32;
  bool bold = false;
  Color color{1.f, 1.f, 1.f, 1.f};  // alpha is ignored: applied by the label when drawn
  HorizontalAlign align = HorizontalAlign::Left;
  float lineSpacing = 1.f;
  int wrapWidth = 0;  // 0: no wrapping, lines end only at '\n'
  bool richText = true;
};

struct TextPixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4, rows top to bottom
};

class FontRasterizer {
 public:
  static constexpr std::string_view DefaultFontFolder = "/usr/share/fonts/truetype/dejavu";
  // Rasterised text is cut to this many pixels per side (with a warning).
  static constexpr int MaxSide = 4096;

  FontRasterizer();
  ~FontRasterizer();
  FontRasterizer(const FontRasterizer&) = delete;
  FontRasterizer& operator=(const FontRasterizer&) = delete;

  void SetFontFolder(std::string folder);
  const std::string& FontFolder() const { return _fontFolder; }

  // The size the text would take, in pixels, without rasterising it.
  Vector2 Measure(std::string_view text, const TextStyle& style);
  TextPixels Rasterize(std::string_view text, const TextStyle& style);

  // How many times Rasterize has produced pixels; lets callers check their caching.
  std::size_t RasterizeCount() const { return _rasterizeCount; }

 private:
  struct FontCloser {
    void operator()(_TTF_Font* font) const;
  };
  using FontPtr = std::unique_ptr<_TTF_Font, FontCloser>;
  struct Layout;

  _TTF_Font* Font(const std::string& name, bool bold, int size);
  Layout BuildLayout(std::string_view text, const TextStyle& style);

  std::string _fontFolder{DefaultFontFolder};
  std::map<std::pair<std::string, int>, FontPtr> _fonts;
  std::set<std::string> _reportedMissing;
  std::size_t _rasterizeCount = 0;
  bool _ttfReady = false;
};

}  // namespace Engine
