/*
 * Paints the reward popup's pictures as signed distance shapes filled onto a canvas, back to
 * front, so the order of the fills decides what covers what. Three of the four pictures take their
 * colours from one look chosen by currency, and the bag's contents and emblem repeat that choice
 * with their own string comparisons. Adding to a shape's distance shrinks it, subtracting grows
 * it, and sampling at y - n draws it n pixels lower. Drawing text is the one step that reports
 * failure: its message ends the bag's painting with no picture, while the other pictures leave
 * their error argument alone.
 */
#include <array>
#include <cmath>

#include "tools/art/ArtPieces.h"
#include "tools/art/Shapes.h"
#include "tools/art/TextStamp.h"

namespace Tools::Art {

namespace {

// One currency's colours across the popup: the body, its rim, the title ribbon, and the bag
// (in a colour that stands out from the body) with its tie and the ink of its emblem.
struct PopupLook {
  // The panel's gradient from top to bottom; backBottom, darkened, also fills the plate.
  Rgba backTop, backBottom;
  // The panel's rim runs from rimLight at the top to rimDark at the bottom; rimLight also draws
  // the lines on the plate and the ribbon.
  Rgba rimLight, rimDark;
  Rgba ribbon;
  // bag is the lit side and bagDark the shaded one; the opening, folds and outlines are shades of
  // bagDark.
  Rgba bag, bagDark;
  // Also colours the disc behind the emblem.
  Rgba tie;
  Rgba emblemInk;
  Rgba glow;
};

// The colours are listed by position, so their order must match the fields of PopupLook; all ten
// have the same type and a swap would still compile. The match is exact and case-sensitive, and
// every other string, an empty one included, gets the green look. Contents and Emblem fall back in
// the same way, so a new currency needs a branch in all three.
PopupLook PopupLookOf(const std::string& currency) {
  if (currency == "Amazon") {
    return {Rgba::Hex(0xFFAE4A), Rgba::Hex(0xCC5A0C), Rgba::Hex(0xFFF3DC), Rgba::Hex(0xD9A466), Rgba::Hex(0xB8361C),
            Rgba::Hex(0xD2452E), Rgba::Hex(0x7C2214), Rgba::Hex(0xF7C531), Rgba::Hex(0xD8432A), Rgba::Hex(0xFFF1C9)};
  }
  if (currency == "GIFT") {
    return {Rgba::Hex(0x5FB2FA), Rgba::Hex(0x1C4C9E), Rgba::Hex(0xDDF0FF), Rgba::Hex(0x7EAEE4), Rgba::Hex(0xEE7A1E),
            Rgba::Hex(0x9A5BDE), Rgba::Hex(0x4E2288), Rgba::Hex(0xF7C531), Rgba::Hex(0x7A3FC4), Rgba::Hex(0xE6F4FF)};
  }
  return {Rgba::Hex(0x1E9A5E), Rgba::Hex(0x0B4A2C), Rgba::Hex(0xFFE27A), Rgba::Hex(0xC28A14), Rgba::Hex(0xF2B824),
          Rgba::Hex(0xF4BC45), Rgba::Hex(0xA4650E), Rgba::Hex(0x2E9E5B), Rgba::Hex(0xFFE27A), Rgba::Hex(0xFFF6C8)};
}

// Rounds the corner where two shapes meet over k pixels (polynomial smooth minimum).
float SmoothUnion(float a, float b, float k) {
  // h is 1 where the distances are equal and 0 once they differ by k or more, where the result is
  // the plain minimum. With k = 70, a point on both edges (a = b = 0) gives -17.5, so it now lies
  // well inside; with a = 0 and b = 35, h is 0.5 and the result is -4.375. k must be above zero,
  // as it divides.
  const float h = std::max(k - std::fabs(a - b), 0.f) / k;
  return std::min(a, b) - h * h * k * 0.25f;
}

// A shape turned by `angle` radians about (cx, cy): the point is turned back before the test.
template <class Shape>
float Rotated(float x, float y, float cx, float cy, float angle, Shape&& shape) {
  // Since y grows downwards, a positive angle turns the shape clockwise on screen. With a quarter
  // turn about (0, 0), the point (0, 10) is tested as (10, 0), so the shape's right side ends up
  // at the bottom. Turning keeps lengths, so the result is still a usable distance for outlines
  // and insets.
  const float c = std::cos(angle), s = std::sin(angle);
  const float dx = x - cx, dy = y - cy;
  return shape(cx + dx * c + dy * s, cy - dx * s + dy * c);
}

// A four-pointed twinkle with a soft halo.
void Twinkle(Canvas& canvas, float cx, float cy, float size, float alpha) {
  const Box all = canvas.Bounds();
  // The halo goes down first so that the star stays crisp on top of it.
  canvas.Fill(all, [&](float x, float y) { return Sdf::Circle(x, y, cx, cy, size * 0.2f); }, Rgba::Hex(0xFFFFFF, 0.5f * alpha),
              size * 0.6f);
  // The small inner radius, 0.18 of the outer one, makes the four arms thin spikes.
  canvas.Fill(all, [&](float x, float y) { return Sdf::Star(x, y, cx, cy, size, size * 0.18f, 4); }, Rgba::Hex(0xFFFFFF, alpha),
              1.5f);
}

// A gold coin lying at an angle, as seen peeking out of the bag.
void Coin(Canvas& canvas, float cx, float cy, float r, float tilt, std::string& error) {
  const Box all = canvas.Bounds();
  const Rgba gold = Rgba::Hex(0xF7C531), rim = Rgba::Hex(0xA8740A);
  // The radius is a parameter so that the edge, the face and the inner ring share one centre and
  // tilt.
  const auto face = [&](float x, float y, float radius) {
    return Rotated(x, y, cx, cy, tilt,
                   [&](float px, float py) { return Sdf::Ellipse(px, py, cx, cy, radius, radius * 0.92f); });
  };
  // The same outline 6 pixels lower, in the rim colour: the face then covers all but a crescent
  // below, which reads as the coin's thickness.
  canvas.Fill(all, [&](float x, float y) { return face(x, y - 6.f, r); }, rim);
  canvas.Fill(all, [&](float x, float y) { return face(x, y, r); },
              [&](float x, float y) {
                // The light is centred 0.4 r left of and above the middle. The far lower right
                // edge is about 1.57 r away, so lit reaches roughly 0.98 there, almost plain gold.
                const float lit = Sdf::Length(x - cx + r * 0.4f, y - cy + r * 0.4f) / (r * 1.6f);
                return Rgba::Mix(gold.Shade(0.55f), gold, std::min(lit, 1.f));
              });
  canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(face(x, y, r * 0.8f), 3.f); }, rim.WithAlpha(0.55f));
  TextStyle style;
  // Truncated to whole pixels: a radius of 36 gives 39. The sign stays upright, as the tilt is not
  // passed on.
  style.size = static_cast<int>(r * 1.1f);
  style.colour = rim.Shade(-0.15f);
  // Written only on failure, so a later coin that succeeds doesn't wipe out an earlier coin's
  // message.
  if (std::string e = DrawText(canvas, "$", cx, cy + 1.f, style); !e.empty()) error = e;
}

// A gift card standing in the bag's opening.
void GiftCard(Canvas& canvas, float cx, float cy, float tilt) {
  const Box all = canvas.Bounds();
  const auto card = [&](float x, float y) {
    return Rotated(x, y, cx, cy, tilt, [&](float px, float py) { return Sdf::RoundRect(px, py, cx, cy, 78.f, 50.f, 10.f); });
  };
  canvas.Fill(all, [&](float x, float y) { return card(x, y - 5.f); }, Rgba::Hex(0x000000, 0.25f), 6.f);
  canvas.Fill(all, card, [&](float x, float y) {
    // Measured along the canvas's diagonal, so the light doesn't turn with the card; the card's
    // centre gets 0.5.
    return Rgba::Mix(Rgba::Hex(0xFFF6E6), Rgba::Hex(0xFFD7A8), (x - cx + y - cy + 120.f) / 240.f);
  });
  const auto band = [&](float x, float y) {
    return Rotated(x, y, cx, cy, tilt, [&](float px, float py) {
      // Two crossing bars, each 18 pixels wide, cut to the card's edge. card takes the unturned x,
      // y because it turns the point itself; passing px, py would turn it twice.
      return std::max(card(x, y), std::min(std::fabs(px - (cx - 34.f)) - 9.f, std::fabs(py - (cy - 8.f)) - 9.f));
    });
  };
  canvas.Fill(all, band, Rgba::Hex(0xD8432A));
  const auto stripe = [&](float x, float y) {
    return Rotated(x, y, cx, cy, tilt,
                   [&](float px, float py) { return Sdf::RoundRect(px, py, cx + 28.f, cy + 26.f, 32.f, 5.f, 5.f); });
  };
  canvas.Fill(all, stripe, Rgba::Hex(0xE0A060, 0.8f));
}

// The bag's opening holds what it pays: coins, a gift card or puzzle pieces.
void Contents(Canvas& canvas, const std::string& currency, std::string& error) {
  // Called between the dark opening and the front cloth, which later hides the lower parts of
  // whatever is painted here. Only the branches with coins can set error.
  const Box all = canvas.Bounds();
  if (currency == "Amazon") {
    GiftCard(canvas, 250.f, 88.f, -0.28f);
    Coin(canvas, 160.f, 112.f, 34.f, 0.35f, error);
  } else if (currency == "GIFT") {
    const Rgba piece = Rgba::Hex(0xFFD54A), edge = Rgba::Hex(0xC48A0A);
    // Each row holds centre x, centre y, half size and tilt in radians.
    const std::array<std::array<float, 4>, 2> pieces{{{276.f, 84.f, 32.f, -0.35f}, {176.f, 94.f, 28.f, 0.4f}}};
    // Shadow, fill and edge are finished for one piece before the next, so the second piece covers
    // the first cleanly where they meet.
    for (const auto& placed : pieces) {
      const float cx = placed[0], cy = placed[1], s = placed[2], tilt = placed[3];
      const auto shape = [&](float x, float y) {
        return Rotated(x, y, cx, cy, tilt, [&](float px, float py) { return Sdf::PuzzlePiece(px, py, cx, cy, s); });
      };
      canvas.Fill(all, [&](float x, float y) { return shape(x, y - 5.f); }, Rgba::Hex(0x000000, 0.25f), 6.f);
      canvas.Fill(all, shape, [&](float x, float y) {
        return Rgba::Mix(piece.Shade(0.4f), piece, (x - cx + y - cy + 2.f * s) / (4.f * s));
      });
      canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(shape(x, y), 3.f); }, edge);
    }
    // A cut gem among the pieces: a crown above a pointed pavilion, lit on its left facets.
    const float gx = 226.f, gy = 70.f;
    const auto crown = [&](float x, float y) {
      // A rectangle between two triangles forms a trapezoid, 40 pixels wide at the top and 68 at
      // the bottom, where the pavilion takes over at the same width.
      return Sdf::Union(Sdf::RoundRect(x, y, gx, gy - 6.f, 20.f, 8.f, 2.f),
                        Sdf::Union(Sdf::Triangle(x, y, gx - 20.f, gy - 14.f, gx - 34.f, gy + 2.f, gx - 20.f, gy + 2.f),
                                   Sdf::Triangle(x, y, gx + 20.f, gy - 14.f, gx + 34.f, gy + 2.f, gx + 20.f, gy + 2.f)));
    };
    const auto gem = [&](float x, float y) {
      return Sdf::Union(crown(x, y), Sdf::Triangle(x, y, gx - 34.f, gy + 2.f, gx + 34.f, gy + 2.f, gx, gy + 44.f));
    };
    canvas.Fill(all, [&](float x, float y) { return gem(x, y - 4.f); }, Rgba::Hex(0x000000, 0.25f), 5.f);
    canvas.Fill(all, gem, Rgba::Hex(0x4FD8F0));
    canvas.Fill(all, crown, Rgba::Hex(0x9CF2FF));
    // The maximum keeps only what is inside all three: the gem, left of gx - 4 and below the
    // crown.
    canvas.Fill(all, [&](float x, float y) { return std::max({gem(x, y), x - gx + 4.f, gy + 2.f - y}); },
                Rgba::Hex(0xFFFFFF, 0.35f));
    // A 2 pixel line where crown and pavilion meet, cut off at the gem's sides.
    canvas.Fill(all, [&](float x, float y) { return std::max(Sdf::Outline(y - gy - 2.f, 2.f), gem(x, y)); },
                Rgba::Hex(0x1B8FB0, 0.8f));
    canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(gem(x, y), 2.5f); }, Rgba::Hex(0x1B8FB0));
    Twinkle(canvas, gx - 14.f, gy - 8.f, 12.f, 0.9f);
  } else {
    // Bank notes fanned out behind the coins.
    for (int i = 0; i < 2; ++i) {
      // The first note stands at (205, 92) leaning left by 0.45; the second at (261, 86) leaning
      // right by 0.15, partly over the first.
      const float cx = 205.f + i * 56.f, cy = 92.f - i * 6.f, tilt = -0.45f + i * 0.6f;
      const auto note = [&](float x, float y) {
        return Rotated(x, y, cx, cy, tilt, [&](float px, float py) { return Sdf::RoundRect(px, py, cx, cy, 40.f, 66.f, 6.f); });
      };
      canvas.Fill(all, note, Rgba::Hex(i == 0 ? 0x2E9E5B : 0x45C27A));
      // Adding 7 moves the edge inwards, so the line runs 7 pixels inside the note's border.
      canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(note(x, y) + 7.f, 2.5f); }, Rgba::Hex(0xE3F5E6, 0.8f));
      canvas.Fill(all, [&](float x, float y) {
        return Rotated(x, y, cx, cy, tilt, [&](float px, float py) { return Sdf::Circle(px, py, cx, cy, 16.f); });
      }, Rgba::Hex(0xE3F5E6, 0.75f));
    }
    Coin(canvas, 170.f, 112.f, 36.f, 0.3f, error);
    Coin(canvas, 284.f, 104.f, 40.f, -0.25f, error);
  }
}

// The emblem printed on the bag's front.
std::string Emblem(Canvas& canvas, const std::string& currency, const PopupLook& look, float cx, float cy) {
  // Returns the error text, empty on success. Only the dollar sign at the end can fail, as the
  // other two emblems are plain shapes.
  const Box all = canvas.Bounds();
  canvas.Fill(all, [&](float x, float y) { return Sdf::Circle(x, y, cx, cy + 4.f, 62.f); }, Rgba::Hex(0x000000, 0.2f), 8.f);
  canvas.Fill(all, [&](float x, float y) { return Sdf::Circle(x, y, cx, cy, 62.f); }, look.tie);
  // The smaller disc leaves a 10 pixel ring of the tie's colour around it; its gradient goes from
  // 0 at cy - 52 to 1 at cy + 52.
  canvas.Fill(all, [&](float x, float y) { return Sdf::Circle(x, y, cx, cy, 52.f); },
              [&](float, float y) { return Rgba::Mix(look.tie.Shade(0.45f), look.tie, (y - cy + 52.f) / 104.f); });
  if (currency == "Amazon") {
    // A present.
    const Rgba red = look.emblemInk;
    canvas.Fill(all, [&](float x, float y) { return Sdf::RoundRect(x, y, cx, cy + 10.f, 30.f, 22.f, 4.f); }, red);
    // The lid is 4 pixels wider than the box on each side and overlaps its top, so it has to
    // follow the box; the ribbon then crosses both.
    canvas.Fill(all, [&](float x, float y) { return Sdf::RoundRect(x, y, cx, cy - 16.f, 34.f, 8.f, 3.f); }, red.Shade(0.15f));
    canvas.Fill(all, [&](float x, float y) { return Sdf::RoundRect(x, y, cx, cy + 2.f, 6.f, 31.f, 1.f); }, Rgba::Hex(0xFFE27A));
    for (const float side : {-1.f, 1.f}) {
      canvas.Fill(all, [&](float x, float y) { return Sdf::Ellipse(x, y, cx + side * 12.f, cy - 30.f, 12.f, 7.f); },
                  Rgba::Hex(0xFFE27A));
    }
    return {};
  }
  if (currency == "GIFT") {
    // The knobs reach 1.56 times the half size up and right, about 37 pixels against 24 on the
    // other sides. The shift of (-4, 5) brings the piece back towards the disc's middle.
    canvas.Fill(all, [&](float x, float y) { return Sdf::PuzzlePiece(x, y, cx - 4.f, cy + 5.f, 24.f); }, look.emblemInk);
    canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(Sdf::PuzzlePiece(x, y, cx - 4.f, cy + 5.f, 24.f), 2.5f); },
                Rgba::Hex(0xFFFFFF));
    return {};
  }
  TextStyle style;
  style.size = 76;
  style.colour = look.emblemInk;
  return DrawText(canvas, "$", cx, cy + 2.f, style);
}

}  // namespace

// error must be empty on entry: it is tested after Contents, which never clears it, so an old
// message would end the painting there. Returns nullopt if any text fails to draw.
Picture MakeGiftBag(const std::string& currency, std::string& error) {
  const int size = 460;
  const PopupLook look = PopupLookOf(currency);
  Canvas canvas(size, size);
  const Box all = canvas.Bounds();
  const float cx = 230.f;
  // The pouch: a round belly drawn up into a narrow neck.
  const auto belly = [&](float x, float y) {
    const float body = Sdf::Ellipse(x, y, cx, 300.f, 170.f, 138.f);
    const float neck = Sdf::RoundRect(x, y, cx, 172.f, 66.f, 30.f, 14.f);
    return SmoothUnion(body, neck, 70.f);
  };
  // The gathered cloth above the tie, flaring out with a scalloped edge.
  const auto flare = [&](float x, float y) {
    // Shifts the ellipse by up to 6 pixels in a wave about 107 pixels long: up at the middle, down
    // some 53 pixels to either side. The cut at y = 162 keeps the lower edge level where the wave
    // would push it to 168.
    const float scallop = 6.f * std::cos((x - cx) / 17.f);
    return std::max(Sdf::Ellipse(x, y + scallop, cx, 112.f, 126.f, 50.f), y - 162.f);
  };
  // The lip of the opening: the cloth in front is what lies below this ellipse's lower arc.
  const auto lip = [&](float x, float y) { return Sdf::Ellipse(x, y, cx, 100.f, 100.f, 24.f); };

  canvas.Fill(all, [&](float x, float y) { return Sdf::Ellipse(x, y, cx, 438.f, 150.f, 16.f); }, Rgba::Hex(0x000000, 0.35f), 14.f);
  // The cloth's inside at the back, the dark opening, what peeks out of it, then the front.
  canvas.Fill(all, flare, look.bagDark.Shade(-0.25f));
  canvas.Fill(all, lip, look.bagDark.Shade(-0.6f));
  Contents(canvas, currency, error);
  if (!error.empty()) return std::nullopt;
  // Cloth inside the flare, outside the lip and below y = 100. It begins at y = 124 in the middle
  // and rises to 100 at the lip's ends. Without the last limit the cloth behind the opening would
  // be painted over too.
  const auto front = [&](float x, float y) { return std::max({flare(x, y), -lip(x, y), 100.f - y}); };
  canvas.Fill(all, front,
              [&](float x, float) { return Rgba::Mix(look.bag.Shade(0.25f), look.bagDark, std::fabs(x - cx) / 130.f); });
  // The line stops at y = 150, where the tie's band takes over, and so doesn't follow the flat cut
  // at the bottom.
  canvas.Fill(all, [&](float x, float y) { return std::max(Sdf::Outline(front(x, y), 3.f), y - 150.f); }, look.bagDark.Shade(-0.2f));

  canvas.Fill(all, belly, [&](float x, float y) {
    // Lit from the upper left.
    const float t = std::clamp(Sdf::Length(x - (cx - 70.f), y - 230.f) / 260.f, 0.f, 1.f);
    return Rgba::Mix(look.bag.Shade(0.3f), look.bagDark, t);
  });
  // Folds running down from the neck.
  for (const float side : {-1.f, 1.f}) {
    canvas.Fill(all, [&](float x, float y) {
      // Held 10 pixels inside the belly so that the soft folds stay clear of its outline.
      return std::max(Sdf::Capsule(x, y, cx + side * 30.f, 200.f, cx + side * 95.f, 330.f, 5.f), belly(x, y) + 10.f);
    }, look.bagDark.WithAlpha(0.25f), 8.f);
  }
  canvas.Fill(all, [&](float x, float y) { return Sdf::Ellipse(x, y, cx - 80.f, 250.f, 34.f, 58.f); },
              Rgba::Hex(0xFFFFFF, 0.22f), 20.f);
  canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(belly(x, y), 4.f); }, look.bagDark.Shade(-0.3f));

  // The tie, a bow and its tails.
  const Rgba tie = look.tie;
  for (const float side : {-1.f, 1.f}) {
    canvas.Fill(all, [&](float x, float y) {
      // The sign of side mirrors the turn as well as the position: both tails swing outwards at
      // the bottom, pivoting near the knot.
      return Rotated(x, y, cx + side * 22.f, 172.f, side * -0.35f, [&](float px, float py) {
        return Sdf::RoundRect(px, py, cx + side * 30.f, 206.f, 11.f, 36.f, 5.f);
      });
    }, tie.Shade(-0.2f));
    const auto loop = [&](float x, float y) {
      // The loops turn the other way from the tails, so their outer ends droop.
      return Rotated(x, y, cx + side * 44.f, 150.f, side * 0.4f, [&](float px, float py) {
        return Sdf::Ellipse(px, py, cx + side * 44.f, 150.f, 44.f, 24.f);
      });
    };
    canvas.Fill(all, loop, [&](float, float y) { return Rgba::Mix(tie.Shade(0.35f), tie.Shade(-0.1f), (y - 126.f) / 48.f); });
    canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(loop(x, y) + 9.f, 4.f); }, tie.Shade(-0.35f));
  }
  // The band and then the knot come after the loops, to cover the place where they meet.
  canvas.Fill(all, [&](float x, float y) { return Sdf::RoundRect(x, y, cx, 160.f, 74.f, 11.f, 8.f); }, tie.Shade(-0.05f));
  canvas.Fill(all, [&](float x, float y) { return Sdf::Circle(x, y, cx, 156.f, 18.f); },
              [&](float, float y) { return Rgba::Mix(tie.Shade(0.3f), tie.Shade(-0.25f), (y - 138.f) / 36.f); });

  if (std::string e = Emblem(canvas, currency, look, cx, 318.f); !e.empty()) {
    error = e;
    return std::nullopt;
  }
  Twinkle(canvas, 318.f, 232.f, 26.f, 0.95f);
  Twinkle(canvas, 96.f, 150.f, 20.f, 0.85f);
  Twinkle(canvas, 372.f, 64.f, 18.f, 0.8f);
  return canvas;
}

Picture MakeGiftBagBack(const std::string& currency, std::string&) {
  const int w = 920, h = 1240;
  const PopupLook look = PopupLookOf(currency);
  Canvas canvas(w, h);
  const Box all = canvas.Bounds();
  const float cx = w * 0.5f, cy = h * 0.5f;
  const auto outer = [&](float x, float y) { return Sdf::RoundRect(x, y, cx, cy, cx - 8.f, cy - 8.f, 64.f); };
  // Adding 16 pulls the edge in by 16 pixels. Filling outer and then inner leaves a rim of that
  // width showing.
  const auto inner = [&](float x, float y) { return outer(x, y) + 16.f; };
  canvas.Fill(all, [&](float x, float y) { return outer(x, y - 10.f); }, Rgba::Hex(0x000000, 0.4f), 16.f);
  canvas.Fill(all, outer, [&](float, float y) { return Rgba::Mix(look.rimLight, look.rimDark, y / h); });
  canvas.Fill(all, inner, [&](float, float y) { return Rgba::Mix(look.backTop, look.backBottom, y / h); });
  // Faint diagonal stripes give the body some texture.
  canvas.IsoLines(all, [](float x, float y) { return (x - y) / 46.f; }, [&](float x, float y) { return inner(x, y) + 2.f; },
                  Rgba::Hex(0xFFFFFF, 0.035f), 14.f);
  // A glow where the bag and its light sit.
  canvas.Fill(all, [&](float x, float y) { return Sdf::Circle(x, y, cx, 400.f, 160.f); }, look.glow.WithAlpha(0.35f), 320.f);
  // The plate the amount sits on.
  const auto plate = [&](float x, float y) { return Sdf::RoundRect(x, y, cx, 790.f, 370.f, 104.f, 52.f); };
  // Shifted up, unlike the other shadows, so the dark edge shows above the plate and makes it look
  // sunken.
  canvas.Fill(all, [&](float x, float y) { return plate(x, y + 4.f); }, Rgba::Hex(0x000000, 0.22f), 6.f);
  canvas.Fill(all, plate, look.backBottom.Shade(-0.35f).WithAlpha(0.55f));
  canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(plate(x, y), 3.f); }, look.rimLight.WithAlpha(0.6f));
  // A light edge just inside the rim, brighter at the top.
  canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(inner(x, y) + 5.f, 3.f); },
              [&](float, float y) { return Rgba::Hex(0xFFFFFF, 0.35f * (1.f - y / h)); });
  return canvas;
}

Picture MakeGiftBagTitle(const std::string& currency, std::string&) {
  const int w = 760, h = 190;
  const PopupLook look = PopupLookOf(currency);
  const Rgba ribbon = look.ribbon;
  Canvas canvas(w, h);
  const Box all = canvas.Bounds();
  const float cx = w * 0.5f;
  // The ends sit lower and behind the band, each with a notch and a fold into the band.
  for (const float side : {-1.f, 1.f}) {
    // 80 on the left and 680 on the right.
    const float ex = cx + side * 300.f;
    const auto end = [&](float x, float y) {
      const float body = Sdf::RoundRect(x, y, ex + side * 14.f, 112.f, 54.f, 46.f, 4.f);
      // The base lies 6 pixels beyond the end's edge so that the cut goes right through; the tip
      // makes the V 32 pixels deep. Mirroring reverses the order of the corners, which Triangle
      // accepts either way round.
      const float notch = Sdf::Triangle(x, y, ex + side * 74.f, 60.f, ex + side * 74.f, 164.f, ex + side * 36.f, 112.f);
      return Sdf::Subtract(body, notch);
    };
    canvas.Fill(all, [&](float x, float y) { return end(x, y - 5.f); }, Rgba::Hex(0x000000, 0.3f), 8.f);
    canvas.Fill(all, end, ribbon.Shade(-0.28f));
    canvas.Fill(all, [&](float x, float y) {
      // The upper part of this triangle is covered by the band painted later; what stays visible
      // below it is the fold.
      return Sdf::Triangle(x, y, ex - side * 34.f, 140.f, ex + side * 4.f, 140.f, ex + side * 4.f, 162.f);
    }, ribbon.Shade(-0.55f));
  }
  const auto band = [&](float x, float y) {
    // A gentle arch: the band's middle sits a little higher than its ends.
    const float arch = 10.f * (1.f - std::pow((x - cx) / 320.f, 2.f));
    return Sdf::RoundRect(x, y + arch, cx, 90.f, 322.f, 56.f, 14.f);
  };
  canvas.Fill(all, [&](float x, float y) { return band(x, y - 6.f); }, Rgba::Hex(0x000000, 0.3f), 10.f);
  canvas.Fill(all, band, [&](float, float y) { return Rgba::Mix(ribbon.Shade(0.3f), ribbon.Shade(-0.12f), (y - 30.f) / 120.f); });
  // A sheen on the upper part only: the band drawn in by 12 pixels and cut off at y = 70.
  canvas.Fill(all, [&](float x, float y) { return std::max(band(x, y) + 12.f, y - 70.f); }, Rgba::Hex(0xFFFFFF, 0.18f), 4.f);
  canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(band(x, y) + 8.f, 3.f); }, look.rimLight.WithAlpha(0.75f));
  return canvas;
}

Picture MakeVideoIcon(std::string&) {
  const int size = 96;
  Canvas canvas(size, size);
  const Box all = canvas.Bounds();
  // A film camera: a rounded body with a lens hood on the right and a play mark cut out.
  const auto camera = [](float x, float y) {
    const float body = Sdf::RoundRect(x, y, 38.f, 50.f, 30.f, 24.f, 9.f);
    // The tip lies inside the body so that the two join without a gap; subtracting 2 grows the
    // triangle and rounds its corners.
    const float hood = Sdf::Triangle(x, y, 64.f, 50.f, 90.f, 30.f, 90.f, 70.f) - 2.f;
    return Sdf::Union(body, hood);
  };
  const auto play = [](float x, float y) { return Sdf::Triangle(x, y, 30.f, 38.f, 30.f, 62.f, 50.f, 50.f) - 1.f; };
  // The shadow has the play mark cut out too, shifted along with the camera; a solid shadow would
  // fill the hole.
  canvas.Fill(all, [&](float x, float y) { return Sdf::Subtract(camera(x, y - 3.f), play(x, y - 3.f)); }, Rgba::Hex(0x000000, 0.3f), 5.f);
  canvas.Fill(all, [&](float x, float y) { return Sdf::Subtract(camera(x, y), play(x, y)); }, Rgba::Hex(0xFFFFFF));
  return canvas;
}

}  // namespace Tools::Art
