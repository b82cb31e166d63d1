/*
 * Paints the parts of the submission screens as pictures, each built from layered fills of
 * signed-distance shapes. A shape is a lambda that returns a distance, negative inside, so
 * std::max of two shapes keeps their overlap and adding a constant shrinks a shape. Each Make
 * function looks up three colours by name, paints its canvas from back to front (shadow, body,
 * highlights, outline) and returns it. Later fills cover earlier ones, so the order of the calls
 * is part of the picture. No text is drawn here, so the error parameters stay unnamed and
 * untouched.
 */
#include <algorithm>
#include <cmath>

#include "tools/art/ArtPieces.h"
#include "tools/art/Shapes.h"
#include "tools/art/TextStamp.h"

namespace Tools::Art {

namespace {

// One look of the submission screens: the header band's colour, a darker one for rims and ink,
// and a pale tint for the areas that group the fields.
struct SubmitLook {
  Rgba primary;
  Rgba dark;
  Rgba tint;
};

// The match is exact and case-sensitive. Any other string, the empty one included, gets the green
// look, so the lookup cannot fail. MakeSubmitBadge compares the same two strings again to choose
// its picture, so a new look has to be added in both places.
SubmitLook SubmitLookOf(const std::string& look) {
  if (look == "Amazon") return {Rgba::Hex(0xF08A24), Rgba::Hex(0xA34E0A), Rgba::Hex(0xFFF3E6)};
  if (look == "GIFT") return {Rgba::Hex(0x3A7BD5), Rgba::Hex(0x1D4489), Rgba::Hex(0xEAF2FF)};
  return {Rgba::Hex(0x1E9A5E), Rgba::Hex(0x0B5A34), Rgba::Hex(0xEAF7EF)};
}

// The box a rounded rectangle covers, grown by `margin` for soft edges.
Box AroundBox(float cx, float cy, float hx, float hy, float margin) {
  // The margin is in pixels and does not follow the badge's scale. For the gift card at (110, 108)
  // and k = 0.74, hx is 74 and hy is 59.2, which gives a box from (26, 38.8) to (194, 177.2).
  return {cx - hx - margin, cy - hy - margin, cx + hx + margin, cy + hy + margin};
}

// The badges' pictures are drawn around (cx, cy) at scale k (1: about 170 pixels across).

// A wallet with a bank note tucked in.
void BadgeWallet(Canvas& canvas, float cx, float cy, float k) {
  // The box has to hold the lowest layer, the wallet's shadow: 16 + 52 + 5 = 73 k below the
  // centre, plus a softness of 8 k, stays within the 90 k allowed. A longer drop or a softer
  // shadow needs a bigger box.
  const Box area = AroundBox(cx, cy, 100.f * k, 90.f * k, 10.f);
  const Rgba leather = Rgba::Hex(0x9A6434);
  const Rgba note = Rgba::Hex(0x3DBE6A);
  // dx and dy move a note away from its resting place, 34 k above the centre. The front note spans
  // -60 k to -8 k, and the body painted later starts at -36 k, so the lower part of the note looks
  // tucked in.
  const auto noteShape = [&](float x, float y, float dx, float dy) {
    return Sdf::RoundRect(x, y, cx + dx * k, cy + (dy - 34.f) * k, 58.f * k, 26.f * k, 5.f * k);
  };
  canvas.Fill(area, [&](float x, float y) { return noteShape(x, y, 8.f, -10.f); }, note.Shade(-0.2f));
  canvas.Fill(area, [&](float x, float y) { return noteShape(x, y, 0.f, 0.f); }, note);
  canvas.Fill(area, [&](float x, float y) { return Sdf::Circle(x, y, cx, cy - 40.f * k, 10.f * k); }, Rgba::Hex(0xE3F5E6, 0.85f));
  const auto body = [&](float x, float y) { return Sdf::RoundRect(x, y, cx, cy + 16.f * k, 74.f * k, 52.f * k, 16.f * k); };
  // Sampling the shape at y - 5 k moves its picture down by 5 k. The shadows here use the same
  // trick, so they follow a change to the shape they belong to.
  canvas.Fill(area, [&](float x, float y) { return body(x, y - 5.f * k); }, Rgba::Hex(0x000000, 0.25f), 8.f * k);
  // The gradient is fitted to the body: its top edge, cy - 36 k, gives 0 and its bottom edge, cy +
  // 68 k, gives 104 / 104 = 1.
  canvas.Fill(area, body, [&](float, float y) {
    return Rgba::Mix(leather.Shade(0.22f), leather.Shade(-0.22f), (y - cy + 36.f * k) / (104.f * k));
  });
  canvas.Fill(area,
              [&](float x, float y) { return Sdf::Outline(Sdf::RoundRect(x, y, cx, cy + 16.f * k, 66.f * k, 44.f * k, 10.f * k), 2.f); },
              Rgba::Hex(0xF0CFA0, 0.75f));
  // The clasp reaches from 24 k to 84 k right of the centre while the body ends at 74 k, so it
  // stands out 10 k past the edge.
  const auto flap = [&](float x, float y) { return Sdf::RoundRect(x, y, cx + 54.f * k, cy + 16.f * k, 30.f * k, 18.f * k, 9.f * k); };
  canvas.Fill(area, flap, leather.Shade(-0.35f));
  canvas.Fill(area, [&](float x, float y) { return Sdf::Circle(x, y, cx + 56.f * k, cy + 16.f * k, 7.f * k); }, Rgba::Hex(0xF7C531));
}

// A gift card with a ribbon and a bow, no brand marks.
void BadgeGiftCard(Canvas& canvas, float cx, float cy, float k) {
  const Box area = AroundBox(cx, cy, 100.f * k, 80.f * k, 10.f);
  const auto card = [&](float x, float y) { return Sdf::RoundRect(x, y, cx, cy + 8.f * k, 84.f * k, 54.f * k, 12.f * k); };
  canvas.Fill(area, [&](float x, float y) { return card(x, y - 5.f * k); }, Rgba::Hex(0x000000, 0.25f), 8.f * k);
  // The gradient runs along x + y. The square corners would give 10 / 280 and 286 / 280, but the
  // 12 k rounding takes about 7 k off the diagonal, so the lower right ends just under 1.
  canvas.Fill(area, card, [&](float x, float y) {
    return Rgba::Mix(Rgba::Hex(0xFFF8EC), Rgba::Hex(0xFFD9A8), (x - cx + y - cy + 140.f * k) / (280.f * k));
  });
  const Rgba ribbon = Rgba::Hex(0xD8432A);
  // The term |x - centre| - 9 k is a vertical stripe 18 k wide, and std::max with the card cuts it
  // off at the card's rounded outline.
  canvas.Fill(area, [&](float x, float y) { return std::max(card(x, y), std::fabs(x - (cx - 40.f * k)) - 9.f * k); }, ribbon);
  canvas.Fill(area, [&](float x, float y) { return std::max(card(x, y), std::fabs(y - (cy - 6.f * k)) - 9.f * k); }, ribbon);
  // The loops sit at -57 k and -23 k, on either side of the vertical ribbon at -40 k. With a half
  // width of 17 k they just touch there, and the knot painted next hides the joint.
  for (const float side : {-1.f, 1.f}) {
    canvas.Fill(area,
                [&](float x, float y) { return Sdf::Ellipse(x, y, cx + (side * 17.f - 40.f) * k, cy - 20.f * k, 17.f * k, 11.f * k); },
                ribbon.Shade(0.15f));
  }
  canvas.Fill(area, [&](float x, float y) { return Sdf::Circle(x, y, cx - 40.f * k, cy - 17.f * k, 8.f * k); }, ribbon.Shade(-0.25f));
  // Two strokes stand for printed lines: at 26 k with a half width of 30 k, then at 44 k with 20
  // k. Both are centred on 34 k, clear of the upright ribbon.
  for (int i = 0; i < 2; ++i) {
    canvas.Fill(area,
                [&](float x, float y) {
                  return Sdf::RoundRect(x, y, cx + 34.f * k, cy + (26.f + i * 18.f) * k, (30.f - i * 10.f) * k, 4.f * k, 4.f * k);
                },
                Rgba::Hex(0xC9874A, 0.7f));
  }
}

// A present: a box with a lid, a ribbon and a bow.
void BadgePresent(Canvas& canvas, float cx, float cy, float k) {
  const Box area = AroundBox(cx, cy, 96.f * k, 96.f * k, 10.f);
  const Rgba box = Rgba::Hex(0x8E56D8), ribbon = Rgba::Hex(0xF7C531);
  const auto body = [&](float x, float y) { return Sdf::RoundRect(x, y, cx, cy + 30.f * k, 62.f * k, 48.f * k, 8.f * k); };
  const auto lid = [&](float x, float y) { return Sdf::RoundRect(x, y, cx, cy - 26.f * k, 72.f * k, 18.f * k, 8.f * k); };
  // Body and lid overlap by 10 k, from -18 k to -8 k. One fill of their union keeps the shadow
  // even, where two translucent fills would darken the overlap twice.
  canvas.Fill(area, [&](float x, float y) { return Sdf::Union(body(x, y - 5.f * k), lid(x, y - 5.f * k)); },
              Rgba::Hex(0x000000, 0.25f), 8.f * k);
  canvas.Fill(area, body, [&](float x, float) { return Rgba::Mix(box.Shade(0.15f), box.Shade(-0.25f), (x - cx + 62.f * k) / (124.f * k)); });
  // The second term adds up to cy + 16 k - y, which is negative below that height, so only the
  // lower part of the body gets darker.
  canvas.Fill(area, [&](float x, float y) { return std::max(body(x, y), cy + 2.f * k - y + 14.f * k); }, Rgba::Hex(0x000000, 0.12f));
  canvas.Fill(area, lid, [&](float x, float) { return Rgba::Mix(box.Shade(0.35f), box.Shade(0.05f), (x - cx + 72.f * k) / (144.f * k)); });
  canvas.Fill(area, [&](float x, float y) { return std::max(Sdf::Union(body(x, y), lid(x, y)), std::fabs(x - cx) - 11.f * k); }, ribbon);
  // The light streak covers -9 k to -3 k, inside the ribbon's -11 k to 11 k, so it needs no
  // clipping against the ribbon itself.
  canvas.Fill(area, [&](float x, float y) { return std::max(Sdf::Union(body(x, y), lid(x, y)), std::fabs(x - cx + 6.f * k) - 3.f * k); },
              Rgba::Hex(0xFFFFFF, 0.35f));
  for (const float side : {-1.f, 1.f}) {
    // Each loop is an ellipse with a smaller one cut out of its middle. Its inner end passes the
    // centre line by 2 k, so the two loops join under the knot, which must be painted after them.
    const auto loop = [&](float x, float y) {
      return Sdf::Subtract(Sdf::Ellipse(x, y, cx + side * 24.f * k, cy - 56.f * k, 26.f * k, 16.f * k),
                           Sdf::Ellipse(x, y, cx + side * 24.f * k, cy - 56.f * k, 12.f * k, 6.f * k));
    };
    canvas.Fill(area, loop, ribbon.Shade(-0.08f));
  }
  canvas.Fill(area, [&](float x, float y) { return Sdf::Circle(x, y, cx, cy - 52.f * k, 10.f * k); }, ribbon.Shade(-0.25f));
}

}  // namespace

// `band` is the height of the header's lower edge at the picture's sides. The body's corner radius
// of 58 fits its half sizes only from 136 by 144 pixels upwards. A width of 0 would make bandEdge
// divide by zero.
Picture MakeSubmitBack(const std::string& look, int width, int height, float band, std::string&) {
  const SubmitLook colours = SubmitLookOf(look);
  Canvas canvas(width, height);
  const Box all = canvas.Bounds();
  const float cx = width * 0.5f, cy = height * 0.5f;
  // The body runs from y = 12 to height - 16. The larger gap below leaves room for the shadow,
  // which is dropped by 10.
  const auto body = [&](float x, float y) { return Sdf::RoundRect(x, y, cx, cy - 2.f, cx - 10.f, cy - 14.f, 58.f); };
  // The band's lower edge bows down a little in the middle.
  const auto bandEdge = [&](float x) {
    // t goes from -1 to 1 across the picture. The edge lies at band + 18 in the middle, at band +
    // 13.5 halfway to a side and at band on the sides.
    const float t = (x - cx) / cx;
    return band + 18.f * (1.f - t * t);
  };
  const auto header = [&](float x, float y) { return std::max(body(x, y), y - bandEdge(x)); };
  canvas.Fill(all, [&](float x, float y) { return body(x, y - 10.f); }, Rgba::Hex(0x000000, 0.35f), 18.f);
  canvas.Fill(all, body, [&](float, float y) { return Rgba::Mix(Rgba::Hex(0xFFFFFF), Rgba::Hex(0xF1F3F6), y / height); });
  // The header reaches down to band + 18 at most. Six more pixels leave room for the edge line and
  // soft edges without visiting the whole canvas.
  const Box top{0.f, 0.f, static_cast<float>(width), band + 24.f};
  canvas.Fill(top, header, [&](float, float y) {
    return Rgba::Mix(colours.primary.Shade(0.18f), colours.primary.Shade(-0.12f), y / (band + 18.f));
  });
  canvas.IsoLines(top, [](float x, float y) { return (x + y) / 40.f; }, [&](float x, float y) { return header(x, y) + 2.f; },
                  Rgba::Hex(0xFFFFFF, 0.07f), 12.f);
  canvas.Fill(top, [&](float x, float y) { return std::max(Sdf::Outline(y - bandEdge(x), 4.f), body(x, y)); },
              colours.dark.WithAlpha(0.35f));
  canvas.Fill(top, [&](float x, float y) { return std::max(Sdf::Outline(header(x, y) + 7.f, 3.f), y - band * 0.5f); },
              Rgba::Hex(0xFFFFFF, 0.3f));
  // This comes last so that the border runs unbroken over both the header and the pale body.
  canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(body(x, y) + 2.f, 5.f); }, colours.dark.WithAlpha(0.75f));
  return canvas;
}

Picture MakeSubmitField(const std::string& look, std::string&) {
  const int w = 760, h = 120;
  const SubmitLook colours = SubmitLookOf(look);
  Canvas canvas(w, h);
  const Box all = canvas.Bounds();
  // The field spans y = 5 to 111 of 120. Its shadow is dropped by 3 with a softness of 6, which
  // uses up exactly the 9 pixels left below.
  const auto field = [&](float x, float y) { return Sdf::RoundRect(x, y, w * 0.5f, h * 0.5f - 2.f, w * 0.5f - 4.f, h * 0.5f - 7.f, 26.f); };
  canvas.Fill(all, [&](float x, float y) { return field(x, y - 3.f); }, Rgba::Hex(0x000000, 0.1f), 6.f);
  // Only the first 40 rows are shaded, from grey to white, so the field looks slightly sunken: y =
  // 20 gives 0.5, and std::min holds the rest at white.
  canvas.Fill(all, field, [&](float, float y) { return Rgba::Mix(Rgba::Hex(0xF2F4F7), Rgba::Hex(0xFFFFFF), std::min(y / 40.f, 1.f)); });
  canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(field(x, y) + 1.5f, 3.f); },
              Rgba::Mix(Rgba::Hex(0xC5CDD6), colours.primary, 0.4f));
  return canvas;
}

Picture MakeSubmitFieldsBack(const std::string& look, std::string&) {
  const int w = 840, h = 470;
  const SubmitLook colours = SubmitLookOf(look);
  Canvas canvas(w, h);
  const Box all = canvas.Bounds();
  const auto area = [&](float x, float y) { return Sdf::RoundRect(x, y, w * 0.5f, h * 0.5f, w * 0.5f - 3.f, h * 0.5f - 3.f, 38.f); };
  canvas.Fill(all, area, colours.tint);
  // Adding 1.5 pulls the line inwards, so that it lies on the tinted area and not across its edge.
  canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(area(x, y) + 1.5f, 2.5f); }, Rgba::Mix(colours.tint, colours.primary, 0.3f));
  return canvas;
}

Picture MakeSubmitButton(const std::string& look, std::string&) {
  const int w = 600, h = 150;
  const Rgba colour = SubmitLookOf(look).primary;
  Canvas canvas(w, h);
  const Box all = canvas.Bounds();
  const float cx = w * 0.5f;
  // dy slides the same shape down for three layers: the shadow at 14, the darker side at 8 and the
  // face at 0. The 6 to 8 pixels between them make the button look raised.
  const auto body = [&](float x, float y, float dy) { return Sdf::RoundRect(x, y, cx, 64.f + dy, 286.f, 52.f, 38.f); };
  canvas.Fill(all, [&](float x, float y) { return body(x, y, 14.f); }, Rgba::Hex(0x000000, 0.3f), 12.f);
  canvas.Fill(all, [&](float x, float y) { return body(x, y, 8.f); }, colour.Shade(-0.35f));
  // The face spans y = 12 to 116, so (y - 12) / 104 runs from 0 to 1 over exactly its height.
  canvas.Fill(all, [&](float x, float y) { return body(x, y, 0.f); },
              [&](float, float y) { return Rgba::Mix(colour.Shade(0.25f), colour.Shade(-0.06f), (y - 12.f) / 104.f); });
  canvas.Fill(all, [&](float x, float y) { return Sdf::RoundRect(x, y, cx, 38.f, 266.f, 17.f, 17.f); }, Rgba::Hex(0xFFFFFF, 0.25f), 3.f);
  canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(body(x, y, 0.f), 3.f); }, colour.Shade(-0.25f).WithAlpha(0.8f));
  return canvas;
}

Picture MakeSubmitClose(const std::string& look, std::string&) {
  const int size = 100;
  const SubmitLook colours = SubmitLookOf(look);
  Canvas canvas(size, size);
  const Box all = canvas.Bounds();
  const float m = 50.f;
  canvas.Fill(all, [&](float x, float y) { return Sdf::Circle(x, y, m, m + 3.f, 42.f); }, Rgba::Hex(0x000000, 0.3f), 6.f);
  canvas.Fill(all, [&](float x, float y) { return Sdf::Circle(x, y, m, m, 42.f); },
              [&](float, float y) { return Rgba::Mix(Rgba::Hex(0xFFFFFF), Rgba::Hex(0xE9EDF2), y / size); });
  canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(Sdf::Circle(x, y, m, m, 40.f), 3.f); }, colours.dark.WithAlpha(0.35f));
  canvas.Fill(all,
              [&](float x, float y) {
                // The two strokes of the cross end 14 pixels from the centre on each axis, about
                // 20 along the diagonal. With their thickness of 5.5 they stay well inside the
                // ring at 40.
                return Sdf::Union(Sdf::Capsule(x, y, m - 14.f, m - 14.f, m + 14.f, m + 14.f, 5.5f),
                                  Sdf::Capsule(x, y, m + 14.f, m - 14.f, m - 14.f, m + 14.f, 5.5f));
              },
              colours.dark);
  return canvas;
}

Picture MakeSubmitBadge(const std::string& look, std::string&) {
  const int size = 220;
  const SubmitLook colours = SubmitLookOf(look);
  Canvas canvas(size, size);
  const Box all = canvas.Bounds();
  const float m = size * 0.5f;
  canvas.Fill(all, [&](float x, float y) { return Sdf::Circle(x, y, m, m + 5.f, 100.f); }, Rgba::Hex(0x000000, 0.3f), 10.f);
  canvas.Fill(all, [&](float x, float y) { return Sdf::Circle(x, y, m, m, 100.f); },
              [&](float, float y) { return Rgba::Mix(Rgba::Hex(0xFFFFFF), Rgba::Hex(0xE6EBF0), y / size); });
  // The coloured face has a radius of 86 on a disc of 100, which leaves a pale rim 14 pixels wide.
  canvas.Fill(all, [&](float x, float y) { return Sdf::Circle(x, y, m, m, 86.f); }, [&](float x, float y) {
    // The light sits at (70, 70), up and left of the centre. The centre is 56.6 away, so t is 0.33
    // there, and the far edge of the face gives 142.6 / 170 = 0.84.
    const float t = std::clamp(Sdf::Length(x - m + 40.f, y - m + 40.f) / 170.f, 0.f, 1.f);
    return Rgba::Mix(colours.primary.Shade(0.3f), colours.primary.Shade(-0.15f), t);
  });
  canvas.Fill(all, [&](float x, float y) { return Sdf::Ellipse(x, y, m - 34.f, m - 46.f, 34.f, 18.f); }, Rgba::Hex(0xFFFFFF, 0.25f), 14.f);
  // At these scales a picture is roughly 125 to 130 pixels across, so it fits the face, which is
  // 172 wide. The small vertical shifts balance pictures whose weight is not at their own centre.
  if (look == "Amazon") {
    BadgeGiftCard(canvas, m, m - 2.f, 0.74f);
  } else if (look == "GIFT") {
    BadgePresent(canvas, m, m + 4.f, 0.76f);
  } else {
    BadgeWallet(canvas, m, m + 4.f, 0.76f);
  }
  return canvas;
}

}  // namespace Tools::Art
