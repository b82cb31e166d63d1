/*
 * Paints a flyer's wings, glow and coin, and the parts of a card-choosing panel: its back, ribbon,
 * both card sides, lock and badge. Each Make function creates its own Canvas, paints it from back
 * to front and returns it, so they can be called in any order and share only constants and the
 * helpers in FlyPieces. Shapes are signed distances, negative inside, which the lambdas shrink by
 * adding, join with std::min and clip with std::max. Only MakeFlyCoin can fail, because it draws
 * text; the others ignore the error string.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "tools/art/ArtPieces.h"
#include "tools/art/Shapes.h"
#include "tools/art/TextStamp.h"

namespace Tools::Art {

namespace {

// Named apart from the other art files' helpers: the folder compiles as one unit.
namespace FlyPieces {

const Rgba Gold = Rgba::Hex(0xF7C531);
const Rgba GoldDark = Rgba::Hex(0xA8740A);
const Rgba GoldLight = Rgba::Hex(0xFFF0A8);
const Rgba Violet = Rgba::Hex(0x5B3FD1);
const Rgba VioletDark = Rgba::Hex(0x24125A);

// A four-pointed twinkle with a soft halo.
void Twinkle(Canvas& canvas, float cx, float cy, float size, float alpha) {
  // The halo is a small disc whose softness is three times its radius: size 18 gives radius 3.6
  // and softness 10.8. It takes half the star's alpha, so both fade together.
  const Box all = canvas.Bounds();
  canvas.Fill(all, [&](float x, float y) { return Sdf::Circle(x, y, cx, cy, size * 0.2f); }, Rgba::Hex(0xFFFFFF, 0.5f * alpha),
              size * 0.6f);
  canvas.Fill(all, [&](float x, float y) { return Sdf::Star(x, y, cx, cy, size, size * 0.18f, 4); }, Rgba::Hex(0xFFFFFF, alpha),
              1.5f);
}

// A card's outline: rounded, with a drop shadow and a gold frame; returns the inside's shape
// offset (how far inside the outer edge the face starts).
constexpr float CardRadius = 30.f;
// The width of the gold border. The faces of both card sides pass it to CardShape as their inset,
// so changing it moves the border and the face together.
constexpr float CardFrame = 12.f;

// The inset reduces the half sizes and the corner radius alike, so nested outlines keep an even
// gap round the corners; the radius stops at 4 to stay rounded. The centre lies 4 units above the
// middle to leave more room below for the shadow. A card of 320 by 430 with no inset spans x from
// 8 to 312 and y from 8 to 414.
float CardShape(float x, float y, float w, float h, float inset) {
  return Sdf::RoundRect(x, y, w * 0.5f, h * 0.5f - 4.f, w * 0.5f - 8.f - inset, h * 0.5f - 12.f - inset,
                        std::max(CardRadius - inset, 4.f));
}

// Must run before the face is painted: the gold fills the whole card, and only the face laid over
// it turns it into a frame.
void CardFrameAndShadow(Canvas& canvas) {
  const Box all = canvas.Bounds();
  const float w = static_cast<float>(canvas.Width()), h = static_cast<float>(canvas.Height());
  canvas.Fill(all, [&](float x, float y) { return CardShape(x, y - 7.f, w, h, 0.f); }, Rgba::Hex(0x000000, 0.35f), 10.f);
  // The gradient runs from the top left corner to the bottom right, as x + y grows from 0 to w +
  // h.
  canvas.Fill(all, [&](float x, float y) { return CardShape(x, y, w, h, 0.f); },
              [&](float x, float y) { return Rgba::Mix(GoldLight, GoldDark, std::clamp((x + y) / (w + h), 0.f, 1.f)); });
  // Half the frame width as inset puts this line along the middle of the gold border.
  canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(CardShape(x, y, w, h, CardFrame * 0.5f), 2.f); },
              GoldDark.WithAlpha(0.6f));
}

// The wing of the flyer: a leading edge arching up and out from the shoulder on the right to the
// wrist, with three tiers of round-ended feathers fanned from it (flight feathers that turn from
// hanging down at the shoulder to pointing out at the wrist and lengthen on the way, a shorter
// row over them, soft coverts along the edge). Mirrored for the right wing.
Picture Wing(bool mirrored) {
  const int w = 200, h = 150;
  Canvas canvas(w, h);
  const Box all = canvas.Bounds();
  // The feathers are laid out once, for the wing with its shoulder on the right. Mirroring flips
  // the sampled x instead of the feathers, so x = 188 in one wing is x = 12 in the other.
  const auto at = [&](float x) { return mirrored ? static_cast<float>(w) - x : x; };
  // Where a feather starts on the leading edge, and the unit direction it points in.
  struct Ray {
    float x, y, dx, dy;
  };
  // A quadratic curve from the shoulder at (188, 62) to the wrist at (104, 16), pulled up by the
  // control point (142, 2). Over the same range of t the angle turns from 100 to 176 degrees. With
  // y pointing down, that is from almost straight down to almost straight left.
  const auto edge = [](float t) {
    const float u = 1.f - t;
    const float angle = (100.f + 76.f * t) * Sdf::Pi / 180.f;
    return Ray{u * u * 188.f + 2.f * t * u * 142.f + t * t * 104.f, u * u * 62.f + 2.f * t * u * 2.f + t * t * 16.f,
               std::cos(angle), std::sin(angle)};
  };
  // Returns the distance to the nearest of count feathers, which joins them into one shape. count
  // must be at least 2, because count - 1 is the divisor that spreads them along the edge.
  const auto tier = [&](float x, float y, int count, float offset, float share, float radius) {
    float d = 1e9f;
    for (int k = 0; k < count; ++k) {
      // An offset of 0.5 places the feathers between those of a row with the same count. The last
      // one would then pass the wrist, 8.5 / 8 for nine feathers, so t is held at 1.
      const float t = std::min((static_cast<float>(k) + offset) / static_cast<float>(count - 1), 1.f);
      const Ray r = edge(t);
      // Full length grows from 34 at the shoulder to 88 at the wrist. A share of 0.6 makes that
      // about 20 to 53.
      const float length = (34.f + 54.f * t) * share;
      d = std::min(d, Sdf::Capsule(at(x), y, r.x, r.y, r.x + r.dx * length, r.y + r.dy * length, radius));
    }
    return d;
  };
  const auto flight = [&](float x, float y) { return tier(x, y, 9, 0.f, 1.f, 10.f); };
  const auto middle = [&](float x, float y) { return tier(x, y, 9, 0.5f, 0.6f, 10.f); };
  const auto coverts = [&](float x, float y) { return tier(x, y, 11, 0.f, 0.22f, 12.f); };
  const Rgba white = Rgba::Hex(0xFFFFFF), shade = Rgba::Hex(0xC3D8F5), ink = Rgba::Hex(0x6F8FC8);
  // One fill for the joined shape gives an even shadow; separate translucent fills would darken
  // where the rows overlap. The middle row is left out of it.
  canvas.Fill(all, [&](float x, float y) { return std::min(flight(x, y - 5.f), coverts(x, y - 5.f)); },
              Rgba::Hex(0x1B2B5A, 0.28f), 8.f);
  // The outline follows the joined shape of a tier, so no ink is drawn where its feathers overlap.
  // A higher shading value lets the blue tint grow stronger towards the bottom.
  const auto layer = [&](auto&& shape, float shading) {
    canvas.Fill(all, shape, [&](float, float y) { return Rgba::Mix(white, shade, std::clamp(y / 120.f, 0.f, 1.f) * shading); });
    canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(shape(x, y), 2.2f); }, ink);
  };
  // The order matters: each shorter row has to cover the roots of the longer one before it.
  layer(flight, 1.f);
  layer(middle, 0.7f);
  layer(coverts, 0.35f);
  canvas.Fill(all, [&](float x, float y) { return Sdf::Ellipse(at(x), y, 150.f, 20.f, 30.f, 6.f); }, Rgba::Hex(0xFFFFFF, 0.9f), 5.f);
  return canvas;
}

}  // namespace FlyPieces

}  // namespace

// The unmirrored drawing has its shoulder on the right and is the left wing, hence the negation.
Picture MakeFlyWing(bool left, std::string&) { return FlyPieces::Wing(!left); }

Picture MakeFlyGlow(std::string&) {
  const int w = 380, h = 240;
  Canvas canvas(w, h);
  const Box all = canvas.Bounds();
  const float cx = w * 0.5f, cy = h * 0.5f;
  // The large softness is what makes this a glow instead of a disc. The ellipse's edge stays 70
  // units from the sides and 40 from the top and bottom, which gives the fade room on the canvas.
  canvas.Fill(all, [&](float x, float y) { return Sdf::Ellipse(x, y, cx, cy, 120.f, 80.f); }, Rgba::Hex(0xFFF3A0, 0.55f), 90.f);
  canvas.Fill(all, [&](float x, float y) { return Sdf::Circle(x, y, cx, cy, 64.f); }, Rgba::Hex(0xFFFFFF, 0.45f), 50.f);
  return canvas;
}

// The discs shrink from green ring to gold face, and the sign, gloss and twinkle go on top. If the
// text can't be drawn, its message goes to the caller and no picture is returned.
Picture MakeFlyCoin(std::string& error) {
  const int size = 170;
  Canvas canvas(size, size);
  const Box all = canvas.Bounds();
  const float m = size * 0.5f;
  const Rgba green = Rgba::Hex(0x1E9A5E), greenDark = Rgba::Hex(0x0B5A34);
  canvas.Fill(all, [&](float x, float y) { return Sdf::Circle(x, y, m, m + 5.f, 76.f); }, Rgba::Hex(0x000000, 0.35f), 8.f);
  // A green ring round a gold face: cash that reads from afar.
  canvas.Fill(all, [&](float x, float y) { return Sdf::Circle(x, y, m, m, 76.f); },
              [&](float, float y) { return Rgba::Mix(green.Shade(0.35f), greenDark, y / size); });
  canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(Sdf::Circle(x, y, m, m, 70.f), 3.f); }, Rgba::Hex(0xFFFFFF, 0.45f));
  canvas.Fill(all, [&](float x, float y) { return Sdf::Circle(x, y, m, m, 60.f); }, FlyPieces::GoldDark);
  // The face is smaller than the dark disc under it and sits 2 units higher. The dark edge is
  // therefore 2 units thick at the top and 6 at the bottom, like the side of a coin. The light is
  // centred 22 units up and left of the middle.
  canvas.Fill(all, [&](float x, float y) { return Sdf::Circle(x, y, m, m - 2.f, 56.f); }, [&](float x, float y) {
    const float t = Sdf::Length(x - m + 22.f, y - m + 22.f) / 100.f;
    return Rgba::Mix(FlyPieces::Gold.Shade(0.6f), FlyPieces::Gold, std::min(t, 1.f));
  });
  canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(Sdf::Circle(x, y, m, m - 2.f, 47.f), 2.5f); },
              FlyPieces::GoldDark.WithAlpha(0.55f));
  TextStyle style;
  style.size = 78;
  style.colour = greenDark;
  // DrawText reports success with an empty string. The sign must follow the face, which would
  // otherwise cover it.
  if (std::string e = DrawText(canvas, "$", m, m + 1.f, style); !e.empty()) {
    error = e;
    return std::nullopt;
  }
  canvas.Fill(all, [&](float x, float y) { return Sdf::Ellipse(x, y, m - 26.f, m - 32.f, 16.f, 8.f); }, Rgba::Hex(0xFFFFFF, 0.6f), 4.f);
  FlyPieces::Twinkle(canvas, m + 46.f, m - 44.f, 18.f, 0.95f);
  return canvas;
}

Picture MakeChooseFourBack(std::string&) {
  const int w = 960, h = 1320;
  Canvas canvas(w, h);
  const Box all = canvas.Bounds();
  const float cx = w * 0.5f, cy = h * 0.5f;
  // Shadow, rim, face, lattice and inner line all derive from this one outline, so a change of
  // size or corner radius here carries through to them.
  const auto outer = [&](float x, float y) { return Sdf::RoundRect(x, y, cx, cy, cx - 8.f, cy - 8.f, 64.f); };
  const auto inner = [&](float x, float y) { return outer(x, y) + 16.f; };
  canvas.Fill(all, [&](float x, float y) { return outer(x, y - 10.f); }, Rgba::Hex(0x000000, 0.4f), 16.f);
  canvas.Fill(all, outer, [&](float, float y) { return Rgba::Mix(FlyPieces::GoldLight, FlyPieces::GoldDark, y / h); });
  canvas.Fill(all, inner, [&](float, float y) { return Rgba::Mix(FlyPieces::Violet.Shade(0.12f), FlyPieces::VioletDark, y / h); });
  // A faint lattice of diamonds.
  const auto lattice = [&](float x, float y) { return inner(x, y) + 2.f; };
  // The two sets of diagonals slope opposite ways, and together they form the diamonds.
  canvas.IsoLines(all, [](float x, float y) { return (x + y) / 64.f; }, lattice, Rgba::Hex(0xFFFFFF, 0.04f), 3.f);
  canvas.IsoLines(all, [](float x, float y) { return (x - y) / 64.f; }, lattice, Rgba::Hex(0xFFFFFF, 0.04f), 3.f);
  // A glow behind the cards.
  canvas.Fill(all, [&](float x, float y) { return Sdf::Ellipse(x, y, cx, 760.f, 300.f, 360.f); }, Rgba::Hex(0xB89CFF, 0.28f), 300.f);
  // The plate of the description under the title.
  const auto plate = [&](float x, float y) { return Sdf::RoundRect(x, y, cx, 200.f, 420.f, 56.f, 40.f); };
  canvas.Fill(all, plate, FlyPieces::VioletDark.Shade(-0.3f).WithAlpha(0.6f));
  canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(plate(x, y), 3.f); }, FlyPieces::GoldLight.WithAlpha(0.5f));
  // Fades out towards the bottom, as if the panel were lit from above.
  canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(inner(x, y) + 5.f, 3.f); },
              [&](float, float y) { return Rgba::Hex(0xFFFFFF, 0.3f * (1.f - y / h)); });
  for (const auto& [x, y, s] : std::array<std::array<float, 3>, 4>{{{64.f, 330.f, 20.f}, {896.f, 360.f, 18.f},
                                                                  {70.f, 1180.f, 16.f}, {890.f, 1140.f, 20.f}}}) {
    FlyPieces::Twinkle(canvas, x, y, s, 0.7f);
  }
  return canvas;
}

Picture MakeChooseFourRibbon(std::string&) {
  const int w = 820, h = 200;
  Canvas canvas(w, h);
  const Box all = canvas.Bounds();
  const float cx = w * 0.5f;
  const Rgba ribbon = Rgba::Hex(0xFFD23F);
  for (const float side : {-1.f, 1.f}) {
    // The ends are centred near x = 84 and x = 736, and the side factor mirrors every offset from
    // there.
    const float ex = cx + side * 326.f;
    const auto end = [&](float x, float y) {
      const float body = Sdf::RoundRect(x, y, ex + side * 14.f, 118.f, 56.f, 46.f, 4.f);
      // Cuts a swallowtail into the outer edge. On the right the body ends at x = 806, while the
      // notch opens at 812 and narrows to 774. Opening beyond the body leaves no sliver at the
      // edge.
      const float notch = Sdf::Triangle(x, y, ex + side * 76.f, 66.f, ex + side * 76.f, 170.f, ex + side * 38.f, 118.f);
      return Sdf::Subtract(body, notch);
    };
    canvas.Fill(all, [&](float x, float y) { return end(x, y - 5.f); }, Rgba::Hex(0x000000, 0.3f), 8.f);
    canvas.Fill(all, end, Rgba::Hex(0xE0931E));
    // The dark fold where the ribbon turns behind the band. It spans y from 146 to 168, and the
    // band painted later covers its upper part, so only the piece below the band's edge shows.
    canvas.Fill(all, [&](float x, float y) {
      return Sdf::Triangle(x, y, ex - side * 36.f, 146.f, ex + side * 4.f, 146.f, ex + side * 4.f, 168.f);
    }, Rgba::Hex(0x9A5A0A));
  }
  const auto band = [&](float x, float y) {
    // Lifts the middle of the band by 10 units and fades to no lift 340 units to either side, so
    // the band arches upward.
    const float arch = 10.f * (1.f - std::pow((x - cx) / 340.f, 2.f));
    return Sdf::RoundRect(x, y + arch, cx, 96.f, 344.f, 58.f, 14.f);
  };
  canvas.Fill(all, [&](float x, float y) { return band(x, y - 6.f); }, Rgba::Hex(0x000000, 0.3f), 10.f);
  canvas.Fill(all, band, [&](float, float y) { return Rgba::Mix(ribbon.Shade(0.45f), ribbon.Shade(-0.1f), (y - 36.f) / 120.f); });
  // The gloss is the band, 12 units in, cut off flat at y = 74.
  canvas.Fill(all, [&](float x, float y) { return std::max(band(x, y) + 12.f, y - 74.f); }, Rgba::Hex(0xFFFFFF, 0.25f), 4.f);
  canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(band(x, y) + 8.f, 3.f); }, Rgba::Hex(0xFFFFFF, 0.7f));
  return canvas;
}

Picture MakeChooseFourCardBack(std::string&) {
  const int w = 320, h = 430;
  Canvas canvas(w, h);
  const Box all = canvas.Bounds();
  const float fw = static_cast<float>(w), fh = static_cast<float>(h), cx = fw * 0.5f;
  // Has to come before the face, which leaves the frame visible around it.
  FlyPieces::CardFrameAndShadow(canvas);
  const auto face = [&](float x, float y) { return FlyPieces::CardShape(x, y, fw, fh, FlyPieces::CardFrame); };
  canvas.Fill(all, face, [&](float, float y) { return Rgba::Mix(Rgba::Hex(0x7A5CF0), Rgba::Hex(0x2E1A8A), y / fh); });
  // Diamonds and dots: the back of a playing card.
  const auto pattern = [&](float x, float y) { return face(x, y) + 10.f; };
  canvas.IsoLines(all, [](float x, float y) { return (x + y) / 34.f; }, pattern, Rgba::Hex(0xFFFFFF, 0.1f), 2.f);
  canvas.IsoLines(all, [](float x, float y) { return (x - y) / 34.f; }, pattern, Rgba::Hex(0xFFFFFF, 0.1f), 2.f);
  canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(face(x, y) + 10.f, 2.5f); }, FlyPieces::GoldLight.WithAlpha(0.6f));
  // The medallion the lock sits on.
  const float my = 172.f;
  canvas.Fill(all, [&](float x, float y) { return Sdf::Circle(x, y, cx, my + 4.f, 84.f); }, Rgba::Hex(0x000000, 0.3f), 8.f);
  // Maps the disc's own height to the gradient: y = 88 at its top gives 0 and y = 256 at its
  // bottom gives 1. The violet disc of radius 72 then leaves a gold ring 12 units wide.
  canvas.Fill(all, [&](float x, float y) { return Sdf::Circle(x, y, cx, my, 84.f); },
              [&](float, float y) { return Rgba::Mix(FlyPieces::GoldLight, FlyPieces::GoldDark, (y - my + 84.f) / 168.f); });
  canvas.Fill(all, [&](float x, float y) { return Sdf::Circle(x, y, cx, my, 72.f); },
              [&](float x, float y) {
                const float t = Sdf::Length(x - cx, y - my + 30.f) / 100.f;
                return Rgba::Mix(Rgba::Hex(0x8E74FF), Rgba::Hex(0x3A2399), std::min(t, 1.f));
              });
  // The green pill of the "Open" hint.
  const auto pill = [&](float x, float y) { return Sdf::RoundRect(x, y, cx, 365.f, 104.f, 38.f, 38.f); };
  canvas.Fill(all, [&](float x, float y) { return pill(x, y - 5.f); }, Rgba::Hex(0x000000, 0.35f), 6.f);
  canvas.Fill(all, pill, [&](float, float y) { return Rgba::Mix(Rgba::Hex(0x6BE08A), Rgba::Hex(0x238A43), (y - 327.f) / 76.f); });
  canvas.Fill(all, [&](float x, float y) { return std::max(pill(x, y) + 6.f, y - 352.f); }, Rgba::Hex(0xFFFFFF, 0.25f), 3.f);
  FlyPieces::Twinkle(canvas, 58.f, 60.f, 14.f, 0.8f);
  FlyPieces::Twinkle(canvas, 262.f, 286.f, 12.f, 0.7f);
  return canvas;
}

Picture MakeChooseFourCardFront(std::string&) {
  const int w = 320, h = 430;
  Canvas canvas(w, h);
  const Box all = canvas.Bounds();
  const float fw = static_cast<float>(w), fh = static_cast<float>(h), cx = fw * 0.5f;
  FlyPieces::CardFrameAndShadow(canvas);
  const auto face = [&](float x, float y) { return FlyPieces::CardShape(x, y, fw, fh, FlyPieces::CardFrame); };
  canvas.Fill(all, face, [&](float, float y) { return Rgba::Mix(Rgba::Hex(0xFFFBEB), Rgba::Hex(0xFFE29A), y / fh); });
  // Rays from behind the coin.
  const float ry = 165.f;
  canvas.Fill(all, [&](float x, float y) {
    const float angle = std::atan2(y - ry, x - cx);
    // Negative values make a ray. The sine of six times the angle crosses zero twelve times in a
    // turn, and staying below 0.45 around each crossing gives rays about 9 degrees wide, 30
    // degrees apart.
    const float ray = std::fabs(std::sin(angle * 6.f)) - 0.45f;
    return std::max(face(x, y) + 6.f, ray * 40.f);
  }, [&](float x, float y) {
    // The rays fade with distance from the centre and vanish at 190 units. Halfway, at 95, the
    // fade is 0.5 and the alpha 0.225.
    const float fade = std::clamp(1.f - Sdf::Length(x - cx, y - ry) / 190.f, 0.f, 1.f);
    return Rgba::Hex(0xFFC94A, 0.45f * fade);
  });
  // Covers the point where the rays meet with a soft white glow.
  canvas.Fill(all, [&](float x, float y) { return Sdf::Circle(x, y, cx, ry, 70.f); }, Rgba::Hex(0xFFFFFF, 0.7f), 60.f);
  // The band the amount sits on.
  const auto band = [&](float x, float y) { return Sdf::RoundRect(x, y, cx, 355.f, 128.f, 46.f, 22.f); };
  canvas.Fill(all, [&](float x, float y) { return band(x, y - 3.f); }, Rgba::Hex(0x7A3E00, 0.2f), 5.f);
  // The band covers y from 309 to 401, so the subtraction and the division by 92 run the gradient
  // over exactly its height.
  canvas.Fill(all, band, [&](float, float y) { return Rgba::Mix(Rgba::Hex(0xFFF3C4), Rgba::Hex(0xFFD66B), (y - 309.f) / 92.f); });
  canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(band(x, y), 2.5f); }, FlyPieces::GoldDark.WithAlpha(0.7f));
  canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(face(x, y) + 10.f, 2.5f); }, FlyPieces::GoldDark.WithAlpha(0.35f));
  FlyPieces::Twinkle(canvas, 70.f, 70.f, 16.f, 0.9f);
  FlyPieces::Twinkle(canvas, 256.f, 250.f, 12.f, 0.8f);
  return canvas;
}

Picture MakeChooseFourCardLock(std::string&) {
  const int w = 150, h = 170;
  Canvas canvas(w, h);
  const Box all = canvas.Bounds();
  const float cx = w * 0.5f;
  // The shackle: the upper half of a ring, with its legs down into the body.
  const auto shackle = [&](float x, float y) {
    // The ring is centred on a radius of 36, and the legs use the same offset from cx, so they
    // continue its two ends.
    const float ring = Sdf::Outline(Sdf::Circle(x, y, cx, 62.f, 36.f), 16.f);
    const float legs = std::min(Sdf::RoundRect(x, y, cx - 36.f, 80.f, 8.f, 20.f, 4.f), Sdf::RoundRect(x, y, cx + 36.f, 80.f, 8.f, 20.f, 4.f));
    // The maximum cuts the ring off below y = 62. The legs begin at y = 60, and this small overlap
    // closes the joint.
    return std::min(std::max(ring, y - 62.f), legs);
  };
  const auto body = [&](float x, float y) { return Sdf::RoundRect(x, y, cx, 118.f, 58.f, 44.f, 14.f); };
  // Shackle and body are joined before the fill, so their shadow has no darker patch where they
  // overlap.
  canvas.Fill(all, [&](float x, float y) { return std::min(shackle(x, y - 5.f), body(x, y - 5.f)); }, Rgba::Hex(0x000000, 0.35f), 6.f);
  canvas.Fill(all, shackle, [&](float x, float) { return Rgba::Mix(Rgba::Hex(0xE8EEF8), Rgba::Hex(0x8E9AB0), std::fabs(x - cx) / 52.f); });
  canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(shackle(x, y), 2.f); }, Rgba::Hex(0x5A6478));
  // Painted after the shackle so that it hides the lower ends of the legs, which reach y = 100
  // while the body starts at 74.
  canvas.Fill(all, body, [&](float, float y) { return Rgba::Mix(FlyPieces::GoldLight, FlyPieces::GoldDark, (y - 74.f) / 88.f); });
  canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(body(x, y) + 6.f, 2.5f); }, Rgba::Hex(0xFFFFFF, 0.55f));
  canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(body(x, y), 2.5f); }, FlyPieces::GoldDark.Shade(-0.3f));
  // The keyhole.
  const auto keyhole = [&](float x, float y) {
    // The triangle's tip at y = 108 lies inside the circle, so the two merge into one keyhole
    // without a gap.
    return std::min(Sdf::Circle(x, y, cx, 110.f, 11.f), Sdf::Triangle(x, y, cx, 108.f, cx - 9.f, 138.f, cx + 9.f, 138.f));
  };
  canvas.Fill(all, keyhole, Rgba::Hex(0x4A2A00));
  FlyPieces::Twinkle(canvas, cx + 40.f, 92.f, 12.f, 0.9f);
  return canvas;
}

Picture MakeChooseFourCountBadge(std::string&) {
  const int size = 230;
  Canvas canvas(size, size);
  const Box all = canvas.Bounds();
  const float m = size * 0.5f;
  canvas.Fill(all, [&](float x, float y) { return Sdf::Circle(x, y, m, m + 6.f, 104.f); }, Rgba::Hex(0x000000, 0.4f), 10.f);
  canvas.Fill(all, [&](float x, float y) { return Sdf::Circle(x, y, m, m, 104.f); },
              [&](float, float y) { return Rgba::Mix(FlyPieces::GoldLight, FlyPieces::GoldDark, y / size); });
  // Leaves a gold ring 14 units wide. The light is centred 30 units up and left of the middle, and
  // the red deepens with distance from there.
  canvas.Fill(all, [&](float x, float y) { return Sdf::Circle(x, y, m, m, 90.f); },
              [&](float x, float y) {
                const float t = Sdf::Length(x - m + 30.f, y - m + 30.f) / 150.f;
                return Rgba::Mix(Rgba::Hex(0xFF7A59), Rgba::Hex(0xC8243A), std::min(t, 1.f));
              });
  canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(Sdf::Circle(x, y, m, m, 80.f), 3.f); }, Rgba::Hex(0xFFFFFF, 0.5f));
  // The gloss goes on last, over the red face and the white line. The middle of the badge holds no
  // number.
  canvas.Fill(all, [&](float x, float y) { return Sdf::Ellipse(x, y, m - 30.f, m - 44.f, 26.f, 12.f); }, Rgba::Hex(0xFFFFFF, 0.35f), 8.f);
  return canvas;
}

}  // namespace Tools::Art
