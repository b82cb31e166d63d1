// Text for the art (numbers, short labels), rasterised with SDL_ttf from the DejaVu fonts into
// a white-on-transparent canvas that callers tint and place. A missing font is an error text,
// never a crash. Not thread-safe (SDL_ttf).
#pragma once

#include <optional>
#include <string>

#include "tools/art/Canvas.h"

namespace Tools::Art {

inline constexpr const char* DefaultFontFolder = "/usr/share/fonts/truetype/dejavu";

// `font` is a file name in the font folder without ".ttf" ("DejaVuSans-Bold").
std::optional<Canvas> RenderText(const std::string& text, const std::string& font, int pixelSize, std::string& error);

struct TextStyle {
  std::string font = "DejaVuSans-Bold";
  int size = 48;
  Rgba colour = Rgba::Hex(0xFFFFFF);
  float outline = 0.f;  // pixels
  Rgba outlineColour = Rgba::Hex(0x000000);
  float shadowOffset = 0.f;  // pixels down and right
  Rgba shadowColour = Rgba::Hex(0x000000, 0.35f);
};

// Draws text centred at (cx, cy). Empty text on success.
std::string DrawText(Canvas& canvas, const std::string& text, float cx, float cy, const TextStyle& style);

}  // namespace Tools::Art
