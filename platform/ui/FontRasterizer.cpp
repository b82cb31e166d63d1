/*
 * Turns styled text into positioned glyphs that refer to a shared atlas, or into plain RGBA
 * pixels. Font finds or opens a font at a size, GlyphOf caches each glyph's metrics, and Draw puts
 * its picture in the atlas when it is first placed. BuildLayout breaks the text into lines and
 * pieces, which Measure and Layout then read; Rasterize blends the glyphs of a Layout. The lines
 * and pieces are shared members, overwritten by each layout, and the pieces point into the runs'
 * text and the cached fonts.
 */
#include "platform/ui/FontRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "platform/log/Log.h"
#include "platform/ui/RichText.h"

namespace Engine {

void FontRasterizer::FontCloser::operator()(_TTF_Font* font) const { TTF_CloseFont(font); }

FontRasterizer::FontRasterizer() {
  // If this fails, Font returns null for every request and layouts come out empty.
  _ttfReady = TTF_Init() == 0;
  if (!_ttfReady) Log::Error(std::string("text: SDL_ttf could not start: ") + TTF_GetError());
}

FontRasterizer::~FontRasterizer() {
  // The fonts must be closed while SDL_ttf is still running, so this comes before TTF_Quit.
  ForgetFonts();
  if (_ttfReady) TTF_Quit();
}

void FontRasterizer::SetFontFolder(std::string folder) {
  _fontFolder = std::move(folder);
  ForgetFonts();
  // Glyph slots refer to places in the atlas, so the atlas is emptied together with the glyph
  // cache. The new generation number tells layouts made before from those made after.
  _atlas.Clear();
  ++_generation;
}

void FontRasterizer::ForgetFonts() {
  // Users go before what they point to: open-font entries and glyph keys hold SizedFont pointers
  // into _fonts, and those in turn point into _files.
  _openFonts.clear();
  _glyphs.clear();
  _fonts.clear();
  _files.clear();
}

// Looks first in the short list of requests already answered, which needs no path or disk access,
// then in the fonts by file and size, and opens a file last. Returns null for a size of zero or
// less or a font that can't be opened. The pointer holds until ForgetFonts.
const FontRasterizer::SizedFont* FontRasterizer::Font(const std::string& name, bool bold, int size) {
  if (!_ttfReady || size <= 0) return nullptr;
  for (const OpenFont& open : _openFonts) {
    if (open.size == size && open.bold == bold && open.name == name) return open.font;
  }
  const std::filesystem::path folder(_fontFolder);
  const std::filesystem::path boldFile = folder / (name + "-Bold.ttf");
  const std::filesystem::path plainFile = folder / (name + ".ttf");
  const bool haveBoldFile = bold && std::filesystem::exists(boldFile);
  const std::string path = (haveBoldFile ? boldFile : plainFile).string();
  // Bold made from the plain file needs its own opened font, because the style is set on the font
  // itself. For the name "Body" without a bold file the key ends in "Body.ttf#b", apart from the
  // regular "Body.ttf".
  const std::string fileKey = path + (bold && !haveBoldFile ? "#b" : "");
  const auto key = std::make_pair(fileKey, size);
  if (const auto found = _fonts.find(key); found != _fonts.end()) {
    _openFonts.push_back(OpenFont{name, bold, size, &found->second});
    return &found->second;
  }
  auto file = _files.find(fileKey);
  if (file == _files.end()) {
    FontPtr font(TTF_OpenFont(path.c_str(), size));
    if (!font) {
      // Failures aren't cached, so each request tries the file again, but a path is logged just
      // once.
      if (_reportedMissing.insert(path).second) {
        Log::Error("text: cannot open font " + path + ": " + TTF_GetError());
      }
      return nullptr;
    }
    if (bold && !haveBoldFile) TTF_SetFontStyle(font.get(), TTF_STYLE_BOLD);
    file = _files.emplace(fileKey, FontFile{std::move(font), size}).first;
  }
  SizedFont sized{&file->second, size};
  _TTF_Font* font = Sized(sized);
  if (font == nullptr) return nullptr;
  // Both metrics are read now and kept, since the opened file is shared by all sizes and may be
  // set to another size later.
  sized.ascent = TTF_FontAscent(font);
  sized.lineSkip = TTF_FontLineSkip(font);
  const SizedFont* made = &_fonts.emplace(key, sized).first->second;
  _openFonts.push_back(OpenFont{name, bold, size, made});
  return made;
}

// Sets the shared file to this font's size if another size used it last. Call it right before each
// use of the SDL_ttf font; a pointer from an earlier call may since have changed size.
_TTF_Font* FontRasterizer::Sized(const SizedFont& font) {
  FontFile& file = *font.file;
  if (file.size != font.size) {
    // The same as opening the file at that size: SDL_ttf sets a new font's size this way.
    if (TTF_SetFontSize(file.font.get(), font.size) != 0) {
      Log::Error("text: cannot set a font to size " + std::to_string(font.size) + ": " + TTF_GetError());
      // Font refuses sizes of zero or less, so 0 matches no font and the next call sets the size
      // again.
      file.size = 0;
      return nullptr;
    }
    file.size = font.size;
  }
  return file.font.get();
}

namespace {

// The next code point of UTF-8 text at `i` (advanced past it); a malformed sequence gives
// U+FFFD and skips one byte, as SDL_ttf does.
char32_t NextCodepoint(std::string_view text, std::size_t& i) {
  const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
  const unsigned char lead = byte(i);
  // The lead byte's top bits tell how many bytes follow; -1 marks a byte that can't start a
  // sequence.
  int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
  if (extra == 0) {
    ++i;
    return lead;
  }
  if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
    ++i;
    return 0xFFFD;
  }
  // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 following bytes. E2 82 AC
  // starts with 2, becomes 0x82 after the second byte and 0x20AC after the third.
  char32_t cp = lead & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    const unsigned char next = byte(i + static_cast<std::size_t>(k));
    if ((next & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  i += static_cast<std::size_t>(extra) + 1;
  return cp;
}

bool IsLineBreak(char c) { return c == '\n' || c == '\r'; }

// Splits into words, space runs and line breaks, keeping UTF-8 sequences whole. A carriage
// return and line feed pair is one line break, as is a lone carriage return.
template <typename Emit>
void Tokenize(std::string_view text, Emit&& emit) {
  std::size_t i = 0;
  while (i < text.size()) {
    if (IsLineBreak(text[i])) {
      emit(std::string_view{}, false, true);
      i += text.compare(i, 2, "\r\n") == 0 ? 2 : 1;
      continue;
    }
    // Comparing single bytes can't split a character, as no byte of a multi-byte sequence is below
    // 0x80. "ab  c" comes out as "ab", two spaces in one run, and "c". Only ' ' counts as space,
    // so a tab belongs to a word.
    const bool space = text[i] == ' ';
    std::size_t j = i;
    while (j < text.size() && !IsLineBreak(text[j]) && (text[j] == ' ') == space) ++j;
    emit(text.substr(i, j - i), space, false);
    i = j;
  }
}

}  // namespace

FontRasterizer::Glyph& FontRasterizer::GlyphOf(const SizedFont* font, char32_t codepoint) {
  const auto key = std::make_pair(font, codepoint);
  if (const auto found = _glyphs.find(key); found != _glyphs.end()) return found->second;
  Glyph glyph;
  int minY = 0, maxY = 0;
  _TTF_Font* sized = Sized(*font);
  // A glyph without metrics is cached as an empty one, so it takes no room and isn't asked for
  // again.
  if (sized == nullptr || TTF_GlyphMetrics32(sized, codepoint, &glyph.minX, &glyph.maxX, &minY, &maxY, &glyph.advance) != 0) glyph = Glyph{};
  return _glyphs.emplace(key, glyph).first->second;
}

void FontRasterizer::Draw(const SizedFont* font, char32_t codepoint, Glyph& glyph) {
  // Set before anything can fail, so a glyph with no picture is tried only once.
  glyph.drawn = true;
  _TTF_Font* sized = Sized(*font);
  // Drawn in white because only the alpha is kept; the colour is applied per piece when the glyph
  // is placed.
  SDL_Surface* rendered = sized ? TTF_RenderGlyph32_Blended(sized, codepoint, SDL_Color{255, 255, 255, 255}) : nullptr;
  if (!rendered) return;
  SDL_Surface* surface = rendered->format->format == SDL_PIXELFORMAT_ARGB8888
                             ? rendered
                             : SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  // Frees the first surface only if a second was made or the conversion failed; otherwise both
  // names mean the same surface, which is still needed.
  if (surface != rendered) SDL_FreeSurface(rendered);
  if (!surface) return;
  ++_rasterizeCount;
  // Coverage cut to the glyph's inked box, so the atlas holds no empty margins.
  std::vector<std::uint8_t> coverage(static_cast<std::size_t>(surface->w) * surface->h);
  int left = surface->w, right = -1, top = surface->h, bottom = -1;
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      const auto alpha = static_cast<std::uint8_t>(row[x] >> 24);
      coverage[static_cast<std::size_t>(y) * surface->w + x] = alpha;
      if (alpha == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  SDL_UnlockSurface(surface);
  const int width = surface->w;
  SDL_FreeSurface(surface);
  // No pixel had any coverage, as with a space, so nothing goes into the atlas.
  if (right < left) return;
  // The box is read straight out of the full picture, hence the full width as the row stride.
  // Columns 2 to 6 give a box 5 wide.
  glyph.slot = _atlas.Add(&coverage[static_cast<std::size_t>(top) * width + left], right - left + 1, bottom - top + 1, width);
  // SDL_ttf starts a glyph's picture left of the pen by its left overhang, if any.
  glyph.offsetX = left + std::min(0, glyph.minX);
  glyph.offsetY = top;
}

void FontRasterizer::BuildLayout(std::string_view text, const TextStyle& style) {
  _lines.clear();
  _pieces.clear();
  _layoutWidth = _layoutHeight = 0;
  // Keep memory bounded when best-fit labels walk through many sizes; done before any font of
  // this layout is looked up, so the pieces never hold a closed font.
  if (_fonts.size() > 64) ForgetFonts();
  if (style.richText && text.find('<') != std::string_view::npos) {
    _runs = RichText::Parse(text);
  } else {
    // Text without tags is one run; its storage is reused from the last layout.
    _runs.resize(1);
    _runs[0].text.assign(text);
    _runs[0].bold = false;
    _runs[0].color.reset();
    _runs[0].size.reset();
  }

  const SizedFont* baseFont = Font(style.font, style.bold, style.size);
  // Leaves no lines and a size of zero, which Layout takes as nothing to place.
  if (!baseFont) return;
  // There is one line from the start, so _lines.back() is valid and empty text still measures one
  // line high.
  _lines.emplace_back();
  const auto newLine = [&] { _lines.push_back(Line{_pieces.size(), _pieces.size()}); };

  for (const auto& run : _runs) {
    const SizedFont* font = Font(style.font, style.bold || run.bold, run.size.value_or(style.size));
    if (!font) continue;
    Color color = run.color.value_or(style.color);
    // The style's own alpha is left out of the glyph colours; only a colour set by a run brings
    // its alpha along.
    if (!run.color) color.a = 1.f;
    Tokenize(run.text, [&](std::string_view piece, bool space, bool lineBreak) {
      if (lineBreak) {
        newLine();
        return;
      }
      // Measured as SDL_ttf measures a string: the pen's run plus any overhang on either side.
      int pen = 0, minX = 0, maxX = 0;
      for (std::size_t i = 0; i < piece.size();) {
        const Glyph& glyph = GlyphOf(font, NextCodepoint(piece, i));
        // A single glyph with minX -1, maxX 11 and advance 10 measures 12 wide, and its pen starts
        // 1 pixel in so that the left overhang fits.
        minX = std::min(minX, pen + glyph.minX);
        maxX = std::max({maxX, pen + glyph.maxX, pen + glyph.advance});
        pen += glyph.advance;
      }
      const int w = maxX - minX;
      // A word moves down only if the line already has some width, so a word wider than the wrap
      // width gets a line of its own and sticks out. With wrap width 100, a line at 65 and a word
      // of 40 make 105, which wraps.
      if (!space && style.wrapWidth > 0 && _lines.back().width > 0 && _lines.back().width + w > style.wrapWidth) {
        newLine();
      }
      Line& line = _lines.back();
      // With wrapping on, spaces that would begin a line are dropped, except on the first line.
      if (space && line.first == line.end && _lines.size() > 1 && style.wrapWidth > 0) return;
      _pieces.push_back(Piece{piece, font, color, line.width, w, -minX, space});
      line.end = _pieces.size();
      line.width += w;
      // The tallest font sets the line's ascent and height, so mixed sizes can share one baseline.
      line.ascent = std::max(line.ascent, font->ascent);
      line.height = std::max(line.height, font->lineSkip);
    });
  }

  int y = 0;
  for (Line& line : _lines) {
    // Spaces at the end of a wrapped line take no room.
    while (line.end > line.first && _pieces[line.end - 1].space) {
      line.width -= _pieces[line.end - 1].width;
      --line.end;
    }
    // A line without pieces, such as one between two line breaks, takes the base font's height.
    if (line.height == 0) {
      line.height = baseFont->lineSkip;
      line.ascent = baseFont->ascent;
    }
    line.y = y;
    y += static_cast<int>(std::lround(static_cast<float>(line.height) * style.lineSpacing));
    _layoutWidth = std::max(_layoutWidth, line.width);
  }
  const Line& last = _lines.back();
  // Line spacing below 1 must not cut off the last line: two lines of 20 at spacing 0.5 start at 0
  // and 10, so y ends at 20 but the height is 30.
  _layoutHeight = std::max(y, last.y + last.height);
}

// Needs only glyph metrics and draws nothing into the atlas. Unlike Layout, it doesn't cut the
// size to MaxSide.
Vector2 FontRasterizer::Measure(std::string_view text, const TextStyle& style) {
  BuildLayout(text, style);
  return Vector2{static_cast<float>(_layoutWidth), static_cast<float>(_layoutHeight)};
}

TextMesh FontRasterizer::Layout(std::string_view text, const TextStyle& style) {
  TextMesh mesh;
  Layout(text, style, mesh);
  return mesh;
}

void FontRasterizer::Layout(std::string_view text, const TextStyle& style, TextMesh& mesh) {
  BuildLayout(text, style);
  mesh.glyphs.clear();
  mesh.width = mesh.height = 0;
  if (_layoutWidth <= 0 || _layoutHeight <= 0) return;
  // A runaway label (a huge text without wrapping) is cut rather than growing without bound.
  mesh.width = std::min(_layoutWidth, MaxSide);
  mesh.height = std::min(_layoutHeight, MaxSide);
  if (mesh.width < _layoutWidth || mesh.height < _layoutHeight) {
    Log::Warning("text: a label of " + std::to_string(_layoutWidth) + " x " + std::to_string(_layoutHeight) +
                 " pixels is cut to " + std::to_string(MaxSide) + " per side");
  }
  for (const Line& line : _lines) {
    // Lines are aligned within the widest line, not within the wrap width: a line of 60 in a
    // layout of 100 starts at 20 when centred and at 40 when right-aligned.
    const int offset = style.align == HorizontalAlign::Left     ? 0
                       : style.align == HorizontalAlign::Center ? (_layoutWidth - line.width) / 2
                                                                : _layoutWidth - line.width;
    if (line.y >= mesh.height) break;
    for (std::size_t p = line.first; p < line.end; ++p) {
      const Piece& piece = _pieces[p];
      if (piece.space) continue;
      // Puts the piece's baseline on the line's: with a line ascent of 30, a font of ascent 20
      // starts 10 lower.
      const int top = line.y + line.ascent - piece.font->ascent;
      int pen = offset + piece.x + piece.originX;
      for (std::size_t i = 0; i < piece.text.size();) {
        const char32_t codepoint = NextCodepoint(piece.text, i);
        Glyph& glyph = GlyphOf(piece.font, codepoint);
        if (!glyph.drawn) Draw(piece.font, codepoint, glyph);
        const int x = pen + glyph.offsetX, y = top + glyph.offsetY;
        // The pen moves on before the glyph can be skipped, so a glyph without a picture still
        // keeps its room.
        pen += glyph.advance;
        // Glyphs that start past the cut are dropped, while one that crosses it stays whole in the
        // mesh; Rasterize clips it by pixel.
        if (glyph.slot.page < 0 || x >= mesh.width || y >= mesh.height) continue;
        const std::shared_ptr<const Texture>& page = _atlas.Page(glyph.slot.page);
        const float pageW = static_cast<float>(page->Width()), pageH = static_cast<float>(page->Height());
        const PixelRect& r = glyph.slot.rect;
        mesh.glyphs.push_back(PlacedGlyph{
            PixelRect{x, y, r.width, r.height}, glyph.slot.page,
            Rect{static_cast<float>(r.x) / pageW, static_cast<float>(r.y) / pageH, static_cast<float>(r.width) / pageW,
                 static_cast<float>(r.height) / pageH},
            piece.color});
      }
    }
  }
}

TextPixels FontRasterizer::Rasterize(std::string_view text, const TextStyle& style) {
  const TextMesh mesh = Layout(text, style);
  TextPixels out;
  if (mesh.width <= 0 || mesh.height <= 0) return out;
  out.width = mesh.width;
  out.height = mesh.height;
  out.rgba.assign(static_cast<std::size_t>(out.width) * out.height * 4, 0);
  for (const PlacedGlyph& glyph : mesh.glyphs) {
    const Texture& page = *_atlas.Page(glyph.page);
    // Turns the UV back into a page pixel. Rounding matters, since the float product may fall just
    // short of the whole number and truncation would then pick the neighbouring pixel.
    const int pageX = static_cast<int>(std::lround(glyph.uv.x * static_cast<float>(page.Width())));
    const int pageY = static_cast<int>(std::lround(glyph.uv.y * static_cast<float>(page.Height())));
    const float colour[3] = {std::clamp(glyph.color.r, 0.f, 1.f) * 255.f, std::clamp(glyph.color.g, 0.f, 1.f) * 255.f,
                             std::clamp(glyph.color.b, 0.f, 1.f) * 255.f};
    const float runAlpha = std::clamp(glyph.color.a, 0.f, 1.f);
    for (int gy = 0; gy < glyph.rect.height; ++gy) {
      const int dy = glyph.rect.y + gy;
      if (dy < 0 || dy >= out.height) continue;
      for (int gx = 0; gx < glyph.rect.width; ++gx) {
        const int dx = glyph.rect.x + gx;
        if (dx < 0 || dx >= out.width) continue;
        const std::size_t texel = (static_cast<std::size_t>(pageY + gy) * page.Width() + pageX + gx) * 4 + 3;
        const float srcA = static_cast<float>(page.Pixels()[texel]) / 255.f * runAlpha;
        // Also keeps outA above zero, so the division below is defined.
        if (srcA <= 0.f) continue;
        // Straight-alpha "over" of the glyph onto what earlier glyphs left.
        std::uint8_t* dst = &out.rgba[(static_cast<std::size_t>(dy) * out.width + dx) * 4];
        const float dstA = static_cast<float>(dst[3]) / 255.f;
        // Half-covering white over half-opaque black gives outA = 0.5 + 0.5 * 0.5 = 0.75 and a
        // colour of 255 * 0.5 / 0.75 = 170.
        const float outA = srcA + dstA * (1.f - srcA);
        for (int c = 0; c < 3; ++c) {
          const float blended = (colour[c] * srcA + static_cast<float>(dst[c]) * dstA * (1.f - srcA)) / outA;
          dst[c] = static_cast<std::uint8_t>(std::clamp(blended, 0.f, 255.f) + 0.5f);
        }
        dst[3] = static_cast<std::uint8_t>(outA * 255.f + 0.5f);
      }
    }
  }
  return out;
}

}  // namespace Engine
