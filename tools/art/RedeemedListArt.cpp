#include <cmath>

#include "tools/art/ArtPieces.h"
#include "tools/art/Shapes.h"

namespace Tools::Art {

namespace {

// The list's body in the colours of its currency's reward popup: green for USD, orange for
// Amazon (the two currencies with a wallet).
struct RedeemedListLook {
  Rgba top, bottom, rimLight, rimDark;
};

RedeemedListLook RedeemedListLookOf(const std::string& currency) {
  if (currency == "Amazon") return {Rgba::Hex(0xFFAE4A), Rgba::Hex(0xCC5A0C), Rgba::Hex(0xFFF3DC), Rgba::Hex(0xD9A466)};
  return {Rgba::Hex(0x1E9A5E), Rgba::Hex(0x0B4A2C), Rgba::Hex(0xFFE27A), Rgba::Hex(0xC28A14)};
}

}  // namespace

Picture MakeRedeemedListBack(const std::string& currency, std::string&) {
  const int w = 940, h = 1300;
  const RedeemedListLook look = RedeemedListLookOf(currency);
  Canvas canvas(w, h);
  const Box all = canvas.Bounds();
  const float cx = w * 0.5f, cy = h * 0.5f;
  const auto outer = [&](float x, float y) { return Sdf::RoundRect(x, y, cx, cy, cx - 8.f, cy - 8.f, 64.f); };
  const auto inner = [&](float x, float y) { return outer(x, y) + 16.f; };
  canvas.Fill(all, [&](float x, float y) { return outer(x, y - 10.f); }, Rgba::Hex(0x000000, 0.4f), 16.f);
  canvas.Fill(all, outer, [&](float, float y) { return Rgba::Mix(look.rimLight, look.rimDark, y / h); });
  canvas.Fill(all, inner, [&](float, float y) { return Rgba::Mix(look.top, look.bottom, y / h); });
  canvas.IsoLines(all, [](float x, float y) { return (x - y) / 46.f; }, [&](float x, float y) { return inner(x, y) + 2.f; },
                  Rgba::Hex(0xFFFFFF, 0.035f), 14.f);
  // The sheet the table sits on: light, so the rows read as a printed list.
  const auto sheet = [&](float x, float y) { return Sdf::RoundRect(x, y, cx, 720.f, 420.f, 520.f, 36.f); };
  canvas.Fill(all, [&](float x, float y) { return sheet(x, y - 5.f); }, Rgba::Hex(0x000000, 0.25f), 8.f);
  canvas.Fill(all, sheet, [&](float, float y) { return Rgba::Mix(Rgba::Hex(0xFFFDF6), Rgba::Hex(0xF3EBD8), (y - 200.f) / 1040.f); });
  canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(sheet(x, y) + 2.f, 3.f); }, look.rimDark.WithAlpha(0.8f));
  canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(inner(x, y) + 5.f, 3.f); },
              [&](float, float y) { return Rgba::Hex(0xFFFFFF, 0.35f * (1.f - y / h)); });
  return canvas;
}

Picture MakeRedeemedListRow(std::string&) {
  // A pale rounded strip; the list tints every other row.
  const int w = 800, h = 92;
  Canvas canvas(w, h);
  const Box all = canvas.Bounds();
  canvas.Fill(all, [&](float x, float y) { return Sdf::RoundRect(x, y, w * 0.5f, h * 0.5f, w * 0.5f - 2.f, h * 0.5f - 4.f, 22.f); },
              Rgba::Hex(0xFFFFFF));
  return canvas;
}

}  // namespace Tools::Art
