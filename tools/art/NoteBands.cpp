#include <cmath>

#include "tools/art/ArtPieces.h"
#include "tools/art/Shapes.h"

namespace Tools::Art {

namespace {

const unsigned BandColours[9] = {0xE74C3C, 0xF39C12, 0xF1C40F, 0x2ECC71, 0x1ABC9C,
                                 0x3498DB, 0x5B5FD6, 0x9B59B6, 0xE84393};

}  // namespace

// A paper strap that goes round the middle of the stack, with a medallion for the level number.
Picture MakeNoteBand(int band, std::string&) {
  const int w = 150, h = 360;
  const Rgba colour = Rgba::Hex(BandColours[(band - 1) % 9]);
  const Rgba dark = colour.Shade(-0.45f);
  Canvas canvas(w, h);
  const Box all = canvas.Bounds();
  const float cx = w * 0.5f, cy = h * 0.5f;
  const auto strap = [&](float x, float y) { return Sdf::RoundRect(x, y, cx, cy, 56.f, h * 0.5f - 6.f, 10.f); };

  canvas.Fill(all, [&](float x, float y) { return strap(x - 3.f, y) + 1.f; }, Rgba::Hex(0x000000, 0.3f), 8.f);
  // The strap curves round the stack: darker at its edges, bright in the middle.
  canvas.Fill(all, strap, [&](float x, float) {
    const float t = std::fabs(x - cx) / 56.f;
    return Rgba::Mix(colour.Shade(0.25f), colour.Shade(-0.25f), t * t);
  });
  // Fine vertical pinstripes and two white edge lines.
  canvas.IsoLines(all, [&](float x, float) { return (x - cx) / 7.f; }, [&](float x, float y) { return strap(x, y) + 10.f; },
                  colour.Shade(0.55f).WithAlpha(0.35f), 1.2f);
  for (const float side : {-1.f, 1.f}) {
    canvas.Fill(all, [&](float x, float y) { return Sdf::Capsule(x, y, cx + side * 44.f, 12.f, cx + side * 44.f, h - 12.f, 2.5f); },
                Rgba::Hex(0xFFFFFF, 0.85f));
  }
  // Medallion.
  canvas.Fill(all, [&](float x, float y) { return Sdf::Circle(x, y, cx, cy, 52.f); }, Rgba::Hex(0x000000, 0.25f), 6.f);
  canvas.Fill(all, [&](float x, float y) { return Sdf::Circle(x, y, cx, cy, 48.f); },
              [&](float, float y) { return Rgba::Mix(Rgba::Hex(0xFFFDF5), Rgba::Hex(0xF1E6CF), (y - cy + 48.f) / 96.f); });
  canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(Sdf::Circle(x, y, cx, cy, 48.f), 5.f); }, dark);
  canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(Sdf::Circle(x, y, cx, cy, 39.f), 1.5f); }, colour);
  // Little stars above and below the medallion mark the band's rank.
  for (int i = 0; i < 3; ++i) {
    for (const float side : {-1.f, 1.f}) {
      const float sy = cy + side * (78.f + i * 30.f);
      canvas.Fill({cx - 14, sy - 14, cx + 14, sy + 14}, [&](float x, float y) { return Sdf::Star(x, y, cx, sy, 11.f, 5.f, 5); },
                  Rgba::Hex(0xFFFFFF, 0.9f));
    }
  }
  return canvas;
}

}  // namespace Tools::Art
