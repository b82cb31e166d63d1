/*
 * Paints the pictures of the prize screens in code and hands them out by name. A shape is a
 * function of a point that is negative inside, so std::max intersects two shapes, adding a number
 * shrinks a shape by that much, and sampling at y - k moves it down by k. Each maker lays fills on
 * a Canvas from back to front, usually shadow, gold body, inset face, then highlights, so the
 * order of the fills is part of the picture. The makers sit in one table, Pieces(), which both
 * public functions read: one lists names and descriptions, the other looks up a name and runs its
 * maker.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>

#include "tools/art/ArtPieces.h"
#include "tools/art/Shapes.h"
#include "tools/art/TextStamp.h"

namespace Tools::Art {

namespace {
// Named inside, so the unity build's other art files' helpers of the same names stay apart.
namespace PrizeScreensArt {

// The prize center's colours: a royal violet night with gold trim; the lucky draw a red and gold
// marquee board; cards a warm cream that makes the prize pictures stand out.
const Rgba VioletTop = Rgba::Hex(0x3A1C8E);
const Rgba VioletMid = Rgba::Hex(0x6B2AA6);
const Rgba VioletBottom = Rgba::Hex(0x240C5C);
const Rgba GoldLight = Rgba::Hex(0xFFE9A3);
const Rgba Gold = Rgba::Hex(0xF5BE3A);
const Rgba GoldDark = Rgba::Hex(0xB9791A);
const Rgba CreamTop = Rgba::Hex(0xFFFBF1);
const Rgba CreamBottom = Rgba::Hex(0xF6E6C6);
const Rgba MarqueeTop = Rgba::Hex(0xE0283F);
const Rgba MarqueeBottom = Rgba::Hex(0x8C0C24);

// A small deterministic generator, so scattered confetti lands in the same places every build.
class Scatter {
 public:
  // The seed is the whole state, so two Scatters with the same seed give the same sequence.
  // Adding, removing or reordering a Next() call shifts every value drawn after it.
  explicit Scatter(std::uint32_t seed) : _state(seed) {}
  // Steps a linear congruential generator whose multiplication wraps modulo 2^32, which unsigned
  // arithmetic permits. The low 8 bits, the least random ones in such a generator, are dropped.
  // The 24 bits left fit a float exactly, so dividing by 2^24 gives a value from 0 up to but not
  // including 1.
  float Next() {
    _state = _state * 1664525u + 1013904223u;
    return static_cast<float>(_state >> 8) / static_cast<float>(1u << 24);
  }

 private:
  std::uint32_t _state;
};

// rx and ry are half sizes, so Around(100, 50, 8, 8) spans x from 92 to 108 and y from 42 to 58.
// Small shapes pass such a box instead of the whole canvas; it has to leave room for their soft
// edge as well, or the edge is cut off square.
Box Around(float cx, float cy, float rx, float ry) { return {cx - rx, cy - ry, cx + rx, cy + ry}; }

// A shape turned by `angle` radians about (cx, cy).
template <class Shape>
float Turned(float x, float y, float cx, float cy, float angle, Shape&& shape) {
  // The sample point is turned back by the angle, which makes the shape appear turned forward. At
  // a quarter turn, a point 10 below the centre asks the shape about the point 10 to its right, so
  // with y running downwards the shape turns clockwise on the picture.
  const float c = std::cos(angle), s = std::sin(angle);
  const float dx = x - cx, dy = y - cy;
  return shape(cx + dx * c + dy * s, cy - dx * s + dy * c);
}

// Draws a soft round glow first and a thin four-pointed star over it. `size` is the reach of the
// star's points, and `alpha` scales both layers, so the glow keeps 0.45 of the star's strength.
void Twinkle(Canvas& canvas, float cx, float cy, float size, float alpha) {
  const Box box = Around(cx, cy, size * 1.6f, size * 1.6f);
  canvas.Fill(box, [&](float x, float y) { return Sdf::Circle(x, y, cx, cy, size * 0.22f); },
              Rgba::Hex(0xFFFFFF, 0.45f * alpha), size * 0.7f);
  canvas.Fill(box, [&](float x, float y) { return Sdf::Star(x, y, cx, cy, size, size * 0.18f, 4); }, Rgba::Hex(0xFFFFFF, alpha),
              1.5f);
}

// A framed body: a soft shadow, a rim from light to dark gold, and the inside painted by `inside`.
void FramedBody(Canvas& canvas, float radius, float rim, const std::function<Rgba(float, float)>& inside) {
  const Box all = canvas.Bounds();
  const float w = static_cast<float>(canvas.Width()), h = static_cast<float>(canvas.Height());
  const float cx = w * 0.5f, cy = h * 0.5f;
  // The body sits 4 above the middle, with margins of 12 at the left, right and top and 20 at the
  // bottom, where the shadow falls. For h = 1180 it runs from y = 12 to y = 1160. Code that paints
  // over the body afterwards has to repeat these offsets to stay inside the frame.
  const auto outer = [&](float x, float y) { return Sdf::RoundRect(x, y, cx, cy - 4.f, cx - 12.f, cy - 16.f, radius); };
  // Shrinking the outer shape, rather than describing a second rectangle, keeps the rim equally
  // wide along the sides and round the corners.
  const auto inner = [&](float x, float y) { return outer(x, y) + rim; };
  canvas.Fill(all, [&](float x, float y) { return outer(x, y - 10.f); }, Rgba::Hex(0x000000, 0.4f), 14.f);
  canvas.Fill(all, outer, [&](float, float y) { return Rgba::Mix(GoldLight, GoldDark, y / h); });
  // Adding half the rim puts the zero line midway across the gold, so this pale line runs along
  // the middle of the rim.
  canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(outer(x, y) + rim * 0.5f, 2.f); }, Rgba::Hex(0xFFFFFF, 0.45f));
  canvas.Fill(all, inner, inside);
  canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(inner(x, y) + 4.f, 3.f); },
              [&](float, float y) { return Rgba::Hex(0xFFFFFF, 0.3f * (1.f - y / h)); });
}

// A cream card with a gentle shadow, a thin gold edge and a sheen on its top.
Picture Card(int w, int h, float radius) {
  Canvas canvas(w, h);
  const Box all = canvas.Bounds();
  const float cx = w * 0.5f, cy = h * 0.5f;
  const auto card = [&](float x, float y) { return Sdf::RoundRect(x, y, cx, cy - 3.f, cx - 8.f, cy - 10.f, radius); };
  canvas.Fill(all, [&](float x, float y) { return card(x, y - 6.f); }, Rgba::Hex(0x12002E, 0.35f), 10.f);
  canvas.Fill(all, card, [&](float, float y) { return Rgba::Mix(CreamTop, CreamBottom, y / h); });
  canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(card(x, y) + 1.5f, 3.f); }, Gold.WithAlpha(0.85f));
  // The sheen is the card shrunk by 9, intersected with the top 22 percent of the picture. On a
  // card 430 high it ends near y = 95.
  canvas.Fill(all, [&](float x, float y) { return std::max(card(x, y) + 9.f, y - h * 0.22f); }, Rgba::Hex(0xFFFFFF, 0.5f),
              4.f);
  return canvas;
}

// A round gold-rimmed button with a violet face; `mark` draws the symbol on it.
Picture RoundButton(int size, const std::function<void(Canvas&, float)>& mark) {
  Canvas canvas(size, size);
  const Box all = canvas.Bounds();
  const float m = size * 0.5f, r = m - 10.f;
  canvas.Fill(all, [&](float x, float y) { return Sdf::Circle(x, y, m, m + 4.f, r); }, Rgba::Hex(0x000000, 0.4f), 7.f);
  canvas.Fill(all, [&](float x, float y) { return Sdf::Circle(x, y, m, m, r); },
              [&](float, float y) { return Rgba::Mix(GoldLight, GoldDark, y / size); });
  canvas.Fill(all, [&](float x, float y) { return Sdf::Circle(x, y, m, m, r - 7.f); },
              [&](float, float y) { return Rgba::Mix(Rgba::Hex(0x8A4BE0), Rgba::Hex(0x4A1C9C), y / size); });
  canvas.Fill(all, [&](float x, float y) { return Sdf::Ellipse(x, y, m, m - r * 0.45f, r * 0.6f, r * 0.3f); },
              Rgba::Hex(0xFFFFFF, 0.22f), 5.f);
  mark(canvas, m);
  return canvas;
}

Picture MakeCenterBack(std::string&) {
  const int w = 1080, h = 1920;
  Canvas canvas(w, h);
  const Box all = canvas.Bounds();
  const float cx = w * 0.5f;
  // A constant -1 counts every point as inside, so this fill covers the whole canvas. The gradient
  // has two parts that both reach VioletMid at 45 percent of the height, y = 864, so no seam
  // shows. At y = 1392, t is 0.725 and the second part is halfway to VioletBottom.
  canvas.Fill(all, [](float, float) { return -1.f; }, [&](float, float y) {
    const float t = y / h;
    return t < 0.45f ? Rgba::Mix(VioletTop, VioletMid, t / 0.45f) : Rgba::Mix(VioletMid, VioletBottom, (t - 0.45f) / 0.55f);
  });
  // Beams fanning down from behind the top bar.
  for (int i = 0; i < 9; ++i) {
    // The nine angles run from -0.8 to 0.8 radians, with the middle beam (i = 4) pointing straight
    // down.
    const float angle = (i - 4) * 0.2f;
    canvas.Fill(all,
                [&](float x, float y) {
                  // The beams share a pivot 200 above the canvas, so their meeting point stays out
                  // of sight. A beam widens with the distance from the pivot: its half width is 48
                  // at py = 0 and 138 at py = 1000. The second term of the max removes the part
                  // behind the pivot.
                  return Turned(x, y, cx, -200.f, angle, [&](float px, float py) {
                    const float half = 30.f + (py + 200.f) * 0.09f;
                    return std::max(std::fabs(px - cx) - half, -py - 200.f);
                  });
                },
                [&](float, float y) { return Rgba::Hex(0xFFE6FF, 0.07f * std::max(0.f, 1.f - y / 1500.f)); }, 30.f);
  }
  canvas.Fill(all, [&](float x, float y) { return Sdf::Ellipse(x, y, cx, 260.f, 520.f, 260.f); }, Rgba::Hex(0xFFC56B, 0.16f),
              260.f);
  canvas.Fill(all, [&](float x, float y) { return Sdf::Ellipse(x, y, cx, 1700.f, 700.f, 260.f); }, Rgba::Hex(0xC05BFF, 0.14f),
              260.f);
  // Confetti: little ribbons and dots in party colours.
  const std::array<Rgba, 5> confetti = {Rgba::Hex(0xFFD54A), Rgba::Hex(0xFF6FB1), Rgba::Hex(0x6FE3FF), Rgba::Hex(0x9CFF8A),
                                        Rgba::Hex(0xFFFFFF)};
  Scatter scatter(20261225u);
  for (int i = 0; i < 70; ++i) {
    // Each round takes six values: x, y, colour, alpha, angle and size. The angle is drawn even
    // for dots, which ignore it, so changing which pieces are dots leaves the positions of all the
    // others alone.
    const float x0 = scatter.Next() * w, y0 = scatter.Next() * h;
    // Next() stays below 1, so the product stays below 4.99 and the index is 0 to 4. The factor
    // belongs to the five colours and must change with their number.
    const Rgba colour = confetti[static_cast<std::size_t>(scatter.Next() * 4.99f)].WithAlpha(0.25f + 0.3f * scatter.Next());
    const float angle = scatter.Next() * Sdf::Pi;
    const float size = 6.f + 9.f * scatter.Next();
    if (i % 3 == 0) {
      canvas.Fill(Around(x0, y0, size, size), [&](float x, float y) { return Sdf::Circle(x, y, x0, y0, size * 0.5f); }, colour);
    } else {
      // A ribbon turned to any angle reaches about 1.07 times `size` from its middle, so a box of
      // twice the size holds it at every angle.
      canvas.Fill(Around(x0, y0, size * 2.f, size * 2.f),
                  [&](float x, float y) {
                    return Turned(x, y, x0, y0, angle,
                                  [&](float px, float py) { return Sdf::RoundRect(px, py, x0, y0, size, size * 0.38f, 2.f); });
                  },
                  colour);
    }
  }
  for (int i = 0; i < 14; ++i) Twinkle(canvas, scatter.Next() * w, scatter.Next() * h, 10.f + 14.f * scatter.Next(), 0.55f);
  return canvas;
}

Picture MakeTopBar(std::string&) {
  const int w = 1080, h = 210;
  Canvas canvas(w, h);
  const Box all = canvas.Bounds();
  // The bar fills everything above y = 180. The remaining 30 rows of the canvas hold the lower
  // half of the gold trim and the fading shadow.
  const float edge = 180.f;
  canvas.Fill(all, [&](float, float y) { return y - (edge + 6.f); }, Rgba::Hex(0x000000, 0.35f), 18.f);
  canvas.Fill(all, [&](float, float y) { return y - edge; },
              [&](float, float y) { return Rgba::Mix(Rgba::Hex(0x2B0D70), Rgba::Hex(0x4D1FA0), y / edge); });
  // A band 7 to either side of the edge, from y = 173 to y = 187. Its gradient is scaled to those
  // 14 rows, so the whole run from light to dark gold shows inside the narrow trim.
  canvas.Fill(all, [&](float, float y) { return std::fabs(y - edge) - 7.f; },
              [&](float, float y) { return Rgba::Mix(GoldLight, GoldDark, (y - edge + 7.f) / 14.f); });
  canvas.Fill(all, [&](float, float y) { return std::fabs(y - edge + 12.f) - 1.5f; }, Rgba::Hex(0xFFFFFF, 0.18f));
  return canvas;
}

Picture MakeBackButton(std::string&) {
  return RoundButton(130, [](Canvas& canvas, float m) {
    canvas.Fill(canvas.Bounds(),
                [&](float x, float y) {
                  // Two round-ended strokes share the point (m - 16, m) and open to the right,
                  // which makes an arrowhead pointing left. Taking their union before the fill
                  // paints the joint once.
                  return Sdf::Union(Sdf::Capsule(x, y, m - 16.f, m, m + 8.f, m - 22.f, 7.f),
                                    Sdf::Capsule(x, y, m - 16.f, m, m + 8.f, m + 22.f, 7.f));
                },
                Rgba::Hex(0xFFFFFF));
  });
}

Picture MakeRulesButton(std::string& error) {
  return RoundButton(130, [&error](Canvas& canvas, float m) {
    TextStyle style;
    style.size = 62;
    style.shadowOffset = 2.f;
    // A drawing failure reaches the caller through `error`, while the button is still returned as
    // a picture. On success `error` is left as it was.
    if (std::string e = DrawText(canvas, "?", m, m + 1.f, style); !e.empty()) error = e;
  });
}

// A prize wheel with eight bright sectors, a studded gold rim and a pointer on top.
Picture MakeLuckyDrawEntry(std::string&) {
  const int size = 220;
  Canvas canvas(size, size);
  const Box all = canvas.Bounds();
  // The wheel sits 8 below the middle to leave room for the pointer. Its rim starts at y = 30 and
  // its face at y = 43, so the pointer's tip at y = 44 just reaches the coloured sectors.
  const float m = size * 0.5f, cy = m + 8.f, r = 88.f;
  const std::array<Rgba, 4> sectors = {Rgba::Hex(0xFF4D6D), Rgba::Hex(0xFFC93C), Rgba::Hex(0x36C5F0), Rgba::Hex(0x8CE04A)};
  canvas.Fill(all, [&](float x, float y) { return Sdf::Circle(x, y, m, cy + 6.f, r); }, Rgba::Hex(0x000000, 0.4f), 8.f);
  canvas.Fill(all, [&](float x, float y) { return Sdf::Circle(x, y, m, cy, r); },
              [&](float, float y) { return Rgba::Mix(GoldLight, GoldDark, (y - cy + r) / (2.f * r)); });
  canvas.Fill(all, [&](float x, float y) { return Sdf::Circle(x, y, m, cy, r - 13.f); }, [&](float x, float y) {
    const float angle = std::atan2(y - cy, x - m) + Sdf::Pi;
    // The angle runs from 0 to a full turn, and dividing by an eighth of a turn gives the sector.
    // Exactly a full turn would give 8, which the remainder folds back to 0. A point straight
    // right of the centre has the angle Pi and falls in sector 4, which takes colour 0; the four
    // colours go round twice, so opposite sectors match.
    const int sector = static_cast<int>(angle / (Sdf::Pi / 4.f)) % 8;
    const float lit = Sdf::Length(x - m, y - cy) / (r - 13.f);
    return Rgba::Mix(sectors[static_cast<std::size_t>(sector % 4)].Shade(0.25f), sectors[static_cast<std::size_t>(sector % 4)], lit);
  });
  for (int i = 0; i < 12; ++i) {
    const float a = i * Sdf::Pi / 6.f;
    // The rim is 13 wide, so a radius of r - 6.5 puts the studs on its middle line. Twelve studs
    // stand 30 degrees apart.
    const float bx = m + std::cos(a) * (r - 6.5f), by = cy + std::sin(a) * (r - 6.5f);
    canvas.Fill(Around(bx, by, 8.f, 8.f), [&](float x, float y) { return Sdf::Circle(x, y, bx, by, 4.f); },
                Rgba::Hex(0xFFFDE8));
  }
  // The hub is painted over the sectors and hides the point where they all meet.
  canvas.Fill(all, [&](float x, float y) { return Sdf::Circle(x, y, m, cy, 20.f); },
              [&](float, float y) { return Rgba::Mix(GoldLight, GoldDark, (y - cy + 20.f) / 40.f); });
  canvas.Fill(all, [&](float x, float y) { return Sdf::Star(x, y, m, cy, 14.f, 6.f, 5); }, Rgba::Hex(0xFFFFFF));
  // Subtracting 2 grows the triangle by 2 all round, which also rounds its corners. The shadow,
  // the body and the outline all use this one shape and so stay in line.
  const auto pointer = [&](float x, float y) { return Sdf::Triangle(x, y, m - 18.f, 8.f, m + 18.f, 8.f, m, 44.f) - 2.f; };
  canvas.Fill(all, [&](float x, float y) { return pointer(x, y - 3.f); }, Rgba::Hex(0x000000, 0.35f), 4.f);
  canvas.Fill(all, pointer, Rgba::Hex(0xE02040));
  canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(pointer(x, y), 3.f); }, Rgba::Hex(0xFFFFFF));
  Twinkle(canvas, 190.f, 36.f, 20.f, 0.95f);
  return canvas;
}

// A gold cup with a star, on a round violet plate.
Picture MakeAchievementEntry(std::string&) {
  const int size = 220;
  Canvas canvas(size, size);
  const Box all = canvas.Bounds();
  const float m = size * 0.5f;
  canvas.Fill(all, [&](float x, float y) { return Sdf::Circle(x, y, m, m + 5.f, 92.f); }, Rgba::Hex(0x000000, 0.35f), 8.f);
  canvas.Fill(all, [&](float x, float y) { return Sdf::Circle(x, y, m, m, 92.f); },
              [&](float, float y) { return Rgba::Mix(GoldLight, GoldDark, y / size); });
  canvas.Fill(all, [&](float x, float y) { return Sdf::Circle(x, y, m, m, 82.f); },
              [&](float, float y) { return Rgba::Mix(Rgba::Hex(0x9A5BEA), Rgba::Hex(0x4A1C9C), y / size); });
  // Joins the bowl, lip, stem, foot and two ring handles into one shape, so that the shadow and
  // the gold gradient treat the cup as a single piece without inner edges.
  const auto cup = [&](float x, float y) {
    float d = Sdf::Ellipse(x, y, m, 86.f, 46.f, 52.f);
    // Cuts the bowl flat at y = 60. This has to come before the lip is added: the lip spans y = 54
    // to y = 66, and a later cut would take off its upper half.
    d = std::max(d, 60.f - y);
    d = Sdf::Union(d, Sdf::RoundRect(x, y, m, 60.f, 48.f, 6.f, 4.f));
    d = Sdf::Union(d, Sdf::RoundRect(x, y, m, 142.f, 9.f, 16.f, 2.f));
    d = Sdf::Union(d, Sdf::RoundRect(x, y, m, 164.f, 34.f, 9.f, 4.f));
    d = Sdf::Union(d, Sdf::Outline(Sdf::Circle(x, y, m - 50.f, 86.f, 18.f), 9.f));
    d = Sdf::Union(d, Sdf::Outline(Sdf::Circle(x, y, m + 50.f, 86.f, 18.f), 9.f));
    return d;
  };
  canvas.Fill(all, [&](float x, float y) { return cup(x, y - 4.f); }, Rgba::Hex(0x000000, 0.35f), 5.f);
  canvas.Fill(all, cup, [&](float x, float) {
    // The highlight is a vertical streak 14 left of the middle, fading to gold over 60. The clamp
    // below matters at the handles: the right one reaches about 72 from the middle, where t would
    // be about 1.4.
    const float t = std::fabs(x - m + 14.f) / 60.f;
    return Rgba::Mix(Rgba::Hex(0xFFF3B0), Gold.Shade(-0.1f), std::min(t, 1.f));
  });
  canvas.Fill(all, [&](float x, float y) { return Sdf::Star(x, y, m, 94.f, 22.f, 9.f, 5); }, Rgba::Hex(0xFFFFFF, 0.95f));
  Twinkle(canvas, 168.f, 46.f, 18.f, 0.9f);
  return canvas;
}

// A translucent well with a gold edge, under the puzzle pieces and the lists.
Picture MakeSectionBack(std::string&) {
  const int w = 1000, h = 520;
  Canvas canvas(w, h);
  const Box all = canvas.Bounds();
  const float cx = w * 0.5f, cy = h * 0.5f;
  const auto well = [&](float x, float y) { return Sdf::RoundRect(x, y, cx, cy, cx - 6.f, cy - 6.f, 40.f); };
  // The two ends of the gradient differ in alpha as well as colour, so the well grows slightly
  // denser towards the bottom while the backdrop still shows through.
  canvas.Fill(all, well, [&](float, float y) { return Rgba::Mix(Rgba::Hex(0x1A0548, 0.55f), Rgba::Hex(0x12033A, 0.65f), y / h); });
  canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(well(x, y) + 2.f, 3.f); }, Gold.WithAlpha(0.7f));
  canvas.Fill(all, [&](float x, float y) { return std::max(well(x, y) + 8.f, y - 80.f); }, Rgba::Hex(0xFFFFFF, 0.06f), 6.f);
  return canvas;
}

Picture MakeIconFrame(std::string&) {
  const int size = 240;
  Canvas canvas(size, size);
  const Box all = canvas.Bounds();
  const float m = size * 0.5f;
  const auto frame = [&](float x, float y) { return Sdf::RoundRect(x, y, m, m, m - 8.f, m - 8.f, 44.f); };
  canvas.Fill(all, [&](float x, float y) { return frame(x, y - 4.f); }, Rgba::Hex(0x3A1060, 0.35f), 8.f);
  canvas.Fill(all, frame, [&](float, float y) { return Rgba::Mix(GoldLight, GoldDark, y / size); });
  canvas.Fill(all, [&](float x, float y) { return frame(x, y) + 8.f; }, [&](float x, float y) {
    // Distance from a point a little above the middle, scaled so that 126 gives 1. The corners lie
    // further away, so the clamp holds them at the outer colour.
    const float t = std::min(Sdf::Length(x - m, y - m * 0.9f) / (m * 1.05f), 1.f);
    return Rgba::Mix(Rgba::Hex(0xFFFFFF), Rgba::Hex(0xE9D7FF), t);
  });
  canvas.Fill(all, [&](float x, float y) { return Sdf::Circle(x, y, m, m * 0.92f, m * 0.5f); }, Rgba::Hex(0xFFF2B8, 0.6f), 40.f);
  return canvas;
}

// A progress bar's back: dark with a gold edge for the violet screens, light for the cream cards;
// or its fill, green to gold with candy stripes.
enum class BarPart { DarkBack, LightBack, Fill };

// The three parts share one canvas size and one pill shape, so they line up when laid over each
// other. The two backs return early, and what follows them is the fill.
Picture MakeBar(BarPart part, std::string&) {
  const int w = 520, h = 56;
  Canvas canvas(w, h);
  const Box all = canvas.Bounds();
  const float cx = w * 0.5f, cy = h * 0.5f;
  // The corner radius equals half the bar's height, 25, so the ends are full half circles.
  const auto bar = [&](float x, float y) { return Sdf::RoundRect(x, y, cx, cy, cx - 3.f, cy - 3.f, cy - 3.f); };
  if (part == BarPart::DarkBack) {
    canvas.Fill(all, bar, Rgba::Hex(0x2A0B55));
    canvas.Fill(all, [&](float x, float y) { return std::max(bar(x, y) + 3.f, y - 18.f); }, Rgba::Hex(0x000000, 0.3f), 4.f);
    canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(bar(x, y) + 1.f, 2.5f); }, Gold.WithAlpha(0.9f));
    return canvas;
  }
  if (part == BarPart::LightBack) {
    canvas.Fill(all, bar, [&](float, float y) { return Rgba::Mix(Rgba::Hex(0xE4D6F2), Rgba::Hex(0xF6EFFC), y / h); });
    canvas.Fill(all, [&](float x, float y) { return std::max(bar(x, y) + 3.f, y - 16.f); }, Rgba::Hex(0x4A1C7A, 0.18f), 4.f);
    canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(bar(x, y) + 1.f, 2.5f); }, Rgba::Hex(0xB08ED6));
    return canvas;
  }
  // The fill is 5 smaller all round than the backs, so their edge stays visible around it. The
  // colour runs across the full width, so its gold end belongs to the right end of the bar.
  canvas.Fill(all, [&](float x, float y) { return bar(x, y) + 5.f; }, [&](float x, float y) {
    const Rgba across = Rgba::Mix(Rgba::Hex(0x41D96B), Rgba::Hex(0xFFD43B), x / w);
    // The shade goes from 0.2 at the top through 0 at the middle to -0.15 at the bottom. Both
    // branches give 0 at the middle, so no line shows there.
    return across.Shade(y < cy ? 0.2f * (1.f - y / cy) : -0.15f * (y - cy) / cy);
  });
  canvas.Fill(all, [&](float x, float y) { return Sdf::RoundRect(x, y, cx, 17.f, cx - 22.f, 4.f, 4.f); }, Rgba::Hex(0xFFFFFF, 0.45f),
              3.f);
  // Candy stripes.
  canvas.IsoLines(all, [](float x, float y) { return (x + y) / 34.f; }, [&](float x, float y) { return bar(x, y) + 5.f; },
                  Rgba::Hex(0xFFFFFF, 0.14f), 9.f);
  return canvas;
}

// The lucky draw's board: a red body in a gold frame studded with marquee bulbs.
Picture MakeDrawBoard(std::string&) {
  const int w = 980, h = 1260;
  Canvas canvas(w, h);
  const Box all = canvas.Bounds();
  const float cx = w * 0.5f, cy = h * 0.5f;
  const auto outer = [&](float x, float y) { return Sdf::RoundRect(x, y, cx, cy - 4.f, cx - 12.f, cy - 16.f, 70.f); };
  canvas.Fill(all, [&](float x, float y) { return outer(x, y - 12.f); }, Rgba::Hex(0x000000, 0.45f), 18.f);
  canvas.Fill(all, outer, [&](float, float y) { return Rgba::Mix(GoldLight, GoldDark, y / h); });
  canvas.Fill(all, [&](float x, float y) { return outer(x, y) + 44.f; },
              [&](float, float y) { return Rgba::Mix(MarqueeTop, MarqueeBottom, y / h); });
  canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(outer(x, y) + 44.f, 4.f); }, Rgba::Hex(0x5A0414, 0.8f));
  // The inner tray the ring of cells sits on.
  canvas.Fill(all, [&](float x, float y) { return Sdf::RoundRect(x, y, cx, 690.f, 410.f, 440.f, 40.f); },
              Rgba::Hex(0x4A0010, 0.45f), 4.f);
  // The stripes are clipped 50 inside the outer edge, 6 further in than the red body, which keeps
  // them clear of the dark line at its border.
  canvas.IsoLines(all, [](float x, float y) { return (x - y) / 52.f; }, [&](float x, float y) { return outer(x, y) + 50.f; },
                  Rgba::Hex(0xFFFFFF, 0.04f), 16.f);
  // Bulbs along the frame's middle line, every other one lit.
  const float inset = 22.f, left = 12.f + inset, right = w - 12.f - inset, top = 12.f + inset, bottom = h - 20.f - inset;
  // A rounded rectangle moved inwards loses the same amount from its corner radius: 70 - 22 leaves
  // 48.
  const float corner = 70.f - inset;
  const float straightW = right - left - 2.f * corner, straightH = bottom - top - 2.f * corner;
  const float arc = Sdf::Pi * 0.5f * corner;
  const float perimeter = 2.f * (straightW + straightH) + 4.f * arc;
  // The count is even, so the lit and unlit bulbs still alternate where the last one meets the
  // first.
  const int bulbs = 44;
  for (int i = 0; i < bulbs; ++i) {
    // Distance of this bulb along the path, measured clockwise from the left end of the top side.
    // The path is about 4110 long, so the bulbs stand about 93 apart.
    float s = perimeter * i / bulbs;
    float bx = 0.f, by = 0.f;
    // Handles one stretch of the path. If the remaining distance falls within it, `at` sets the
    // position; then the length is used up. Once a bulb is placed, s becomes -1 and the later
    // stretches return at once, which also stops a bulb exactly on a joint from being placed
    // twice. The calls below must follow the path in order, because each relies on the lengths
    // taken off before it.
    const auto place = [&](float length, const std::function<void(float)>& at) {
      if (s < 0.f) return;
      if (s <= length) at(s);
      s -= length;
      if (s <= 0.f) s = -1.f;
    };
    place(straightW, [&](float t) { bx = left + corner + t; by = top; });
    // Bulb 9 shows the walk: s is about 840.6, the top side takes 816, and 24.6 is left on this
    // corner. The angle is then about -1.06, which puts the bulb near (921.5, 40.2). Dividing a
    // length by the radius gives the angle in radians, and each corner starts at the angle where
    // the side before it ends.
    place(arc, [&](float t) {
      const float a = -Sdf::Pi * 0.5f + t / corner;
      bx = right - corner + std::cos(a) * corner;
      by = top + corner + std::sin(a) * corner;
    });
    place(straightH, [&](float t) { bx = right; by = top + corner + t; });
    place(arc, [&](float t) {
      const float a = t / corner;
      bx = right - corner + std::cos(a) * corner;
      by = bottom - corner + std::sin(a) * corner;
    });
    place(straightW, [&](float t) { bx = right - corner - t; by = bottom; });
    place(arc, [&](float t) {
      const float a = Sdf::Pi * 0.5f + t / corner;
      bx = left + corner + std::cos(a) * corner;
      by = bottom - corner + std::sin(a) * corner;
    });
    place(straightH, [&](float t) { bx = left; by = bottom - corner - t; });
    place(arc, [&](float t) {
      const float a = Sdf::Pi + t / corner;
      bx = left + corner + std::cos(a) * corner;
      by = top + corner + std::sin(a) * corner;
    });
    const bool lit = i % 2 == 0;
    const Box box = Around(bx, by, 30.f, 30.f);
    // The glow goes down before the socket and the bulb, so it shows only around them.
    if (lit) {
      canvas.Fill(box, [&](float x, float y) { return Sdf::Circle(x, y, bx, by, 6.f); }, Rgba::Hex(0xFFF6C0, 0.7f), 18.f);
    }
    canvas.Fill(box, [&](float x, float y) { return Sdf::Circle(x, y, bx, by, 10.f); }, GoldDark.Shade(-0.2f));
    canvas.Fill(box, [&](float x, float y) { return Sdf::Circle(x, y, bx, by, 7.5f); },
                lit ? Rgba::Hex(0xFFFDF0) : Rgba::Hex(0xE8A23A));
  }
  return canvas;
}

Picture MakeDrawCell(std::string&) {
  const int size = 262;
  Canvas canvas(size, size);
  const Box all = canvas.Bounds();
  const float m = size * 0.5f;
  const auto cell = [&](float x, float y) { return Sdf::RoundRect(x, y, m, m - 2.f, m - 8.f, m - 10.f, 34.f); };
  canvas.Fill(all, [&](float x, float y) { return cell(x, y - 6.f); }, Rgba::Hex(0x3A0010, 0.5f), 8.f);
  canvas.Fill(all, cell, [&](float, float y) { return Rgba::Mix(GoldLight, GoldDark, y / size); });
  canvas.Fill(all, [&](float x, float y) { return cell(x, y) + 7.f; }, [&](float x, float y) {
    // The brightest point lies above the middle, and the clamp keeps the far corners at the warm
    // outer colour.
    const float t = std::min(Sdf::Length(x - m, y - m * 0.85f) / (m * 1.1f), 1.f);
    return Rgba::Mix(Rgba::Hex(0xFFFFFF), Rgba::Hex(0xFBE7C2), t);
  });
  canvas.Fill(all, [&](float x, float y) { return std::max(cell(x, y) + 14.f, y - 70.f); }, Rgba::Hex(0xFFFFFF, 0.6f), 6.f);
  return canvas;
}

// The moving highlight: a thick bright frame with a warm glow inside and out, and twinkles at its
// corners, so the eye follows it around the ring.
Picture MakeDrawSelect(std::string&) {
  const int size = 320;
  Canvas canvas(size, size);
  const Box all = canvas.Bounds();
  const float m = size * 0.5f;
  // The frame spans 26 to 294 on a 320 canvas; the margin leaves room for the outer glow and the
  // twinkles.
  const auto frame = [&](float x, float y) { return Sdf::RoundRect(x, y, m, m, 134.f, 134.f, 38.f); };
  canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(frame(x, y), 16.f); }, Rgba::Hex(0xFFC21A, 0.95f), 30.f);
  canvas.Fill(all, [&](float x, float y) { return frame(x, y) + 10.f; }, Rgba::Hex(0xFFF3A8, 0.14f), 26.f);
  canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(frame(x, y), 18.f); },
              [&](float x, float y) {
                // Maps the sine from -1..1 to 0..1, so white and gold alternate in slanting bands
                // along the frame, repeating about every 226 along x or y.
                const float t = 0.5f + 0.5f * std::sin((x + y) / 36.f);
                return Rgba::Mix(Rgba::Hex(0xFFFFFF), Rgba::Hex(0xFFD83A), t);
              });
  canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(frame(x, y), 6.f); }, Rgba::Hex(0xFFFFFF));
  for (const auto& [tx, ty] : std::array<std::pair<float, float>, 4>{{{34.f, 34.f}, {286.f, 34.f}, {286.f, 286.f}, {34.f, 286.f}}}) {
    Twinkle(canvas, tx, ty, 30.f, 1.f);
  }
  return canvas;
}

// The big round-cornered start button in the ring's middle (its label is the screen's text).
Picture MakeDrawStart(std::string&) {
  const int size = 262;
  Canvas canvas(size, size);
  const Box all = canvas.Bounds();
  const float m = size * 0.5f;
  // `grow` changes the half sizes but not the corner radius. The layers below use it with -10 to
  // set the orange face inside the gold rim.
  const auto face = [&](float x, float y, float grow) { return Sdf::RoundRect(x, y, m, m - 4.f, 115.f + grow, 112.f + grow, 48.f); };
  canvas.Fill(all, [&](float x, float y) { return face(x, y - 10.f, 0.f); }, Rgba::Hex(0x3A0010, 0.55f), 10.f);
  // A dark orange copy 6 lower, mostly covered by the gold face painted next. The strip left
  // showing underneath reads as the button's thickness.
  canvas.Fill(all, [&](float x, float y) { return face(x, y - 6.f, 0.f); }, Rgba::Hex(0xB34700));
  canvas.Fill(all, [&](float x, float y) { return face(x, y, 0.f); },
              [&](float, float y) { return Rgba::Mix(GoldLight, GoldDark, y / size); });
  canvas.Fill(all, [&](float x, float y) { return face(x, y, -10.f); },
              [&](float, float y) { return Rgba::Mix(Rgba::Hex(0xFFB23E), Rgba::Hex(0xF2541B), (y - 20.f) / 220.f); });
  canvas.Fill(all, [&](float x, float y) { return Sdf::RoundRect(x, y, m, 64.f, 88.f, 26.f, 26.f); }, Rgba::Hex(0xFFFFFF, 0.35f),
              6.f);
  return canvas;
}

Picture MakeRibbon(std::string&) {
  const int w = 800, h = 190;
  const Rgba ribbon = Rgba::Hex(0xE0407A);
  Canvas canvas(w, h);
  const Box all = canvas.Bounds();
  const float cx = w * 0.5f;
  // Draws the two tails, mirrored by `side`. They come before the band, which overlaps their inner
  // ends and makes them look folded behind it.
  for (const float side : {-1.f, 1.f}) {
    const float ex = cx + side * 318.f;
    const auto end = [&](float x, float y) {
      const float body = Sdf::RoundRect(x, y, ex + side * 14.f, 112.f, 56.f, 46.f, 4.f);
      // The notch starts outside the tail's outer edge, so the cut is open at the end. On the left
      // the tail begins at x = 12 and the notch's point lies at x = 44, a cut 32 deep.
      const float notch = Sdf::Triangle(x, y, ex + side * 76.f, 60.f, ex + side * 76.f, 164.f, ex + side * 38.f, 112.f);
      return Sdf::Subtract(body, notch);
    };
    canvas.Fill(all, [&](float x, float y) { return end(x, y - 5.f); }, Rgba::Hex(0x000000, 0.3f), 8.f);
    canvas.Fill(all, end, ribbon.Shade(-0.35f));
  }
  const auto band = [&](float x, float y) {
    // The arch is 10 at the middle and falls to 0 at the band's ends, 340 away. Adding it to y
    // lifts the band by that much, so its top is at y = 24 in the middle and y = 34 at the ends.
    const float arch = 10.f * (1.f - std::pow((x - cx) / 340.f, 2.f));
    return Sdf::RoundRect(x, y + arch, cx, 90.f, 340.f, 56.f, 14.f);
  };
  canvas.Fill(all, [&](float x, float y) { return band(x, y - 6.f); }, Rgba::Hex(0x000000, 0.3f), 10.f);
  canvas.Fill(all, band, [&](float, float y) { return Rgba::Mix(ribbon.Shade(0.3f), ribbon.Shade(-0.12f), (y - 30.f) / 120.f); });
  canvas.Fill(all, [&](float x, float y) { return std::max(band(x, y) + 12.f, y - 70.f); }, Rgba::Hex(0xFFFFFF, 0.22f), 4.f);
  canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(band(x, y) + 8.f, 3.f); }, GoldLight.WithAlpha(0.9f));
  return canvas;
}

Picture MakePopupBack(int w, int h, std::string&) {
  Canvas canvas(w, h);
  const float cx = w * 0.5f;
  FramedBody(canvas, 60.f, 16.f, [&](float x, float y) {
    const Rgba base = Rgba::Mix(Rgba::Hex(0x7A3BD0), Rgba::Hex(0x3A1488), y / h);
    // An oval glow centred 30 percent down: 1 at its centre and 0 from 55 percent of the width or
    // 35 percent of the height outwards. The max stops it going negative beyond that.
    const float glow = std::max(0.f, 1.f - Sdf::Length((x - cx) / (w * 0.55f), (y - h * 0.3f) / (h * 0.35f)));
    return Rgba::Mix(base, Rgba::Hex(0xC69BFF), glow * 0.35f);
  });
  canvas.IsoLines(canvas.Bounds(), [](float x, float y) { return (x + y) / 46.f; },
                  [&](float x, float y) { return Sdf::RoundRect(x, y, cx, h * 0.5f - 4.f, cx - 30.f, h * 0.5f - 34.f, 46.f); },
                  Rgba::Hex(0xFFFFFF, 0.035f), 14.f);
  return canvas;
}

// The single prize's stage: a cream card whose upper part glows around where the prize stands.
Picture MakePrizeStage(std::string&) {
  const int w = 1000, h = 900;
  Canvas canvas(w, h);
  const float cx = w * 0.5f;
  FramedBody(canvas, 56.f, 14.f, [&](float x, float y) {
    const Rgba base = Rgba::Mix(CreamTop, CreamBottom, y / h);
    const float glow = std::max(0.f, 1.f - Sdf::Length((x - cx) / 380.f, (y - 330.f) / 300.f));
    return Rgba::Mix(base, Rgba::Hex(0xFFE39A), glow * 0.7f);
  });
  const Box all = canvas.Bounds();
  // A soft flat oval under the prize's place, which gives it a floor to stand on. It is painted
  // before the rays, so they pass over it.
  canvas.Fill(all, [&](float x, float y) { return Sdf::Ellipse(x, y, cx, 560.f, 250.f, 34.f); }, Rgba::Hex(0xB98A3A, 0.25f), 18.f);
  for (int i = 0; i < 12; ++i) {
    const float angle = i * Sdf::Pi / 6.f;
    canvas.Fill(all,
                [&](float x, float y) {
                  // Every ray is described pointing straight up from (cx, 330) and then turned in
                  // steps of 30 degrees. Its half width grows from 8 at the centre to 44 at a
                  // distance of 300, and the second term of the max cuts off the part below the
                  // centre.
                  return Turned(x, y, cx, 330.f, angle, [&](float px, float py) {
                    const float half = 8.f + std::max(0.f, 330.f - py) * 0.12f;
                    return std::max(std::fabs(px - cx) - half, py - 330.f);
                  });
                },
                [&](float x, float y) {
                  const float r = Sdf::Length(x - cx, y - 330.f) / 330.f;
                  // The rays fade to nothing 330 from their centre, which is also the distance to
                  // the top of the canvas, so they end without a hard edge.
                  return Rgba::Hex(0xFFD36B, 0.28f * std::max(0.f, 1.f - r));
                },
                6.f);
  }
  return canvas;
}

// A gold puzzle piece: the mark of puzzle counts.
Picture MakePuzzleMark(std::string&) {
  const int size = 120;
  Canvas canvas(size, size);
  const Box all = canvas.Bounds();
  const float m = size * 0.5f;
  // The shadow lies 5 lower than the piece: 3 from the shifted sample and 2 from its lower centre.
  canvas.Fill(all, [&](float x, float y) { return Sdf::PuzzlePiece(x, y - 3.f, m - 4.f, m + 6.f, 30.f); },
              Rgba::Hex(0x000000, 0.35f), 5.f);
  canvas.Fill(all, [&](float x, float y) { return Sdf::PuzzlePiece(x, y, m - 4.f, m + 4.f, 30.f); },
              [&](float x, float y) {
                // The light comes from the upper left: the gradient starts at (42, 46) and reaches
                // dark gold 70 away, where the clamp holds it.
                const float t = std::min(Sdf::Length(x - m + 18.f, y - m + 14.f) / 70.f, 1.f);
                return Rgba::Mix(GoldLight, GoldDark, t);
              });
  canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(Sdf::PuzzlePiece(x, y, m - 4.f, m + 4.f, 30.f), 3.f); },
              Rgba::Hex(0x8A5A0E, 0.8f));
  return canvas;
}

const std::map<std::string, std::pair<std::string, std::function<Picture(std::string&)>>>& Pieces() {
  // Built on the first call and kept for the life of the program, so references to it stay valid.
  // Each row maps a name to its description and maker; makers share one signature, so those with
  // extra parameters are wrapped in lambdas. No picture is painted here. Names must be unique,
  // since the map silently keeps one row per key.
  static const std::map<std::string, std::pair<std::string, std::function<Picture(std::string&)>>> pieces = {
      {"CenterBack", {"backdrop of the prize centers", MakeCenterBack}},
      {"TopBar", {"top bar of the prize centers", MakeTopBar}},
      {"BackBtn", {"round back button of the prize centers", MakeBackButton}},
      {"RulesBtn", {"round rules button of the prize centers", MakeRulesButton}},
      {"LuckyDrawEntry", {"prize wheel opening a lucky draw", MakeLuckyDrawEntry}},
      {"AchievementEntry", {"cup opening the achievements", MakeAchievementEntry}},
      {"SectionBack", {"translucent well under the puzzle pieces and lists", MakeSectionBack}},
      {"PuzzleCard", {"card of a puzzle piece to claim", [](std::string&) { return Card(300, 430, 34.f); }}},
      {"RowCard", {"card of a prize list row", [](std::string&) { return Card(1000, 280, 36.f); }}},
      {"TaskRow", {"card of an achievement row", [](std::string&) { return Card(860, 240, 32.f); }}},
      {"ConditionRow", {"card of a gift condition row", [](std::string&) { return Card(800, 180, 30.f); }}},
      {"IconFrame", {"glowing frame behind a prize picture", MakeIconFrame}},
      {"BarBack", {"back of a progress bar on the violet screens", [](std::string& e) { return MakeBar(BarPart::DarkBack, e); }}},
      {"BarBackLight", {"back of a progress bar on the cream cards", [](std::string& e) { return MakeBar(BarPart::LightBack, e); }}},
      {"BarFill", {"fill of a progress bar", [](std::string& e) { return MakeBar(BarPart::Fill, e); }}},
      {"DrawBoard", {"marquee board of the lucky draws", MakeDrawBoard}},
      {"DrawCell", {"cell of a lucky draw item", MakeDrawCell}},
      {"DrawSelect", {"moving highlight of the lucky draws", MakeDrawSelect}},
      {"DrawStart", {"start button in the middle of the lucky draw's ring", MakeDrawStart}},
      {"Ribbon", {"title ribbon of the prize screens", MakeRibbon}},
      {"CollectBack", {"body of the collect prize panel", [](std::string& e) { return MakePopupBack(900, 1180, e); }}},
      {"PopupBack", {"body of the achievements and gift detail panels", [](std::string& e) { return MakePopupBack(940, 1400, e); }}},
      {"PrizeStage", {"stage card of the single prize", MakePrizeStage}},
      {"PuzzleMark", {"gold puzzle piece of the puzzle counts", MakePuzzleMark}},
  };
  return pieces;
}

}  // namespace PrizeScreensArt
}  // namespace

// Gives pairs of name and description, sorted by name because the map is ordered. It paints
// nothing, and each name it returns is accepted by MakePrizeScreenPiece.
std::vector<std::pair<std::string, std::string>> PrizeScreenPieces() {
  std::vector<std::pair<std::string, std::string>> names;
  for (const auto& [name, piece] : PrizeScreensArt::Pieces()) names.emplace_back(name, piece.first);
  return names;
}

// Paints the piece afresh on every call. The name must match a table key exactly, including case.
// An unknown name gives an empty Picture and a message in `error`. `error` is not cleared on
// success, so a caller that checks it should pass in an empty string; among the makers, only the
// one for RulesBtn writes to it.
Picture MakePrizeScreenPiece(const std::string& name, std::string& error) {
  const auto& pieces = PrizeScreensArt::Pieces();
  const auto found = pieces.find(name);
  if (found == pieces.end()) {
    error = "no prize screen piece named " + name;
    return std::nullopt;
  }
  return found->second.second(error);
}

}  // namespace Tools::Art
