/*
 * Paints the wallet screens' pieces: panels, redeem cards, task and order rows, progress bars,
 * entry tiles and small icons. A currency name picks a set of colours, and shared builders turn
 * these into the common panel body and the rounded bars, to which single pieces add their own
 * details. Shapes are signed distances, negative inside, and the fills run from back to front.
 * Paired pictures, such as a bar's back and its fill, share a size so that they can be laid on
 * each other.
 */
#include <algorithm>
#include <cmath>

#include "tools/art/ArtPieces.h"
#include "tools/art/Shapes.h"
#include "tools/art/TextStamp.h"

namespace Tools::Art {

namespace {

// One currency's colours across its wallet screens: the header band, the cards, the rim and
// the cream of the body.
struct WalletLook {
  Rgba headerTop, headerBottom;
  Rgba cardLight, cardDark;
  Rgba rim;
  Rgba accent;
};

// Any name other than the exact "Amazon" gets the green and gold look. An unknown currency is
// therefore drawn, not reported.
WalletLook WalletLookOf(const std::string& currency) {
  if (currency == "Amazon") {
    return {Rgba::Hex(0xFFA43E), Rgba::Hex(0xC9500E), Rgba::Hex(0xFFB454), Rgba::Hex(0xD4561A), Rgba::Hex(0xFFE2B0), Rgba::Hex(0xE0452B)};
  }
  return {Rgba::Hex(0x22A866), Rgba::Hex(0x0C5634), Rgba::Hex(0x2FBE76), Rgba::Hex(0x0E5C38), Rgba::Hex(0xFFE27A), Rgba::Hex(0xF2B824)};
}

const Rgba WalletCreamTop = Rgba::Hex(0xFFF9EE);
const Rgba WalletCreamBottom = Rgba::Hex(0xF4EADA);

// A body with a coloured header band over a cream lower part, inside a light rim.
Canvas WalletBody(int w, int h, float header, float radius, const WalletLook& look) {
  Canvas canvas(w, h);
  const Box all = canvas.Bounds();
  const float cx = w * 0.5f, cy = h * 0.5f;
  const auto outer = [&](float x, float y) { return Sdf::RoundRect(x, y, cx, cy, cx - 10.f, cy - 10.f, radius); };
  // The cream body starts 10 pixels inside the outer shape, which leaves the rim that wide, and 20
  // pixels inside the canvas. The corner radius shrinks by the same 10.
  const auto inner = [&](float x, float y) { return outer(x, y) + 10.f; };
  canvas.Fill(all, [&](float x, float y) { return outer(x, y - 10.f); }, Rgba::Hex(0x000000, 0.4f), 18.f);
  canvas.Fill(all, outer, [&](float, float y) { return Rgba::Mix(look.rim, look.rim.Shade(-0.3f), y / h); });
  canvas.Fill(all, inner, [&](float, float y) { return Rgba::Mix(WalletCreamTop, WalletCreamBottom, y / h); });
  // The header: a gently curved lower edge, light bubbles, a soft shadow on the cream below.
  const auto band = [&](float x, float y) {
    // The header's edge hangs 18 pixels below `header` in the middle and 18 * cos(1.4), about 3,
    // at the picture's sides. With a header of 380 that is 398 and 383.
    const float curve = 18.f * std::cos((x - cx) / cx * 1.4f);
    return std::max(inner(x, y), y - header - curve);
  };
  // This is the band's shape again, 10 pixels lower. It must be painted before the band, which
  // then covers it down to a soft strip on the cream. The curve is written out a second time, so
  // both have to change together.
  canvas.Fill(all, [&](float x, float y) { return std::max(inner(x, y), y - header - 10.f - 18.f * std::cos((x - cx) / cx * 1.4f)); },
              Rgba::Hex(0x000000, 0.12f), 14.f);
  canvas.Fill(all, band, [&](float, float y) { return Rgba::Mix(look.headerTop, look.headerBottom, y / (header + 20.f)); });
  // Each entry holds x as a share of the width, y as a share of the header's height and a radius
  // in pixels. On a panel 980 wide with a header of 380, the first bubble sits at (117.6, 114).
  const float bubbles[][3] = {{0.12f, 0.3f, 70.f}, {0.82f, 0.22f, 110.f}, {0.64f, 0.78f, 54.f}, {0.3f, 0.86f, 36.f}};
  for (const auto& b : bubbles) {
    const float bx = w * b[0], by = header * b[1], r = b[2];
    // std::max with the band cuts off the parts of a bubble that would hang over the rim or the
    // cream.
    canvas.Fill(all, [&](float x, float y) { return std::max(Sdf::Circle(x, y, bx, by, r), band(x, y)); }, Rgba::Hex(0xFFFFFF, 0.08f), 2.f);
  }
  canvas.IsoLines(all, [](float x, float y) { return (x - y) / 40.f; }, [&](float x, float y) { return band(x, y) + 2.f; },
                  Rgba::Hex(0xFFFFFF, 0.04f), 12.f);
  canvas.Fill(all, [&](float x, float y) { return std::max(Sdf::Outline(band(x, y) + 4.f, 3.f), y - header * 0.5f); },
              Rgba::Hex(0xFFFFFF, 0.25f));
  return canvas;
}

// A rounded bar, flat or lit from above, for progress backs and fills.
Canvas WalletBar(int w, int h, const Rgba& colour, bool lit) {
  Canvas canvas(w, h);
  const Box all = canvas.Bounds();
  // r serves as half height and as corner radius, so the ends are half circles. A height of 26
  // gives r = 12, one pixel clear of the canvas edge.
  const float r = h * 0.5f - 1.f;
  const auto bar = [&](float x, float y) { return Sdf::RoundRect(x, y, w * 0.5f, h * 0.5f, w * 0.5f - 1.f, r, r); };
  if (lit) {
    canvas.Fill(all, bar, [&](float, float y) { return Rgba::Mix(colour.Shade(0.25f), colour.Shade(-0.15f), y / h); });
    // A lit bar gets a light stripe 3 pixels inside its outline that ends at 42% of the height.
    // The flat kind gets a faint dark line along its upper half instead, which makes it look
    // hollow.
    canvas.Fill(all, [&](float x, float y) { return std::max(bar(x, y) + 3.f, y - h * 0.42f); }, Rgba::Hex(0xFFFFFF, 0.35f), 2.f);
  } else {
    canvas.Fill(all, bar, colour);
    canvas.Fill(all, [&](float x, float y) { return std::max(Sdf::Outline(bar(x, y) + 1.5f, 3.f), y - h * 0.5f); },
                Rgba::Hex(0x000000, 0.12f), 2.f);
  }
  return canvas;
}

// A shape turned by `angle` radians about (cx, cy).
template <class Shape>
float WalletTurned(float x, float y, float cx, float cy, float angle, Shape&& shape) {
  // The sampled point is turned back by the angle, and the shape itself stays as written. Turning
  // keeps distances, so the result still works for outlines and soft edges. With a quarter turn, a
  // point 10 below the centre is looked up 10 to its right.
  const float c = std::cos(angle), s = std::sin(angle);
  const float dx = x - cx, dy = y - cy;
  return shape(cx + dx * c + dy * s, cy - dx * s + dy * c);
}

}  // namespace

Picture MakeWalletBack(const std::string& currency, std::string&) {
  const WalletLook look = WalletLookOf(currency);
  // With a header of 380 the curved edge comes down to 398 at most. The well starts just below it,
  // at y = 400, and ends at 1318, which leaves the cream down to 1580 as the foot.
  Canvas canvas = WalletBody(980, 1600, 380.f, 60.f, look);
  const Box all = canvas.Bounds();
  // The well the cards scroll in and the foot the buttons stand on.
  const auto well = [](float x, float y) { return Sdf::RoundRect(x, y, 490.f, 859.f, 474.f, 459.f, 40.f); };
  canvas.Fill(all, well, Rgba::Hex(0x8A6A3A, 0.10f));
  // The limit at y = 420 keeps this dark line to the well's first 20 rows, so it reads as a shadow
  // falling in from the header.
  canvas.Fill(all, [&](float x, float y) { return std::max(Sdf::Outline(well(x, y) + 2.f, 4.f), y - 420.f); }, Rgba::Hex(0x000000, 0.08f),
              3.f);
  canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(well(x, y), 2.f); }, Rgba::Hex(0xFFFFFF, 0.7f));
  return canvas;
}

// The same body with a low header of 150 and no well.
Picture MakeCardDetailBack(const std::string& currency, std::string&) { return WalletBody(940, 1440, 150.f, 56.f, WalletLookOf(currency)); }

Picture MakeRedeemCard(const std::string& currency, std::string&) {
  const int w = 900, h = 280;
  const WalletLook look = WalletLookOf(currency);
  Canvas canvas(w, h);
  const Box all = canvas.Bounds();
  const float cx = w * 0.5f, cy = h * 0.5f;
  const auto card = [&](float x, float y) { return Sdf::RoundRect(x, y, cx, cy - 4.f, cx - 8.f, cy - 12.f, 34.f); };
  canvas.Fill(all, [&](float x, float y) { return card(x, y - 8.f); }, Rgba::Hex(0x000000, 0.35f), 12.f);
  // Lit from the upper left, darker towards the lower right.
  const auto shade = [&](float x, float y) { return std::clamp((x * 0.4f + y * 1.6f) / (w * 0.4f + h * 1.6f), 0.f, 1.f); };
  // The divisor is 0.4 * 900 + 1.6 * 280 = 808, the value at the lower right corner. The upper
  // right gives 360 / 808 = 0.45 and the lower left 448 / 808 = 0.55, so the shade stays fairly
  // balanced although the card is much wider than high.
  canvas.Fill(all, card, [&](float x, float y) { return Rgba::Mix(look.cardLight, look.cardDark, shade(x, y)); });
  // Fine security waves across the card, a watermark ring and a sheen along the top.
  canvas.IsoLines(all, [&](float x, float y) { return (y + 14.f * std::sin(x / 46.f)) / 22.f; },
                  [&](float x, float y) { return card(x, y) + 14.f; }, Rgba::Hex(0xFFFFFF, 0.06f), 2.f);
  // The larger ring reaches from y = 0 to 300 and would leave the card, so both are clipped by it.
  for (const float r : {150.f, 118.f}) {
    canvas.Fill(all, [&](float x, float y) { return std::max(Sdf::Outline(Sdf::Circle(x, y, 690.f, 150.f, r), 10.f), card(x, y)); },
                Rgba::Hex(0xFFFFFF, 0.06f), 2.f);
  }
  canvas.Fill(all, [&](float x, float y) { return std::max(card(x, y) + 6.f, y - 60.f); }, Rgba::Hex(0xFFFFFF, 0.12f), 10.f);
  if (currency == "Amazon") {
    // A ribbon tied round the card with its bow between the value and the button.
    const Rgba ribbon = look.accent;
    // The ribbon covers x = 452 to 484 and ends at the card's outline. The gradient's (x - 452) /
    // 32 is fitted to that width and has to move with it.
    const auto band = [&](float x, float y) { return std::max(card(x, y), std::fabs(x - 468.f) - 16.f); };
    canvas.Fill(all, [&](float x, float y) { return band(x - 3.f, y); }, Rgba::Hex(0x000000, 0.2f), 4.f);
    canvas.Fill(all, band, [&](float x, float) { return Rgba::Mix(ribbon.Shade(0.2f), ribbon.Shade(-0.15f), (x - 452.f) / 32.f); });
    // The bow: two loops rising to either side of a knot, and two short tails below it.
    const float kx = 468.f, ky = 54.f;
    // Within a side the order is tail, shadow, loop, so the loop lies over its tail. The knot
    // follows after the loop over both sides and hides the point where everything meets.
    for (const float side : {-1.f, 1.f}) {
      const auto tail = [&](float x, float y) {
        return Sdf::Triangle(x, y, kx + side * 4.f, ky, kx + side * 34.f, ky + 52.f, kx + side * 12.f, ky + 60.f) - 2.f;
      };
      canvas.Fill(all, tail, ribbon.Shade(-0.25f));
      const auto loop = [&](float x, float y) {
        // The same centre goes to the turn and to the ellipse; if they differed, the loop would
        // swing away from its place. The sign of `side` mirrors both position and tilt.
        return WalletTurned(x, y, kx + side * 30.f, ky - 14.f, side * 0.55f,
                            [&](float px, float py) { return Sdf::Ellipse(px, py, kx + side * 30.f, ky - 14.f, 32.f, 17.f); });
      };
      canvas.Fill(all, [&](float x, float y) { return loop(x, y - 4.f); }, Rgba::Hex(0x000000, 0.22f), 5.f);
      // The tilted ellipse reaches about 22 pixels above and below its centre at y = 40, so y = 18
      // gives 0 and y = 62 gives 44 / 44 = 1.
      canvas.Fill(all, loop, [&](float, float y) { return Rgba::Mix(ribbon.Shade(0.35f), ribbon.Shade(-0.2f), (y - ky + 36.f) / 44.f); });
      canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(loop(x, y) + 7.f, 3.f); }, ribbon.Shade(-0.4f).WithAlpha(0.8f));
    }
    canvas.Fill(all, [&](float x, float y) { return Sdf::RoundRect(x, y, kx, ky - 6.f, 15.f, 14.f, 6.f); },
                [&](float, float y) { return Rgba::Mix(ribbon.Shade(0.3f), ribbon.Shade(-0.3f), (y - ky + 20.f) / 28.f); });
  } else {
    // A gold chip and a rim line, like a bank card.
    const auto chip = [](float x, float y) { return Sdf::RoundRect(x, y, 468.f, 92.f, 34.f, 26.f, 8.f); };
    // The chip spans x = 434 to 502 and y = 66 to 118. The diagonal gradient thus starts at 0 in
    // the upper left corner and reaches (68 + 52) / 120 = 1 in the lower right.
    canvas.Fill(all, chip,
                [&](float x, float y) { return Rgba::Mix(Rgba::Hex(0xFFE9A0), Rgba::Hex(0xC9951E), (x - 434.f + y - 66.f) / 120.f); });
    canvas.Fill(
        all,
        [&](float x, float y) { return std::max(chip(x, y) + 4.f, std::min(std::fabs(y - 92.f) - 1.5f, std::fabs(x - 468.f) - 1.5f)); },
        Rgba::Hex(0x8C6410, 0.6f));
    canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(chip(x, y), 2.f); }, Rgba::Hex(0x8C6410, 0.7f));
  }
  // Painted after the decoration, so the rim line also runs across the ribbon.
  canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(card(x, y) + 8.f, 3.f); }, look.rim.WithAlpha(0.55f));
  return canvas;
}

Picture MakeCardTaskRow(std::string&) {
  const int w = 860, h = 124;
  Canvas canvas(w, h);
  const Box all = canvas.Bounds();
  // The row spans y = 4 to 116 of 124, with the spare room below for its shadow.
  const auto row = [&](float x, float y) { return Sdf::RoundRect(x, y, w * 0.5f, h * 0.5f - 2.f, w * 0.5f - 4.f, h * 0.5f - 6.f, 24.f); };
  canvas.Fill(all, [&](float x, float y) { return row(x, y - 4.f); }, Rgba::Hex(0x6B4E1E, 0.18f), 6.f);
  canvas.Fill(all, row, [&](float, float y) { return Rgba::Mix(Rgba::Hex(0xFFFFFF), Rgba::Hex(0xFBF6EC), y / h); });
  canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(row(x, y), 2.f); }, Rgba::Hex(0xE6D7B8));
  return canvas;
}

Picture MakeCardRowBar(bool fill, std::string&) {
  // Back and fill have the same size and no inset, so a full bar hides its back completely.
  return fill ? WalletBar(800, 26, Rgba::Hex(0x3CC46E), true) : WalletBar(800, 26, Rgba::Hex(0xE6DECF), false);
}

Picture MakeOrderPlate(std::string&) {
  const int w = 480, h = 236;
  Canvas canvas(w, h);
  const Box all = canvas.Bounds();
  // The plate runs from y = 6 to 226 of 236, which leaves 10 pixels below for a shadow dropped by
  // 4.
  const auto plate = [&](float x, float y) { return Sdf::RoundRect(x, y, w * 0.5f, h * 0.5f - 2.f, w * 0.5f - 6.f, h * 0.5f - 8.f, 26.f); };
  canvas.Fill(all, [&](float x, float y) { return plate(x, y - 4.f); }, Rgba::Hex(0x000000, 0.25f), 8.f);
  canvas.Fill(all, plate, [&](float, float y) { return Rgba::Mix(Rgba::Hex(0xFFFFFF, 0.97f), Rgba::Hex(0xFFF4E2, 0.97f), y / h); });
  canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(plate(x, y), 2.f); }, Rgba::Hex(0xE9D3AE));
  return canvas;
}

Picture MakeOrderBar(const std::string& part, std::string&) {
  // "Back" is tested first because any other value is taken as a currency name, and an unknown one
  // gives the green fill.
  if (part == "Back") return WalletBar(440, 48, Rgba::Hex(0x8E7E66), false);
  return WalletBar(440, 48, WalletLookOf(part).cardLight.Shade(-0.1f), true);
}

Picture MakeEntryTile(const std::string& kind, std::string&) {
  // Green stands for a kind that matches none of the names below. The tests exclude each other, so
  // their order does not matter.
  unsigned rgb = 0x2FB36A;
  if (kind == "Amazon") rgb = 0xF3902B;
  if (kind == "Prize") rgb = 0x9B59D0;
  if (kind == "Task") rgb = 0x3A8EE6;
  const Rgba colour = Rgba::Hex(rgb);
  const int w = 232, h = 116;
  Canvas canvas(w, h);
  const Box all = canvas.Bounds();
  // dy slides one shape down for the shadow (8), the dark side (5) and the face (0). The face
  // spans y = 6 to 98, which is what the gradient's (y - 6) / 92 is fitted to.
  const auto tile = [&](float x, float y, float dy) { return Sdf::RoundRect(x, y, w * 0.5f, 52.f + dy, w * 0.5f - 6.f, 46.f, 26.f); };
  canvas.Fill(all, [&](float x, float y) { return tile(x, y, 8.f); }, Rgba::Hex(0x000000, 0.35f), 8.f);
  canvas.Fill(all, [&](float x, float y) { return tile(x, y, 5.f); }, colour.Shade(-0.4f));
  canvas.Fill(all, [&](float x, float y) { return tile(x, y, 0.f); },
              [&](float, float y) { return Rgba::Mix(colour.Shade(0.22f), colour.Shade(-0.12f), (y - 6.f) / 92.f); });
  canvas.Fill(all, [&](float x, float y) { return Sdf::RoundRect(x, y, w * 0.5f, 22.f, w * 0.5f - 22.f, 10.f, 10.f); },
              Rgba::Hex(0xFFFFFF, 0.22f), 3.f);
  canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(tile(x, y, 0.f), 3.f); }, Rgba::Hex(0xFFFFFF, 0.55f));
  return canvas;
}

Picture MakeEntryTaskIcon(std::string&) {
  const int size = 96;
  Canvas canvas(size, size);
  const Box all = canvas.Bounds();
  const auto board = [](float x, float y) { return Sdf::RoundRect(x, y, 48.f, 52.f, 30.f, 38.f, 8.f); };
  canvas.Fill(all, [&](float x, float y) { return board(x, y - 3.f); }, Rgba::Hex(0x000000, 0.3f), 5.f);
  canvas.Fill(all, board, Rgba::Hex(0xC98A3E));
  canvas.Fill(all, [](float x, float y) { return Sdf::RoundRect(x, y, 48.f, 56.f, 24.f, 31.f, 4.f); }, Rgba::Hex(0xFFFFFF));
  // The clip runs from y = 8 to 24 and the board starts at 14, so it has to be painted after the
  // board to overlap its top edge.
  canvas.Fill(all, [](float x, float y) { return Sdf::RoundRect(x, y, 48.f, 16.f, 14.f, 8.f, 4.f); }, Rgba::Hex(0x6F7C8C));
  // The rows lie at y = 42, 57 and 72. Each has a tick of two strokes that share the point (35, ly
  // + 4), and a grey line from x = 50 to 64, still on the paper that ends at 72.
  for (int i = 0; i < 3; ++i) {
    const float ly = 42.f + i * 15.f;
    canvas.Fill(
        all,
        [&](float x, float y) {
          return Sdf::Union(Sdf::Capsule(x, y, 31.f, ly, 35.f, ly + 4.f, 2.2f), Sdf::Capsule(x, y, 35.f, ly + 4.f, 42.f, ly - 4.f, 2.2f));
        },
        Rgba::Hex(0x2EB872));
    canvas.Fill(all, [&](float x, float y) { return Sdf::Capsule(x, y, 50.f, ly, 64.f, ly, 2.5f); }, Rgba::Hex(0x9AA5B1));
  }
  return canvas;
}

Picture MakeRulesIcon(std::string& error) {
  const int size = 92;
  Canvas canvas(size, size);
  const Box all = canvas.Bounds();
  const float m = size * 0.5f;
  canvas.Fill(all, [&](float x, float y) { return Sdf::Circle(x, y, m, m + 2.f, 38.f); }, Rgba::Hex(0x000000, 0.25f), 5.f);
  canvas.Fill(all, [&](float x, float y) { return Sdf::Circle(x, y, m, m, 38.f); }, Rgba::Hex(0xFFFFFF, 0.22f));
  canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(Sdf::Circle(x, y, m, m, 35.f), 5.f); }, Rgba::Hex(0xFFFFFF));
  TextStyle style;
  style.size = 50;
  style.colour = Rgba::Hex(0xFFFFFF);
  // The only wallet piece that draws text and so the only one that can fail. The message is passed
  // on and the unfinished canvas is dropped.
  if (std::string e = DrawText(canvas, "?", m, m + 1.f, style); !e.empty()) {
    error = e;
    return std::nullopt;
  }
  return canvas;
}

}  // namespace Tools::Art
