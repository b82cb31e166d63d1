/*
 * Paints a 540 by 960 stage backdrop in layers, back to front: an opaque vertical gradient, the
 * style's pattern, scattered circles, a spotlight and a dark vignette. The stage number picks the
 * colours and pattern and also salts the hash that places the circles. Since later layers blend
 * over earlier ones, changing their order changes the picture.
 */
#include <cmath>

#include "tools/art/ArtPieces.h"
#include "tools/art/Shapes.h"

namespace Tools::Art {

namespace {

struct BackgroundStyle {
  Rgba top;
  Rgba bottom;
  Rgba glow;
  int pattern;  // 0 bokeh, 1 rays, 2 diamonds
};

const BackgroundStyle Styles[] = {
    {Rgba::Hex(0x8FE3CF), Rgba::Hex(0x1F7A6C), Rgba::Hex(0xE9FFF6), 0},
    {Rgba::Hex(0x9CC2FF), Rgba::Hex(0x2E3F9E), Rgba::Hex(0xEAF1FF), 1},
    {Rgba::Hex(0xFFC49A), Rgba::Hex(0xB23B72), Rgba::Hex(0xFFF0E0), 2},
};

// A small fixed sequence so every run places the same circles.
float Hash(int i, int salt) {
  // The casts come before the products because unsigned arithmetic wraps by definition, where int
  // overflow would be undefined. The low 16 bits are scaled to 0..1, both ends included.
  const unsigned h = static_cast<unsigned>(i) * 374761393u + static_cast<unsigned>(salt) * 668265263u;
  const unsigned m = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((m ^ (m >> 16)) & 0xFFFF) / 65535.f;
}

}  // namespace

Picture MakeBackground(int stage, std::string&) {
  // Stages count from 1, and stage 4 would wrap round to the first style.
  const BackgroundStyle& style = Styles[(stage - 1) % 3];
  const int w = 540, h = 960;
  Canvas canvas(w, h);
  canvas.Fill(canvas.Bounds(), [](float, float) { return -1e6f; },
              [&](float, float y) { return Rgba::Mix(style.top, style.bottom, y / h); });

  const float cx = w * 0.5f;
  if (style.pattern == 1) {
    // Soft light rays from above the top edge.
    for (int i = 0; i < 9; ++i) {
      // Nine rays fan from -0.9 to 0.9 radians, with i = 4 pointing straight down. They start 120
      // px above the canvas and widen with distance: at the bottom the middle ray has along = 1080
      // and a half width of 76.8 px.
      const float angle = -0.9f + i * 0.225f;
      const float dx = std::sin(angle), dy = std::cos(angle);
      canvas.Fill(canvas.Bounds(),
                  [&](float x, float y) {
                    const float px = x - cx, py = y + 120.f;
                    const float along = px * dx + py * dy;
                    const float across = std::fabs(px * dy - py * dx);
                    return across - (12.f + along * 0.06f);
                  },
                  [&](float, float y) { return style.glow.WithAlpha(0.16f * (1.f - y / h)); }, 18.f);
    }
  } else if (style.pattern == 2) {
    // A quiet diamond lattice.
    canvas.IsoLines(canvas.Bounds(), [](float x, float y) { return (x + y) / 60.f; }, [](float, float) { return -1.f; },
                    style.glow.WithAlpha(0.10f), 2.f);
    canvas.IsoLines(canvas.Bounds(), [](float x, float y) { return (x - y) / 60.f; }, [](float, float) { return -1.f; },
                    style.glow.WithAlpha(0.10f), 2.f);
  }
  // Bokeh circles, larger and fainter towards the edges.
  for (int i = 0; i < 22; ++i) {
    // The salts differ per property, so position, radius (14 to 60 px) and alpha (0.06 to 0.18)
    // vary independently.
    const float x = Hash(i, stage) * w;
    const float y = Hash(i, stage + 7) * h;
    const float r = 14.f + Hash(i, stage + 13) * 46.f;
    const float alpha = 0.06f + Hash(i, stage + 21) * 0.12f;
    canvas.Fill({x - r, y - r, x + r, y + r}, [&](float px, float py) { return Sdf::Circle(px, py, x, y, r); },
                style.glow.WithAlpha(alpha), 6.f);
  }
  // A spotlight where the note stack sits, and a vignette to frame the screen.
  canvas.Fill(canvas.Bounds(), [&](float x, float y) { return Sdf::Ellipse(x, y, cx, h * 0.52f, w * 0.55f, h * 0.28f); },
              style.glow.WithAlpha(0.18f), 160.f);
  // Negating the distance fills outside the ellipse; the 220 px softness turns its edge into a
  // slow fade.
  canvas.Fill(canvas.Bounds(), [&](float x, float y) { return -Sdf::Ellipse(x, y, cx, h * 0.5f, w * 0.78f, h * 0.62f); },
              Rgba::Hex(0x000000, 0.28f), 220.f);
  return canvas;
}

}  // namespace Tools::Art
