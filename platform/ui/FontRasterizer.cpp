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

// One measured piece of a line: a word, a run of spaces, drawn with one font and colour.
struct FontRasterizer::Layout {
  struct Piece {
    std::string text;
    _TTF_Font* font = nullptr;
    SDL_Color color{};
    int x = 0;
    int width = 0;
    bool space = false;
  };
  struct Line {
    std::vector<Piece> pieces;
    int width = 0;
    int ascent = 0;
    int height = 0;
    int y = 0;
  };
  std::vector<Line> lines;
  int width = 0;
  int height = 0;
};

void FontRasterizer::FontCloser::operator()(_TTF_Font* font) const { TTF_CloseFont(font); }

FontRasterizer::FontRasterizer() {
  _ttfReady = TTF_Init() == 0;
  if (!_ttfReady) Log::Error(std::string("text: SDL_ttf could not start: ") + TTF_GetError());
}

FontRasterizer::~FontRasterizer() {
  _fonts.clear();
  if (_ttfReady) TTF_Quit();
}

void FontRasterizer::SetFontFolder(std::string folder) {
  _fontFolder = std::move(folder);
  _fonts.clear();
}

_TTF_Font* FontRasterizer::Font(const std::string& name, bool bold, int size) {
  if (!_ttfReady || size <= 0) return nullptr;
  // Keep memory bounded when best-fit labels walk through many sizes.
  if (_fonts.size() > 64) _fonts.clear();
  const std::filesystem::path folder(_fontFolder);
  const std::filesystem::path boldFile = folder / (name + "-Bold.ttf");
  const std::filesystem::path plainFile = folder / (name + ".ttf");
  const bool haveBoldFile = bold && std::filesystem::exists(boldFile);
  const std::string path = (haveBoldFile ? boldFile : plainFile).string();
  const auto key = std::make_pair(path + (bold && !haveBoldFile ? "#b" : ""), size);
  if (const auto found = _fonts.find(key); found != _fonts.end()) return found->second.get();
  FontPtr font(TTF_OpenFont(path.c_str(), size));
  if (!font) {
    if (_reportedMissing.insert(path).second) {
      Log::Error("text: cannot open font " + path + ": " + TTF_GetError());
    }
    return nullptr;
  }
  if (bold && !haveBoldFile) TTF_SetFontStyle(font.get(), TTF_STYLE_BOLD);
  return _fonts.emplace(key, std::move(font)).first->second.get();
}

namespace {

SDL_Color ToSdl(const Color& color) {
  auto channel = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
  return SDL_Color{channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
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
    const bool space = text[i] == ' ';
    std::size_t j = i;
    while (j < text.size() && !IsLineBreak(text[j]) && (text[j] == ' ') == space) ++j;
    emit(text.substr(i, j - i), space, false);
    i = j;
  }
}

}  // namespace

FontRasterizer::Layout FontRasterizer::BuildLayout(std::string_view text, const TextStyle& style) {
  Layout layout;
  std::vector<TextRun> runs;
  if (style.richText) runs = RichText::Parse(text);
  else runs.push_back(TextRun{std::string(text), false, std::nullopt, std::nullopt});

  _TTF_Font* baseFont = Font(style.font, style.bold, style.size);
  if (!baseFont) return layout;
  layout.lines.emplace_back();
  auto lineOf = [&]() -> Layout::Line& { return layout.lines.back(); };

  for (const auto& run : runs) {
    _TTF_Font* font = Font(style.font, style.bold || run.bold, run.size.value_or(style.size));
    if (!font) continue;
    Color color = run.color.value_or(style.color);
    if (!run.color) color.a = 1.f;
    const SDL_Color sdlColor = ToSdl(color);
    Tokenize(run.text, [&](std::string_view piece, bool space, bool lineBreak) {
      if (lineBreak) {
        layout.lines.emplace_back();
        return;
      }
      int w = 0, h = 0;
      const std::string pieceText(piece);
      if (TTF_SizeUTF8(font, pieceText.c_str(), &w, &h) != 0) return;
      if (!space && style.wrapWidth > 0 && lineOf().width > 0 && lineOf().width + w > style.wrapWidth) {
        layout.lines.emplace_back();
      }
      Layout::Line& line = lineOf();
      if (space && line.pieces.empty() && layout.lines.size() > 1 && style.wrapWidth > 0) return;
      line.pieces.push_back(Layout::Piece{pieceText, font, sdlColor, line.width, w, space});
      line.width += w;
      line.ascent = std::max(line.ascent, TTF_FontAscent(font));
      line.height = std::max(line.height, TTF_FontLineSkip(font));
    });
  }

  int y = 0;
  for (auto& line : layout.lines) {
    // Spaces at the end of a wrapped line take no room.
    while (!line.pieces.empty() && line.pieces.back().space) {
      line.width -= line.pieces.back().width;
      line.pieces.pop_back();
    }
    if (line.height == 0) {
      line.height = TTF_FontLineSkip(baseFont);
      line.ascent = TTF_FontAscent(baseFont);
    }
    line.y = y;
    y += static_cast<int>(std::lround(static_cast<float>(line.height) * style.lineSpacing));
    layout.width = std::max(layout.width, line.width);
  }
  const auto& last = layout.lines.back();
  layout.height = std::max(y, last.y + last.height);
  return layout;
}

Vector2 FontRasterizer::Measure(std::string_view text, const TextStyle& style) {
  const Layout layout = BuildLayout(text, style);
  return Vector2{static_cast<float>(layout.width), static_cast<float>(layout.height)};
}

TextPixels FontRasterizer::Rasterize(std::string_view text, const TextStyle& style) {
  const Layout layout = BuildLayout(text, style);
  TextPixels out;
  if (layout.width <= 0 || layout.height <= 0) return out;
  ++_rasterizeCount;
  // A runaway label (a huge text without wrapping) is cut rather than allocating without bound.
  out.width = std::min(layout.width, MaxSide);
  out.height = std::min(layout.height, MaxSide);
  if (out.width < layout.width || out.height < layout.height) {
    Log::Warning("text: a label of " + std::to_string(layout.width) + " x " + std::to_string(layout.height) +
                 " pixels is cut to " + std::to_string(MaxSide) + " per side");
  }
  out.rgba.assign(static_cast<std::size_t>(out.width) * out.height * 4, 0);
  for (const auto& line : layout.lines) {
    const int offset = style.align == HorizontalAlign::Left     ? 0
                       : style.align == HorizontalAlign::Center ? (layout.width - line.width) / 2
                                                                : layout.width - line.width;
    if (line.y >= out.height) break;
    for (const auto& piece : line.pieces) {
      if (piece.space) continue;
      SDL_Surface* rendered = TTF_RenderUTF8_Blended(piece.font, piece.text.c_str(), piece.color);
      if (!rendered) continue;
      SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(rendered);
      if (!surface) continue;
      const int top = line.y + line.ascent - TTF_FontAscent(piece.font);
      SDL_LockSurface(surface);
      for (int sy = 0; sy < surface->h; ++sy) {
        const int dy = top + sy;
        if (dy < 0 || dy >= out.height) continue;
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + sy * surface->pitch);
        for (int sx = 0; sx < surface->w; ++sx) {
          const int dx = offset + piece.x + sx;
          if (dx < 0 || dx >= out.width) continue;
          const Uint32 pixel = row[sx];
          const float srcA = static_cast<float>(pixel >> 24) / 255.f;
          if (srcA <= 0.f) continue;
          std::uint8_t* dst = &out.rgba[(static_cast<std::size_t>(dy) * out.width + dx) * 4];
          const float dstA = static_cast<float>(dst[3]) / 255.f;
          const float outA = srcA + dstA * (1.f - srcA);
          const float src[3] = {static_cast<float>((pixel >> 16) & 0xff), static_cast<float>((pixel >> 8) & 0xff),
                                static_cast<float>(pixel & 0xff)};
          for (int c = 0; c < 3; ++c) {
            const float blended = (src[c] * srcA + static_cast<float>(dst[c]) * dstA * (1.f - srcA)) / outA;
            dst[c] = static_cast<std::uint8_t>(std::lround(std::clamp(blended, 0.f, 255.f)));
          }
          dst[3] = static_cast<std::uint8_t>(std::lround(outA * 255.f));
        }
      }
      SDL_UnlockSurface(surface);
      SDL_FreeSurface(surface);
    }
  }
  return out;
}

}  // namespace Engine
