/*
 * Draws a 256 by 256 effect picture in layers: a disc, two outlines on radius 96, a thinner one on
 * radius 68, eight small stars and, for one skin, a text mark at the centre. The skin name selects
 * the colours. If drawing the text reports a problem, the message goes to error and the result is
 * empty; otherwise the finished canvas is returned.
 */
#include <cmath>

#include "tools/art/ArtPieces.h"
#include "tools/art/Shapes.h"
#include "tools/art/TextStamp.h"

namespace Tools::Art {

// A burst ring in the skin's colours, played where a note leaves the stack.
Picture MakeWaveEffect(const std::string& skin, std::string& error) {
  const int size = 256;
  const SkinColours c = ColoursOfSkin(skin);
  const bool cow = skin == "Cow";
  const Rgba ring = cow ? c.accent : c.primary.Shade(0.2f);
  const Rgba glow = cow ? Rgba::Hex(0xFFFFFF) : c.accent.Shade(0.3f);
  Canvas canvas(size, size);
  const Box all = canvas.Bounds();
  const float m = size * 0.5f;

  canvas.Fill(all, [&](float x, float y) { return Sdf::Circle(x, y, m, m, 60.f); }, glow.WithAlpha(0.22f), 50.f);
  canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(Sdf::Circle(x, y, m, m, 96.f), 16.f); }, ring.WithAlpha(0.45f), 10.f);
  canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(Sdf::Circle(x, y, m, m, 96.f), 6.f); }, ring.Shade(-0.1f).WithAlpha(0.95f));
  canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(Sdf::Circle(x, y, m, m, 68.f), 2.5f); }, glow.WithAlpha(0.7f));
  for (int i = 0; i < 8; ++i) {
    const float a = i * Sdf::Pi / 4.f + Sdf::Pi / 8.f;
    // Angles start at 22.5 degrees and step by 45, so the first star is centred near (231.5,
    // 170.9). Its box then ends at x = 245.5, still inside the canvas.
    const float sx = m + std::cos(a) * 112.f, sy = m + std::sin(a) * 112.f;
    canvas.Fill({sx - 14, sy - 14, sx + 14, sy + 14}, [&](float x, float y) { return Sdf::Star(x, y, sx, sy, 12.f, 3.5f, 4); },
                glow.Shade(-0.1f).WithAlpha(0.95f));
  }
  if (skin == "PP") {
    TextStyle style;
    style.size = 72;
    style.colour = Rgba::Hex(0xFFFFFF);
    style.outline = 4.f;
    style.outlineColour = c.dark;
    if (std::string e = DrawText(canvas, "$", m, m, style); !e.empty()) {
      error = e;
      return std::nullopt;
    }
  }
  return canvas;
}

}  // namespace Tools::Art
