#include "tools/art/ArtPieces.h"
#include "tools/art/Shapes.h"

namespace Tools::Art {

// The game's money (what the notes pay and level-ups cost): a gold coin stamped with a small bank
// note, so it never reads as the cash currency's dollar coin.
Picture MakeMoneyCoin(std::string&) {
  const int size = 128;
  Canvas canvas(size, size);
  const Box all = canvas.Bounds();
  const float m = size * 0.5f;
  const Rgba gold = Rgba::Hex(0xF7C531);
  const Rgba rim = Rgba::Hex(0xA8740A);
  canvas.Fill(
      all, [&](float x, float y) { return Sdf::Circle(x, y, m, m + 3.f, 58.f); }, Rgba::Hex(0x000000, 0.3f), 5.f);
  canvas.Fill(
      all, [&](float x, float y) { return Sdf::Circle(x, y, m, m, 58.f); }, rim);
  canvas.Fill(
      all, [&](float x, float y) { return Sdf::Circle(x, y, m, m - 2.f, 52.f); },
      [&](float x, float y) {
        const float t = Sdf::Length(x - m + 18.f, y - m + 18.f) / 90.f;
        return Rgba::Mix(gold.Shade(0.55f), gold, std::min(t, 1.f));
      });
  canvas.Fill(
      all, [&](float x, float y) { return Sdf::Outline(Sdf::Circle(x, y, m, m - 2.f, 44.f), 2.5f); },
      rim.WithAlpha(0.6f));
  canvas.Fill(
      all, [&](float x, float y) { return Sdf::Ellipse(x, y, m - 20.f, m - 26.f, 14.f, 7.f); },
      Rgba::Hex(0xFFFFFF, 0.55f), 3.f);
  // The stamped note: a slightly tilted banknote with a medallion and two lines.
  const float tilt = -0.18f;
  const float c = std::cos(tilt), s = std::sin(tilt);
  const auto local = [&](float x, float y, float& u, float& v) {
    u = (x - m) * c - (y - m - 2.f) * s;
    v = (x - m) * s + (y - m - 2.f) * c;
  };
  const Rgba ink = rim.Shade(-0.15f);
  canvas.Fill(
      all,
      [&](float x, float y) {
        float u, v;
        local(x, y, u, v);
        return Sdf::Outline(Sdf::RoundRect(u, v, 0.f, 0.f, 30.f, 17.f, 4.f), 3.f);
      },
      ink);
  canvas.Fill(
      all,
      [&](float x, float y) {
        float u, v;
        local(x, y, u, v);
        return Sdf::Circle(u, v, -13.f, 0.f, 7.5f);
      },
      ink);
  for (const float line : {-5.f, 4.f}) {
    canvas.Fill(
        all,
        [&](float x, float y) {
          float u, v;
          local(x, y, u, v);
          return Sdf::Capsule(u, v, 0.f, line, 19.f, line, 2.f);
        },
        ink);
  }
  return canvas;
}

}  // namespace Tools::Art
