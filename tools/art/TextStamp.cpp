/*
 * Turns a string into white pixels whose opacity is the glyphs' coverage, then stamps them onto a
 * canvas in the style's colours. DrawText renders once and reuses that stamp for shadow, outline
 * and face, in that order, so the face ends on top. Errors travel back as text, and nothing is
 * drawn when rendering fails.
 */
#include "tools/art/TextStamp.h"

#include <SDL2/SDL_ttf.h>

#include <cmath>

#include "platform/render/SdlHandles.h"

namespace Tools::Art {

std::optional<Canvas> RenderText(const std::string& text, const std::string& font, int pixelSize, std::string& error) {
  // SDL_ttf is started on first use and left running for later calls.
  if (!TTF_WasInit() && TTF_Init() != 0) {
    error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
    return std::nullopt;
  }
  const std::string path = std::string(DefaultFontFolder) + "/" + font + ".ttf";
  TTF_Font* handle = TTF_OpenFont(path.c_str(), pixelSize);
  if (!handle) {
    error = "cannot open font " + path + ": " + TTF_GetError();
    return std::nullopt;
  }
  Engine::Sdl::SurfacePtr rendered{TTF_RenderUTF8_Blended(handle, text.c_str(), SDL_Color{255, 255, 255, 255})};
  // The rendered surface owns its pixels, so the font can go now; closing it before the check also
  // covers the failure path.
  TTF_CloseFont(handle);
  if (!rendered) {
    error = "cannot render \"" + text + "\": " + TTF_GetError();
    return std::nullopt;
  }
  Engine::Sdl::SurfacePtr rgba{SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_RGBA32, 0)};
  if (!rgba) {
    error = std::string("cannot convert text surface: ") + SDL_GetError();
    return std::nullopt;
  }
  Canvas canvas(rgba->w, rgba->h);
  for (int y = 0; y < rgba->h; ++y) {
    // Rows may be padded, hence the step by pitch. In RGBA32 the fourth byte is alpha.
    const auto* row = static_cast<const unsigned char*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) canvas.Blend(x, y, Rgba{1.f, 1.f, 1.f, 1.f}, row[x * 4 + 3] / 255.f);
  }
  return canvas;
}

std::string DrawText(Canvas& canvas, const std::string& text, float cx, float cy, const TextStyle& style) {
  std::string error;
  const auto stamp = RenderText(text, style.font, style.size, error);
  if (!stamp) return error;
  const int x = static_cast<int>(std::lround(cx - stamp->Width() * 0.5f));
  const int y = static_cast<int>(std::lround(cy - stamp->Height() * 0.5f));
  if (style.shadowOffset > 0.f) {
    const int o = static_cast<int>(std::lround(style.shadowOffset));
    canvas.Draw(*stamp, x + o, y + o, style.shadowColour);
  }
  if (style.outline > 0.f) {
    // Rings of offset copies give an even outline around every glyph.
    const int steps = 16;
    // The 0.01 absorbs rounding. An outline of 3 draws radii 1, 2 and 3, or 48 copies; one of 0.5
    // draws none.
    for (float radius = 1.f; radius <= style.outline + 0.01f; radius += 1.f) {
      for (int i = 0; i < steps; ++i) {
        const float angle = 2.f * 3.14159265f * i / steps;
        canvas.Draw(*stamp, x + static_cast<int>(std::lround(std::cos(angle) * radius)),
                    y + static_cast<int>(std::lround(std::sin(angle) * radius)), style.outlineColour);
      }
    }
  }
  canvas.Draw(*stamp, x, y, style.colour);
  return {};
}

}  // namespace Tools::Art
