/*
 * Draws the prize pictures and cuts any of them into a puzzle piece. A table maps a prize name to
 * a description and a drawing function; PrizeArtPieces lists the names it offers, and
 * MakePrizeArtPiece looks a name up and runs the drawing, passing the result through PuzzleOf when
 * the name carries the puzzle suffix. The drawings are painted back to front on a square canvas,
 * beginning with the ground shadow, and share small helpers for gradients, shine and app tiles.
 * Shapes are signed distances, negative inside, so std::max of two of them keeps their common
 * part. Apart from the constant table there is no shared state, and a picture is drawn anew on
 * each request.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>

#include "tools/art/ArtPieces.h"
#include "tools/art/Shapes.h"

namespace Tools::Art {

// Named, not anonymous: the art files share unity-build units.
namespace PrizeArtParts {

// Every prize is a generic device drawn from plain shapes: no maker's shape, mark or name.
constexpr int PrizeSize = 400;
// The middle of the canvas, 200, used for both x and y. The drawings mix it with fixed pixel
// positions, so changing PrizeSize alone would not scale them.
constexpr float C = PrizeSize * 0.5f;

Box All(const Canvas& canvas) { return canvas.Bounds(); }

// The soft ground shadow every prize stands on, so they read as objects on any card.
void GroundShadow(Canvas& canvas, float y, float halfWidth) {
  // The ellipse is 0.16 times as high as it is wide: a half width of 140 gives a half height of
  // 22.4. The drawings call this first, so that the object covers the part of the shadow behind
  // it.
  canvas.Fill(All(canvas), [&](float x, float py) { return Sdf::Ellipse(x, py, C, y, halfWidth, halfWidth * 0.16f); },
              Rgba::Hex(0x000000, 0.28f), 14.f);
}

// A vertical gradient paint between two colours over [y0, y1].
auto Vertical(Rgba top, Rgba bottom, float y0, float y1) {
  // The colours and limits are captured by value because the paint function outlives this call.
  // Outside the range the clamp holds the end colours. The two limits must differ, since their
  // difference is the divisor.
  return [=](float, float y) { return Rgba::Mix(top, bottom, std::clamp((y - y0) / (y1 - y0), 0.f, 1.f)); };
}

// A glossy highlight over the upper part of a shape.
template <class Shape>
void Gloss(Canvas& canvas, Shape shape, float y0, float y1, float alpha) {
  // Fades out before its lower edge, so the shine has no visible cut.
  const float reach = (y1 - y0) * 0.45f;
  // The shape is shrunk by 6 px, which leaves an unlit edge, and is cut off where the fade reaches
  // zero. For the watch screen, y 92 to 308, the reach is 97.2, so the shine goes from full alpha
  // at 92 to nothing at 189.2. Parts painted before this call get the shine, and parts painted
  // after it stay plain.
  canvas.Fill(All(canvas), [&](float x, float y) { return std::max(shape(x, y) + 6.f, y - (y0 + reach)); },
              [&](float, float y) { return Rgba::Hex(0xFFFFFF, alpha * std::clamp(1.f - (y - y0) / reach, 0.f, 1.f)); });
}

// Small rounded tiles on a screen, as app icons.
void ScreenTiles(Canvas& canvas, float left, float top, int columns, int rows, float step, float size) {
  // The arguments left and top give the centre of the first tile, not its corner, and size is half
  // of a tile's side. With a step of 58 and a size of 20 the tiles are 40 px wide with 18 px
  // between them.
  const std::array<Rgba, 6> colours = {Rgba::Hex(0xFF6B6B), Rgba::Hex(0xFFD93D), Rgba::Hex(0x6BCB77),
                                       Rgba::Hex(0x4D96FF), Rgba::Hex(0xC77DFF), Rgba::Hex(0xFF9F45)};
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      const float x = left + c * step, y = top + r * step;
      // Counts tiles row by row through the six colours. With four columns the second row starts
      // at colour 4, so a tile differs from the one above it; the remainder keeps the index valid
      // for a grid of any size.
      const Rgba colour = colours[static_cast<std::size_t>((r * columns + c) % 6)];
      canvas.Fill(All(canvas), [&](float px, float py) { return Sdf::RoundRect(px, py, x, y, size, size, size * 0.35f); },
                  Vertical(colour.Shade(0.25f), colour.Shade(-0.15f), y - size, y + size));
    }
  }
}

// The band comes first, then for each side a joint, the cup, the cushion and the shine, so the
// cups cover the lower ends of the band.
Canvas MakeHeadphones() {
  Canvas canvas(PrizeSize, PrizeSize);
  GroundShadow(canvas, 352.f, 140.f);
  const Rgba band = Rgba::Hex(0x2B2D42), cup = Rgba::Hex(0xEF476F);
  // The headband: the upper half of a thick ring, padded on top.
  const auto arch = [&](float x, float y) { return std::max(Sdf::Outline(Sdf::Circle(x, y, C, 215.f, 122.f), 28.f), y - 225.f); };
  canvas.Fill(All(canvas), arch, Vertical(band.Shade(0.25f), band, 80.f, 230.f));
  // Three limits together form the pad: a thinner ring slightly larger than the band, at most 66
  // px to either side of the middle, and nothing below y 130. What remains is a short curved strip
  // on the crown.
  const auto pad = [&](float x, float y) {
    return std::max({Sdf::Outline(Sdf::Circle(x, y, C, 215.f, 126.f), 16.f), std::fabs(x - C) - 66.f, y - 130.f});
  };
  canvas.Fill(All(canvas), pad, Vertical(Rgba::Hex(0x6A6D8A), Rgba::Hex(0x3A3C55), 80.f, 110.f));
  for (const float side : {-1.f, 1.f}) {
    // The sides are mirrored about the middle at x 78 and 322, which is where the band's ring of
    // radius 122 comes down.
    const float x0 = C + side * 122.f;
    // This joint spans y 196 to 268 and so covers the flat cut of the band at y 225.
    canvas.Fill(All(canvas), [&](float x, float y) { return Sdf::RoundRect(x, y, x0, 232.f, 22.f, 36.f, 12.f); }, band);
    const auto shell = [&](float x, float y) { return Sdf::RoundRect(x, y, x0 + side * 12.f, 272.f, 46.f, 76.f, 42.f); };
    canvas.Fill(All(canvas), [&](float x, float y) { return shell(x, y - 5.f); }, Rgba::Hex(0x000000, 0.25f), 8.f);
    canvas.Fill(All(canvas), shell, Vertical(cup.Shade(0.3f), cup.Shade(-0.25f), 196.f, 348.f));
    // Here the offset from x0 has the opposite sign to the shell's, which puts the cushion on the
    // inner side, towards the head.
    const auto cushion = [&](float x, float y) { return Sdf::RoundRect(x, y, x0 - side * 26.f, 272.f, 20.f, 68.f, 18.f); };
    canvas.Fill(All(canvas), cushion, Vertical(Rgba::Hex(0x4A4C63), Rgba::Hex(0x24253A), 204.f, 340.f));
    Gloss(canvas, shell, 196.f, 348.f, 0.45f);
    canvas.Fill(All(canvas), [&](float x, float y) { return Sdf::Circle(x, y, x0 + side * 22.f, 272.f, 15.f); },
                Rgba::Hex(0xFFFFFF, 0.85f));
  }
  return canvas;
}

// Painted in layers from the strap to the side button, case, screen, clock face and shine. The
// clock's centre is 14 px above the middle of the canvas to leave room for the step bar below it.
Canvas MakeWatch() {
  Canvas canvas(PrizeSize, PrizeSize);
  GroundShadow(canvas, 372.f, 90.f);
  const Rgba strap = Rgba::Hex(0x3D5A80);
  const auto strapShape = [&](float x, float y) { return Sdf::RoundRect(x, y, C, C, 62.f, 178.f, 30.f); };
  canvas.Fill(All(canvas), strapShape, Vertical(strap.Shade(0.2f), strap.Shade(-0.2f), 22.f, 378.f));
  for (const float y0 : {60.f, 96.f, 304.f, 340.f}) {
    canvas.Fill(All(canvas), [&](float x, float y) { return Sdf::Circle(x, y, C, y0, 7.f); }, strap.Shade(-0.45f));
  }
  // The button reaches from x 302 to 330 while the case ends at 312. Since the case is painted
  // later, only the outer 18 px show and it seems to come out from behind.
  canvas.Fill(All(canvas), [&](float x, float y) { return Sdf::RoundRect(x, y, C + 116.f, 170.f, 14.f, 22.f, 8.f); },
              Rgba::Hex(0xB8C0CC));
  const auto body = [&](float x, float y) { return Sdf::RoundRect(x, y, C, C, 112.f, 128.f, 46.f); };
  canvas.Fill(All(canvas), [&](float x, float y) { return body(x, y - 6.f); }, Rgba::Hex(0x000000, 0.3f), 10.f);
  canvas.Fill(All(canvas), body, Vertical(Rgba::Hex(0xEEF2F7), Rgba::Hex(0x9AA4B2), 72.f, 328.f));
  const auto screen = [&](float x, float y) { return Sdf::RoundRect(x, y, C, C, 92.f, 108.f, 34.f); };
  canvas.Fill(All(canvas), screen, Vertical(Rgba::Hex(0x1B1F2E), Rgba::Hex(0x07080D), 92.f, 308.f));
  // A plain clock face: twelve marks, two hands and a step bar.
  for (int i = 0; i < 12; ++i) {
    // Angles run clockwise from twelve o'clock, which is why sine gives x and the negated cosine
    // gives y. Mark 3 is at a quarter turn and goes from (254, 186) to (272, 186).
    const float angle = static_cast<float>(i) * Sdf::Pi / 6.f;
    // Every third mark starts nearer the centre and is 18 px long; the others are 10 px long and
    // thinner.
    const float inner = i % 3 == 0 ? 54.f : 62.f;
    const float ax = C + std::sin(angle) * inner, ay = C - 14.f - std::cos(angle) * inner;
    const float bx = C + std::sin(angle) * 72.f, by = C - 14.f - std::cos(angle) * 72.f;
    canvas.Fill(All(canvas), [&](float x, float y) { return Sdf::Capsule(x, y, ax, ay, bx, by, i % 3 == 0 ? 4.f : 2.5f); },
                Rgba::Hex(0xE8ECF5));
  }
  canvas.Fill(All(canvas), [&](float x, float y) { return Sdf::Capsule(x, y, C, C - 14.f, C + 30.f, C - 48.f, 6.f); },
              Rgba::Hex(0xFFFFFF));
  canvas.Fill(All(canvas), [&](float x, float y) { return Sdf::Capsule(x, y, C, C - 14.f, C - 10.f, C - 72.f, 4.f); },
              Rgba::Hex(0xFFFFFF));
  // Painted after both hands to cover the point where they cross.
  canvas.Fill(All(canvas), [&](float x, float y) { return Sdf::Circle(x, y, C, C - 14.f, 8.f); }, Rgba::Hex(0xFF9F45));
  canvas.Fill(All(canvas), [&](float x, float y) { return Sdf::RoundRect(x, y, C, C + 78.f, 56.f, 7.f, 7.f); },
              Rgba::Hex(0x3A3F55));
  // The filled part must share its left end with the track: 186 minus 42 and 200 minus 56 both
  // give 144. It is 84 px long out of 112, so the bar shows three quarters.
  canvas.Fill(All(canvas), [&](float x, float y) { return Sdf::RoundRect(x, y, C - 14.f, C + 78.f, 42.f, 7.f, 7.f); },
              Rgba::Hex(0xFF9F45));
  Gloss(canvas, screen, 92.f, 308.f, 0.18f);
  return canvas;
}

// The screen leaves a frame of 18 px at the sides and 20 px above and below. Tiles, dock and shine
// are laid over it, in that order, so the shine also touches the icons.
Canvas MakeTablet() {
  Canvas canvas(PrizeSize, PrizeSize);
  GroundShadow(canvas, 372.f, 150.f);
  const auto body = [&](float x, float y) { return Sdf::RoundRect(x, y, C, 196.f, 146.f, 174.f, 30.f); };
  canvas.Fill(All(canvas), [&](float x, float y) { return body(x, y - 8.f); }, Rgba::Hex(0x000000, 0.3f), 12.f);
  canvas.Fill(All(canvas), body, Vertical(Rgba::Hex(0x5A6170), Rgba::Hex(0x2A2E38), 22.f, 370.f));
  const auto screen = [&](float x, float y) { return Sdf::RoundRect(x, y, C, 196.f, 128.f, 154.f, 14.f); };
  // Adding x and y makes the colour change along the diagonal. The sum runs from about 114 to 678
  // over the screen, so the last part, beyond 580, is held at the end colour by the clamp.
  canvas.Fill(All(canvas), screen, [&](float x, float y) {
    return Rgba::Mix(Rgba::Hex(0x5B8DEF), Rgba::Hex(0xB05BE8), std::clamp((x + y - 100.f) / 480.f, 0.f, 1.f));
  });
  ScreenTiles(canvas, 112.f, 96.f, 4, 4, 58.f, 20.f);
  canvas.Fill(All(canvas), [&](float x, float y) { return Sdf::RoundRect(x, y, C, 318.f, 110.f, 26.f, 20.f); },
              Rgba::Hex(0xFFFFFF, 0.3f));
  Gloss(canvas, screen, 42.f, 350.f, 0.2f);
  // The dot sits at y 33, in the strip of frame between the body's top at 22 and the screen's top
  // at 42.
  canvas.Fill(All(canvas), [&](float x, float y) { return Sdf::Circle(x, y, C, 33.f, 4.f); }, Rgba::Hex(0x11131A));
  return canvas;
}

// The body and its two grips are joined into one shape first, so the shadow, gradient and shine
// run across them without inner edges. The controls are painted after the shine and keep their own
// flat look.
Canvas MakeConsole() {
  Canvas canvas(PrizeSize, PrizeSize);
  GroundShadow(canvas, 340.f, 170.f);
  const Rgba shell = Rgba::Hex(0x5E4AE3);
  const auto body = [&](float x, float y) {
    float d = Sdf::RoundRect(x, y, C, 180.f, 150.f, 70.f, 64.f);
    d = Sdf::Union(d, Sdf::Circle(x, y, C - 112.f, 236.f, 74.f));
    d = Sdf::Union(d, Sdf::Circle(x, y, C + 112.f, 236.f, 74.f));
    return d;
  };
  canvas.Fill(All(canvas), [&](float x, float y) { return body(x, y - 8.f); }, Rgba::Hex(0x000000, 0.3f), 12.f);
  canvas.Fill(All(canvas), body, Vertical(shell.Shade(0.35f), shell.Shade(-0.3f), 110.f, 310.f));
  Gloss(canvas, body, 110.f, 310.f, 0.35f);
  // Direction pad on the left, four buttons on the right, two sticks in the middle.
  const float px = C - 100.f, py = 190.f;
  // Two equal bars crossed at a right angle. Their union is filled once, so there is no double
  // edge in the middle of the cross.
  const auto pad = [&](float x, float y) {
    return Sdf::Union(Sdf::RoundRect(x, y, px, py, 40.f, 13.f, 5.f), Sdf::RoundRect(x, y, px, py, 13.f, 40.f, 5.f));
  };
  canvas.Fill(All(canvas), pad, Rgba::Hex(0x23204A));
  const std::array<Rgba, 4> buttons = {Rgba::Hex(0xFFD93D), Rgba::Hex(0xFF6B6B), Rgba::Hex(0x6BCB77), Rgba::Hex(0x4DD2FF)};
  const std::array<std::pair<float, float>, 4> at = {{{0.f, -30.f}, {30.f, 0.f}, {0.f, 30.f}, {-30.f, 0.f}}};
  // The colours and offsets are matched by index, so both arrays need the same number of entries
  // in the same order. The offsets go clockwise from the top: 30 px from the middle puts
  // neighbours about 42 px apart, enough for discs of radius 15 not to touch.
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const float bx = C + 100.f + at[i].first, by = 190.f + at[i].second;
    canvas.Fill(All(canvas), [&](float x, float y) { return Sdf::Circle(x, y, bx, by, 15.f); },
                Vertical(buttons[i].Shade(0.3f), buttons[i].Shade(-0.2f), by - 15.f, by + 15.f));
  }
  // The cap is smaller than its dark well and 3 px higher, which makes the stick look raised. Its
  // gradient limits, sy - 23 and sy + 17, are the cap's own top and bottom.
  for (const float side : {-1.f, 1.f}) {
    const float sx = C + side * 42.f, sy = 244.f;
    canvas.Fill(All(canvas), [&](float x, float y) { return Sdf::Circle(x, y, sx, sy, 28.f); }, Rgba::Hex(0x23204A));
    canvas.Fill(All(canvas), [&](float x, float y) { return Sdf::Circle(x, y, sx, sy - 3.f, 20.f); },
                Vertical(Rgba::Hex(0x6A6790), Rgba::Hex(0x3A375E), sy - 23.f, sy + 17.f));
  }
  return canvas;
}

// Three rectangles with the same centre lie inside one another: a metal body, a black border 7 px
// in, and the screen 9 px further in. Their corner radii shrink along with them from 38 to 32 to
// 26, so the rims keep an even look around the corners.
Canvas MakePhone() {
  Canvas canvas(PrizeSize, PrizeSize);
  GroundShadow(canvas, 378.f, 110.f);
  const auto body = [&](float x, float y) { return Sdf::RoundRect(x, y, C, 196.f, 104.f, 180.f, 38.f); };
  canvas.Fill(All(canvas), [&](float x, float y) { return body(x, y - 8.f); }, Rgba::Hex(0x000000, 0.3f), 12.f);
  canvas.Fill(All(canvas), body, Vertical(Rgba::Hex(0xD9DEE6), Rgba::Hex(0x8C94A3), 16.f, 376.f));
  canvas.Fill(All(canvas), [&](float x, float y) { return Sdf::RoundRect(x, y, C, 196.f, 97.f, 173.f, 32.f); },
              Rgba::Hex(0x0C0E14));
  const auto screen = [&](float x, float y) { return Sdf::RoundRect(x, y, C, 196.f, 88.f, 164.f, 26.f); };
  // Taking away part of x tilts the gradient, so the colour changes mainly downwards and a little
  // from right to left. Near the upper right corner the value is negative, and the clamp keeps the
  // first colour there.
  canvas.Fill(All(canvas), screen, [&](float x, float y) {
    return Rgba::Mix(Rgba::Hex(0xFF8A5B), Rgba::Hex(0x7B4BFF), std::clamp((y - x * 0.4f) / 320.f, 0.f, 1.f));
  });
  canvas.Fill(All(canvas), [&](float x, float y) { return Sdf::Capsule(x, y, C - 22.f, 50.f, C + 22.f, 50.f, 9.f); },
              Rgba::Hex(0x0C0E14));
  ScreenTiles(canvas, 138.f, 104.f, 3, 4, 62.f, 20.f);
  canvas.Fill(All(canvas), [&](float x, float y) { return Sdf::RoundRect(x, y, C, 330.f, 70.f, 22.f, 18.f); },
              Rgba::Hex(0xFFFFFF, 0.3f));
  Gloss(canvas, screen, 32.f, 360.f, 0.2f);
  return canvas;
}

// The fabric and its weave are painted first, then the two drivers, the control strip and last a
// shine that also falls on the upper driver.
Canvas MakeSpeaker() {
  Canvas canvas(PrizeSize, PrizeSize);
  GroundShadow(canvas, 372.f, 110.f);
  const Rgba fabric = Rgba::Hex(0x16A89C);
  const auto body = [&](float x, float y) { return Sdf::RoundRect(x, y, C, 200.f, 100.f, 166.f, 92.f); };
  canvas.Fill(All(canvas), [&](float x, float y) { return body(x, y - 8.f); }, Rgba::Hex(0x000000, 0.3f), 12.f);
  canvas.Fill(All(canvas), body, Vertical(fabric.Shade(0.25f), fabric.Shade(-0.35f), 34.f, 366.f));
  // The woven cover.
  canvas.IsoLines(All(canvas), [](float x, float y) { return (x + y) / 9.f; }, [&](float x, float y) { return body(x, y) + 4.f; },
                  Rgba::Hex(0x000000, 0.08f), 2.f);
  // Lines along the other diagonal cross the first set and form a mesh. One set is dark and one
  // light, both very faint, so the fabric keeps its colour. Adding 4 to the body's distance stops
  // them short of the edge.
  canvas.IsoLines(All(canvas), [](float x, float y) { return (x - y) / 9.f; }, [&](float x, float y) { return body(x, y) + 4.f; },
                  Rgba::Hex(0xFFFFFF, 0.06f), 2.f);
  // Each pair holds a driver's centre height and its radius. The upper one covers y 86 to 190 and
  // the lower 204 to 336, which leaves 14 px between them. The ring and the cap are fractions of
  // the radius, so they follow when it changes.
  for (const auto& driver : std::array<std::pair<float, float>, 2>{{{138.f, 52.f}, {270.f, 66.f}}}) {
    const float cy = driver.first, r = driver.second;
    canvas.Fill(All(canvas), [&](float x, float y) { return Sdf::Circle(x, y, C, cy, r); }, Rgba::Hex(0x0B4F49, 0.9f));
    canvas.Fill(All(canvas), [&](float x, float y) { return Sdf::Outline(Sdf::Circle(x, y, C, cy, r * 0.72f), 4.f); },
                Rgba::Hex(0x4FE0D0, 0.5f));
    canvas.Fill(All(canvas), [&](float x, float y) { return Sdf::Circle(x, y, C, cy, r * 0.3f); },
                Vertical(Rgba::Hex(0x3F8F88), Rgba::Hex(0x0B3B36), cy - r * 0.3f, cy + r * 0.3f));
  }
  // The control strip on top.
  canvas.Fill(All(canvas), [&](float x, float y) { return Sdf::RoundRect(x, y, C, 46.f, 46.f, 10.f, 10.f); },
              Rgba::Hex(0x0B4F49));
  Gloss(canvas, body, 34.f, 366.f, 0.3f);
  return canvas;
}

// The body hides the lower half of the shutter button, so that button has to be painted before it.
// The lens is a stack of discs with the same centre, from the widest to the smallest.
Canvas MakeCamera() {
  Canvas canvas(PrizeSize, PrizeSize);
  GroundShadow(canvas, 346.f, 170.f);
  // The shutter button stands out of the top, behind the body.
  canvas.Fill(All(canvas), [&](float x, float y) { return Sdf::RoundRect(x, y, C + 112.f, 78.f, 30.f, 14.f, 8.f); },
              Rgba::Hex(0xEF476F));
  const auto body = [&](float x, float y) { return Sdf::RoundRect(x, y, C, 206.f, 170.f, 128.f, 42.f); };
  canvas.Fill(All(canvas), [&](float x, float y) { return body(x, y - 8.f); }, Rgba::Hex(0x000000, 0.3f), 12.f);
  // The gradient limits match the body's top and bottom, 206 minus and plus 128.
  canvas.Fill(All(canvas), body, Vertical(Rgba::Hex(0xFFF8EC), Rgba::Hex(0xE0D3BE), 78.f, 334.f));
  // A pastel front under a white top.
  canvas.Fill(All(canvas), [&](float x, float y) { return std::max(body(x, y) + 8.f, 150.f - y); },
              Vertical(Rgba::Hex(0x8FD3F4), Rgba::Hex(0x4FA3D1), 150.f, 326.f));
  // The lens discs have radii 82, 66 and 40 around (190, 216), and the gradients of the inner two
  // span exactly their own height. The small bright spot that follows is shifted up and to the
  // left, like a reflection.
  canvas.Fill(All(canvas), [&](float x, float y) { return Sdf::Circle(x, y, C - 10.f, 216.f, 82.f); }, Rgba::Hex(0x2B2D42));
  canvas.Fill(All(canvas), [&](float x, float y) { return Sdf::Circle(x, y, C - 10.f, 216.f, 66.f); },
              Vertical(Rgba::Hex(0x5A5F7D), Rgba::Hex(0x14151F), 150.f, 282.f));
  canvas.Fill(All(canvas), [&](float x, float y) { return Sdf::Circle(x, y, C - 10.f, 216.f, 40.f); },
              Vertical(Rgba::Hex(0x3B6FD6), Rgba::Hex(0x0D1A40), 176.f, 256.f));
  canvas.Fill(All(canvas), [&](float x, float y) { return Sdf::Circle(x, y, C - 24.f, 200.f, 12.f); }, Rgba::Hex(0xFFFFFF, 0.7f));
  canvas.Fill(All(canvas), [&](float x, float y) { return Sdf::RoundRect(x, y, C + 118.f, 126.f, 30.f, 20.f, 6.f); },
              Vertical(Rgba::Hex(0xFFFFFF), Rgba::Hex(0xB8C4D6), 106.f, 146.f));
  canvas.Fill(All(canvas), [&](float x, float y) { return Sdf::RoundRect(x, y, C - 120.f, 124.f, 20.f, 16.f, 5.f); },
              Rgba::Hex(0x2B2D42));
  canvas.Fill(All(canvas), [&](float x, float y) { return Sdf::RoundRect(x, y, C, 316.f, 110.f, 8.f, 4.f); },
              Rgba::Hex(0x2B2D42, 0.7f));
  return canvas;
}

// The lid with its screen is painted first and the keyboard deck over its lower edge. The shine
// comes last and is limited to the lid's shape, so the deck stays without it.
Canvas MakeLaptop() {
  Canvas canvas(PrizeSize, PrizeSize);
  GroundShadow(canvas, 322.f, 190.f);
  const auto lid = [&](float x, float y) { return Sdf::RoundRect(x, y, C, 176.f, 148.f, 106.f, 14.f); };
  canvas.Fill(All(canvas), lid, Vertical(Rgba::Hex(0x454B59), Rgba::Hex(0x1E2129), 70.f, 282.f));
  const auto screen = [&](float x, float y) { return Sdf::RoundRect(x, y, C, 172.f, 134.f, 92.f, 6.f); };
  canvas.Fill(All(canvas), screen, [&](float x, float y) {
    return Rgba::Mix(Rgba::Hex(0x22C1C3), Rgba::Hex(0x3A47D5), std::clamp((x + y * 0.6f - 100.f) / 380.f, 0.f, 1.f));
  });
  // Windows on the desktop.
  canvas.Fill(All(canvas), [&](float x, float y) { return Sdf::RoundRect(x, y, C - 40.f, 150.f, 70.f, 42.f, 6.f); },
              Rgba::Hex(0xFFFFFF, 0.85f));
  // The title bar has the window's width and the same top edge, 114 minus 6 and 150 minus 42 both
  // being 108, so it looks like part of the window.
  canvas.Fill(All(canvas), [&](float x, float y) { return Sdf::RoundRect(x, y, C - 40.f, 114.f, 70.f, 6.f, 3.f); },
              Rgba::Hex(0xFF6B6B));
  canvas.Fill(All(canvas), [&](float x, float y) { return Sdf::RoundRect(x, y, C + 64.f, 206.f, 50.f, 34.f, 6.f); },
              Rgba::Hex(0xFFFFFF, 0.7f));
  canvas.Fill(All(canvas), [&](float x, float y) { return Sdf::RoundRect(x, y, C, 252.f, 128.f, 8.f, 4.f); },
              Rgba::Hex(0x000000, 0.25f));
  // The keyboard deck, wider than the lid and seen from the front.
  const auto deck = [&](float x, float y) {
    // The half width grows by 0.9 px for each pixel down, from about 164 at the deck's top at y
    // 282 to 189 at its bottom at 310. The slanted sides make the deck seem to come towards the
    // viewer.
    const float half = 166.f + (y - 284.f) * 0.9f;
    return std::max(std::fabs(y - 296.f) - 14.f, std::fabs(x - C) - half);
  };
  canvas.Fill(All(canvas), deck, Vertical(Rgba::Hex(0xE6EAF0), Rgba::Hex(0x9EA6B3), 282.f, 310.f));
  canvas.Fill(All(canvas), [&](float x, float y) { return Sdf::RoundRect(x, y, C, 286.f, 36.f, 3.f, 3.f); },
              Rgba::Hex(0x6A7282));
  Gloss(canvas, lid, 70.f, 282.f, 0.18f);
  return canvas;
}

// Holds the function and not a finished picture, so listing the prizes draws nothing.
struct PrizeDrawing {
  const char* description;
  std::function<Canvas()> draw;
};

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. The keys are the names callers ask for, matched with their exact case. A new entry
// here brings both its plain picture and its puzzle piece, with no other change in the lookup.
const std::map<std::string, PrizeDrawing>& Drawings() {
  static const std::map<std::string, PrizeDrawing> drawings = {
      {"Headphones", {"wireless headphones", MakeHeadphones}},
      {"Watch", {"smart watch", MakeWatch}},
      {"Tablet", {"tablet", MakeTablet}},
      {"Console", {"handheld game controller", MakeConsole}},
      {"Phone", {"smartphone", MakePhone}},
      {"Speaker", {"portable speaker", MakeSpeaker}},
      {"Camera", {"instant camera", MakeCamera}},
      {"Laptop", {"laptop", MakeLaptop}},
  };
  return drawings;
}

// The prize cut out as a gold-rimmed puzzle piece.
Canvas PuzzleOf(const Canvas& prize) {
  const int size = 240;
  const float cx = 104.f, cy = 136.f, s = 70.f;
  Canvas canvas(size, size);
  const Box all = canvas.Bounds();
  const auto piece = [&](float x, float y) { return Sdf::PuzzlePiece(x, y, cx, cy, s); };
  canvas.Fill(all, [&](float x, float y) { return piece(x, y - 5.f); }, Rgba::Hex(0x000000, 0.35f), 8.f);
  canvas.Fill(all, piece, Vertical(Rgba::Hex(0xFFE9A3), Rgba::Hex(0xB9791A), 20.f, 220.f));
  // Shrinking the piece by 9 px leaves the gold visible as a rim of that width. The cream fill
  // comes before the prize because it shows wherever the prize picture is transparent.
  const auto inside = [&](float x, float y) { return piece(x, y) + 9.f; };
  canvas.Fill(all, inside, Vertical(Rgba::Hex(0xFFFBF1), Rgba::Hex(0xF0DDB8), 30.f, 210.f));
  // The prize, scaled into the piece's body, shows through the inside.
  const float scale = static_cast<float>(prize.Width()) / 210.f;
  // The prize is shrunk so that its full width fits 210 px around the piece's centre. For a 400 px
  // prize the scale is about 1.9, and canvas point (104, 136) reads prize pixel (200, 200). Points
  // outside that square are clamped to the nearest edge pixel, which keeps the read within the
  // picture.
  canvas.Fill(all, inside, [&](float x, float y) {
    const int sx = static_cast<int>((x - (cx - 105.f)) * scale);
    const int sy = static_cast<int>((y - (cy - 105.f)) * scale);
    const Rgba p = prize.At(std::clamp(sx, 0, prize.Width() - 1), std::clamp(sy, 0, prize.Height() - 1));
    // The canvas gives colours already multiplied by their alpha, while a paint function returns
    // plain ones, so the colour is divided back: 0.2 at alpha 0.5 becomes 0.4. Fully transparent
    // pixels leave first, as they would divide by zero.
    if (p.a <= 0.f) return Rgba{0.f, 0.f, 0.f, 0.f};
    return Rgba{p.r / p.a, p.g / p.a, p.b / p.a, p.a};
  });
  // Limited to points above the centre line and 13 px inside the piece's edge, 9 for the rim and 4
  // more.
  canvas.Fill(all, [&](float x, float y) { return std::max(inside(x, y) + 4.f, y - cy); }, Rgba::Hex(0xFFFFFF, 0.18f));
  canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(piece(x, y) + 2.f, 2.5f); }, Rgba::Hex(0xFFFFFF, 0.55f));
  return canvas;
}

}  // namespace PrizeArtParts

// Gives two entries for each prize, the plain name and the name with "Puzzle" added, such as
// Camera and CameraPuzzle, in the table's alphabetical order. The added word must stay the same as
// the suffix that MakePrizeArtPiece removes, or the listed puzzle names could not be drawn.
std::vector<std::pair<std::string, std::string>> PrizeArtPieces() {
  std::vector<std::pair<std::string, std::string>> pieces;
  for (const auto& [name, drawing] : PrizeArtParts::Drawings()) {
    pieces.emplace_back(name, std::string("prize: ") + drawing.description);
    pieces.emplace_back(name + "Puzzle", std::string("puzzle piece of the prize: ") + drawing.description);
  }
  return pieces;
}

// An exact name is tried first, and the suffix is considered only when that fails. On success
// error is left untouched; for an unknown name it gets a message and the result is empty.
Picture MakePrizeArtPiece(const std::string& name, std::string& error) {
  const auto& drawings = PrizeArtParts::Drawings();
  if (const auto found = drawings.find(name); found != drawings.end()) return found->second.draw();
  constexpr std::string_view PuzzleSuffix = "Puzzle";
  // The name must be longer than the suffix, so "Puzzle" alone is not taken for a piece of a prize
  // without a name. For "WatchPuzzle" the first 11 - 6 = 5 letters remain, and "Watch" is looked
  // up.
  if (name.size() > PuzzleSuffix.size() && name.ends_with(PuzzleSuffix)) {
    const auto prize = drawings.find(name.substr(0, name.size() - PuzzleSuffix.size()));
    if (prize != drawings.end()) return PrizeArtParts::PuzzleOf(prize->second.draw());
  }
  error = "no prize picture named '" + name + "'";
  return std::nullopt;
}

}  // namespace Tools::Art
