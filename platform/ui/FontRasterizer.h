// Lays out label text with SDL_ttf: rich-text runs, greedy word wrapping at a width,
// left/centre/right line alignment, line spacing. Each glyph of a font and size is rasterised
// once into the shared GlyphAtlas; a layout is the list of glyph quads over atlas pages with
// their run colours, so a text change costs quads, never pixels. Rasterize composes a layout
// into straight-alpha RGBA8 for callers that want one picture. Sizes are in pixels of the
// reference canvas. A missing font file is logged once and gives empty output; a layout larger
// than MaxSide per side is cut. Main thread only; the world holds one as a service.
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
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/RichText.h"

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

// One glyph of a layout: its pixels relative to the layout's top-left corner (y down), its
// atlas page and the part of the page it shows (0..1, (0, 0) the top-left), and its run colour
// (alpha is the run's own, 1 unless a colour tag gave one).
struct PlacedGlyph {
  PixelRect rect;
  int page = -1;
  Rect uv;
  Color color;
};

struct TextMesh {
  int width = 0;
  int height = 0;
  std::vector<PlacedGlyph> glyphs;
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

  // The size the text would take, in pixels, without rasterising anything.
  Vector2 Measure(std::string_view text, const TextStyle& style);
  // The text's glyph quads; glyphs not seen before in this font and size are rasterised into
  // the atlas. The second form refills `out`, reusing its storage.
  TextMesh Layout(std::string_view text, const TextStyle& style);
  void Layout(std::string_view text, const TextStyle& style, TextMesh& out);
  // The layout composed into one picture with the colours baked in.
  TextPixels Rasterize(std::string_view text, const TextStyle& style);

  GlyphAtlas& Atlas() { return _atlas; }
  // How many glyph pictures were rasterised so far; lets callers check their caching.
  std::size_t RasterizeCount() const { return _rasterizeCount; }
  // Changes when glyphs are forgotten (the font folder changed): layouts made before are stale.
  std::uint64_t Generation() const { return _generation; }

 private:
  struct FontCloser {
    void operator()(_TTF_Font* font) const;
  };
  using FontPtr = std::unique_ptr<_TTF_Font, FontCloser>;
  // One measured piece of a line: a word or a run of spaces in one font and colour; `text`
  // points into _runs. `originX` is where the first pen starts (right of a left overhang).
  // One open SDL_ttf font per file and style, set to the size wanted before each use: a font
  // opened per size holds FreeType's and HarfBuzz's tables again for each (about 250 KB).
  struct FontFile {
    FontPtr font;
    int size = 0;  // the size it is set to now
  };
  // A font at one size, with what layout reads of it measured once.
  struct SizedFont {
    FontFile* file = nullptr;
    int size = 0;
    int ascent = 0;
    int lineSkip = 0;
  };
  struct Piece {
    std::string_view text;
    const SizedFont* font = nullptr;
    Color color;
    int x = 0;
    int width = 0;
    int originX = 0;
    bool space = false;
  };
  // A line's pieces are _pieces[first, end).
  struct Line {
    std::size_t first = 0;
    std::size_t end = 0;
    int width = 0;
    int ascent = 0;
    int height = 0;
    int y = 0;
  };
  struct OpenFont {
    std::string name;
    bool bold = false;
    int size = 0;
    const SizedFont* font = nullptr;
  };
  // What a glyph needs for layout (SDL_ttf's metrics) and, once drawn, where its picture is:
  // `offset` is the picture's top-left from the pen position on the line's top.
  struct Glyph {
    int minX = 0;
    int maxX = 0;
    int advance = 0;
    bool drawn = false;
    AtlasSlot slot;
    int offsetX = 0;
    int offsetY = 0;
  };

  const SizedFont* Font(const std::string& name, bool bold, int size);
  // The font's file set to its size, for SDL_ttf calls.
  _TTF_Font* Sized(const SizedFont& font);
  Glyph& GlyphOf(const SizedFont* font, char32_t codepoint);
  void Draw(const SizedFont* font, char32_t codepoint, Glyph& glyph);
  // Lays the text out into _lines and _pieces (reused, so a steady label allocates little).
  void BuildLayout(std::string_view text, const TextStyle& style);
  void ForgetFonts();

  std::string _fontFolder{DefaultFontFolder};
  std::map<std::string, FontFile> _files;
  std::map<std::pair<std::string, int>, SizedFont> _fonts;
  // Keyed by the sized font, so it is forgotten with the fonts; the atlas keeps its pictures, so
  // layouts made before stay valid.
  std::map<std::pair<const SizedFont*, char32_t>, Glyph> _glyphs;
  GlyphAtlas _atlas;
  std::uint64_t _generation = 0;
  // Fonts asked for by name, style and size, found without building file paths.
  std::vector<OpenFont> _openFonts;
  std::vector<TextRun> _runs;
  std::vector<Piece> _pieces;
  std::vector<Line> _lines;
  int _layoutWidth = 0;
  int _layoutHeight = 0;
  std::set<std::string> _reportedMissing;
  std::size_t _rasterizeCount = 0;
  bool _ttfReady = false;
};

}  // namespace Engine
