/*
 * Draws the 128 by 128 coin and icon of a currency. LookOf supplies a face and a rim colour, and
 * the currency name then selects the motif: a dollar sign or wallet, a present or gift card, or a
 * puzzle piece. Shapes are layered back to front, with soft shadows first and lettering or glints
 * late. Only the branches that draw text can fail, and they alone write to error, so on success it
 * keeps whatever it held before.
 */
#include <cmath>

#include "tools/art/ArtPieces.h"
#include "tools/art/Shapes.h"
#include "tools/art/TextStamp.h"

namespace Tools::Art {

namespace {

struct CurrencyLook {
  Rgba coin;
  Rgba rim;
};

// An unrecognised name gets the gold look here, while both generators draw the puzzle piece for
// it.
CurrencyLook LookOf(const std::string& currency) {
  if (currency == "Amazon") return {Rgba::Hex(0xFF8A3D), Rgba::Hex(0xA34310)};
  if (currency == "GIFT") return {Rgba::Hex(0x4AA3F0), Rgba::Hex(0x1B5A9A)};
  return {Rgba::Hex(0xF7C531), Rgba::Hex(0xA8740A)};
}

// A wrapped present centred at (cx, cy) of half width s.
void GiftBox(Canvas& canvas, float cx, float cy, float s, const Rgba& box, const Rgba& ribbon) {
  // All parts scale with s, measured from the centre: the bow's top is 1.05 s above it and the
  // body's bottom 0.95 s below. With s = 24 that is about 25 px up and 23 px down.
  const Box all = canvas.Bounds();
  canvas.Fill(all, [&](float x, float y) { return Sdf::RoundRect(x, y, cx, cy + s * 0.25f, s * 0.9f, s * 0.7f, s * 0.12f); }, box);
  // The lid overlaps the top of the body, so it must come after it, and the ribbon after both so
  // that it runs over the two.
  canvas.Fill(all, [&](float x, float y) { return Sdf::RoundRect(x, y, cx, cy - s * 0.5f, s, s * 0.22f, s * 0.1f); }, box.Shade(0.15f));
  canvas.Fill(all, [&](float x, float y) { return Sdf::RoundRect(x, y, cx, cy + 0.f, s * 0.16f, s * 0.95f, 2.f); }, ribbon);
  for (const float side : {-1.f, 1.f}) {
    canvas.Fill(all, [&](float x, float y) { return Sdf::Ellipse(x, y, cx + side * s * 0.32f, cy - s * 0.85f, s * 0.3f, s * 0.2f); },
                ribbon);
    // A smaller, darker ellipse inside each loop reads as the hole of the bow.
    canvas.Fill(all,
                [&](float x, float y) { return Sdf::Ellipse(x, y, cx + side * s * 0.32f, cy - s * 0.85f, s * 0.14f, s * 0.08f); },
                ribbon.Shade(-0.35f));
  }
}

}  // namespace

Picture MakeCurrencyCoin(const std::string& currency, std::string& error) {
  const int size = 128;
  const CurrencyLook look = LookOf(currency);
  Canvas canvas(size, size);
  const Box all = canvas.Bounds();
  const float m = size * 0.5f;
  canvas.Fill(all, [&](float x, float y) { return Sdf::Circle(x, y, m, m + 3.f, 58.f); }, Rgba::Hex(0x000000, 0.3f), 5.f);
  // The rim is a full disc that the smaller face then covers. The face sits 2 px higher, leaving 4
  // px of rim at the top and 8 px at the bottom, which gives the coin thickness.
  canvas.Fill(all, [&](float x, float y) { return Sdf::Circle(x, y, m, m, 58.f); }, look.rim);
  canvas.Fill(all, [&](float x, float y) { return Sdf::Circle(x, y, m, m - 2.f, 52.f); },
              [&](float x, float y) {
                // The light is centred 18 px up and left of the middle, at (46, 46), and fades
                // into the coin's own colour with distance.
                const float t = Sdf::Length(x - m + 18.f, y - m + 18.f) / 90.f;
                return Rgba::Mix(look.coin.Shade(0.55f), look.coin, std::min(t, 1.f));
              });
  canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(Sdf::Circle(x, y, m, m - 2.f, 44.f), 2.5f); },
              look.rim.WithAlpha(0.6f));
  // A glint on the upper left.
  canvas.Fill(all, [&](float x, float y) { return Sdf::Ellipse(x, y, m - 20.f, m - 26.f, 14.f, 7.f); }, Rgba::Hex(0xFFFFFF, 0.55f), 3.f);

  if (currency == "USD") {
    TextStyle style;
    style.size = 64;
    style.colour = look.rim.Shade(-0.1f);
    style.outline = 0.f;
    // Returning nothing discards the finished coin face too, so a caller never gets a coin without
    // its sign.
    if (std::string e = DrawText(canvas, "$", m, m + 1.f, style); !e.empty()) {
      error = e;
      return std::nullopt;
    }
  } else if (currency == "Amazon") {
    GiftBox(canvas, m, m + 6.f, 24.f, Rgba::Hex(0xFFFFFF), look.rim);
  } else {
    // Fill and outline must use the same centre and size, or the edge will drift off the piece.
    canvas.Fill(all, [&](float x, float y) { return Sdf::PuzzlePiece(x, y, m - 3.f, m + 4.f, 20.f); }, Rgba::Hex(0xFFFFFF));
    canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(Sdf::PuzzlePiece(x, y, m - 3.f, m + 4.f, 20.f), 2.5f); }, look.rim);
  }
  return canvas;
}

Picture MakeCurrencyIcon(const std::string& currency, std::string& error) {
  const int size = 128;
  const CurrencyLook look = LookOf(currency);
  Canvas canvas(size, size);
  const Box all = canvas.Bounds();
  const float m = size * 0.5f;
  if (currency == "USD") {
    // A wallet with bank notes peeking out.
    const Rgba leather = Rgba::Hex(0x8E5A2B);
    canvas.Fill(all, [&](float x, float y) { return Sdf::RoundRect(x, y, m, m + 14.f, 50.f, 38.f, 12.f) - 1.f; },
                Rgba::Hex(0x000000, 0.3f), 6.f);
    // The notes are drawn before the wallet's body. Their bottoms, at y = 56 and y = 47, lie below
    // its top at y = 40, so the body hides them and they seem to stick out of it.
    for (int i = 0; i < 2; ++i) {
      const float ny = m - 22.f - i * 9.f;
      canvas.Fill(all, [&](float x, float y) { return Sdf::RoundRect(x, y, m + 2.f - i * 6.f, ny, 40.f, 14.f, 3.f); },
                  Rgba::Hex(i == 0 ? 0x2E9E5B : 0x3DBE6A));
      canvas.Fill(all, [&](float x, float y) { return Sdf::Circle(x, y, m + 2.f - i * 6.f, ny - 4.f, 5.f); },
                  Rgba::Hex(0xE3F5E6, 0.8f));
    }
    // The gradient runs over the body's 72 px height, from y = 28 + 12 = 40 down to y = 112,
    // lighter at the top.
    canvas.Fill(all, [&](float x, float y) { return Sdf::RoundRect(x, y, m, m + 12.f, 50.f, 36.f, 12.f); },
                [&](float, float y) { return Rgba::Mix(leather.Shade(0.2f), leather.Shade(-0.2f), (y - m + 24.f) / 72.f); });
    canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(Sdf::RoundRect(x, y, m, m + 12.f, 44.f, 30.f, 8.f), 1.5f); },
                Rgba::Hex(0xE0B98A, 0.8f));
    // The clasp reaches x = 120, 6 px past the body's right edge, so it looks wrapped round the
    // side.
    canvas.Fill(all, [&](float x, float y) { return Sdf::RoundRect(x, y, m + 36.f, m + 12.f, 20.f, 12.f, 6.f); },
                leather.Shade(-0.3f));
    canvas.Fill(all, [&](float x, float y) { return Sdf::Circle(x, y, m + 38.f, m + 12.f, 5.f); }, Rgba::Hex(0xF7C531));
  } else if (currency == "Amazon") {
    // A gift card: a card with a ribbon and a bow, no brand marks.
    canvas.Fill(all, [&](float x, float y) { return Sdf::RoundRect(x, y, m, m + 3.f, 54.f, 36.f, 8.f) - 1.f; },
                Rgba::Hex(0x000000, 0.3f), 6.f);
    // Adding x and y makes the shading run diagonally, from 0 at the top left corner of the canvas
    // to 1 at the bottom right.
    canvas.Fill(all, [&](float x, float y) { return Sdf::RoundRect(x, y, m, m, 54.f, 36.f, 8.f); },
                [&](float x, float y) { return Rgba::Mix(look.coin.Shade(0.25f), look.coin.Shade(-0.15f), (x + y) / (2.f * size)); });
    // This band and the next cross at (32, 56). They have square ends and span the card's full
    // height and width, meeting its edges where these are straight, clear of the rounded corners.
    canvas.Fill(all, [&](float x, float y) { return Sdf::RoundRect(x, y, m - 32.f, m, 6.f, 36.f, 0.f); }, Rgba::Hex(0xC0392B));
    canvas.Fill(all, [&](float x, float y) { return Sdf::RoundRect(x, y, m, m - 8.f, 54.f, 5.f, 0.f); }, Rgba::Hex(0xC0392B));
    for (const float side : {-1.f, 1.f}) {
      canvas.Fill(all, [&](float x, float y) { return Sdf::Ellipse(x, y, m - 32.f + side * 11.f, m - 16.f, 11.f, 7.f); },
                  Rgba::Hex(0xE74C3C));
    }
    // The knot comes last because the two loops meet at x = 32, and it covers the join.
    canvas.Fill(all, [&](float x, float y) { return Sdf::Circle(x, y, m - 32.f, m - 14.f, 5.f); }, Rgba::Hex(0xA93226));
    TextStyle style;
    style.size = 13;
    style.colour = Rgba::Hex(0xFFFFFF);
    style.outline = 1.f;
    style.outlineColour = look.rim;
    // Centred at (78, 84), the words sit right of the upright ribbon's middle and below the level
    // one, which ends at y = 61.
    if (std::string e = DrawText(canvas, "GIFT CARD", m + 14.f, m + 20.f, style); !e.empty()) {
      error = e;
      return std::nullopt;
    }
  } else {
    // Sampling at y - 3 moves the shape 3 px down, so the blurred shadow shows beneath the piece.
    canvas.Fill(all, [&](float x, float y) { return Sdf::PuzzlePiece(x, y - 3.f, m - 4.f, m + 4.f, 34.f); }, Rgba::Hex(0x000000, 0.3f), 6.f);
    canvas.Fill(all, [&](float x, float y) { return Sdf::PuzzlePiece(x, y, m - 4.f, m + 4.f, 34.f); },
                [&](float x, float y) { return Rgba::Mix(look.coin.Shade(0.35f), look.coin.Shade(-0.2f), (x + y) / (2.f * size)); });
    canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(Sdf::PuzzlePiece(x, y, m - 4.f, m + 4.f, 34.f), 3.f); }, look.rim);
    canvas.Fill(all, [&](float x, float y) { return Sdf::Ellipse(x, y, m - 20.f, m - 12.f, 10.f, 6.f); }, Rgba::Hex(0xFFFFFF, 0.5f), 3.f);
  }
  return canvas;
}

}  // namespace Tools::Art
