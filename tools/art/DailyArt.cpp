/*
 * Paints the pictures of two sign-in calendars from distance functions and hands them out by name.
 * A caller lists the names with DailyArtPieces and passes one to MakeDailyArtPiece, which finds it
 * in the table behind Drawings and runs its draw function. The drawings stack fills on a Canvas
 * from back to front, so the order of the calls decides what covers what. A shape's value is
 * negative inside it: adding to the value shrinks the shape, subtracting from y before the call
 * moves it down, and std::max keeps the overlap of two shapes.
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
namespace DailyArtParts {

// The main calendar pays cash: green and gold. The prize center's calendar sits on the violet
// prize center: violet and gold.
const Rgba GreenTop = Rgba::Hex(0x27B36B);
const Rgba GreenBottom = Rgba::Hex(0x0B5B36);
const Rgba VioletTop = Rgba::Hex(0x7A34C9);
const Rgba VioletBottom = Rgba::Hex(0x3A1487);
const Rgba GoldLight = Rgba::Hex(0xFFEBA8);
const Rgba Gold = Rgba::Hex(0xF5BE3A);
const Rgba GoldDark = Rgba::Hex(0xB9791A);
const Rgba CreamTop = Rgba::Hex(0xFFFCF2);
const Rgba CreamBottom = Rgba::Hex(0xF5E3BF);

// The limits are captured by value because the returned function outlives this call. y0 and y1
// must differ, since their difference is the divisor. Beyond them the clamp holds the end colour:
// with limits 30 and 170, y = 100 gives an even mix and y = 20 gives plain top.
auto Vertical(Rgba top, Rgba bottom, float y0, float y1) {
  return [=](float, float y) { return Rgba::Mix(top, bottom, std::clamp((y - y0) / (y1 - y0), 0.f, 1.f)); };
}

// A rounded body with a shadow, a gold rim, a gradient and a faint diagonal weave.
Canvas Body(int w, int h, float radius, float rim, Rgba top, Rgba bottom) {
  Canvas canvas(w, h);
  const Box all = canvas.Bounds();
  const float cx = w * 0.5f, cy = h * 0.5f;
  // The edge stays 10 units inside the canvas to leave room for the shadow: a width of 940 gives a
  // shape from 10 to 930.
  const auto outer = [&](float x, float y) { return Sdf::RoundRect(x, y, cx, cy, cx - 10.f, cy - 10.f, radius); };
  // The rim is not a ring of its own: gold fills the whole shape, and this smaller one painted
  // over it leaves a border of that width.
  const auto inner = [&](float x, float y) { return outer(x, y) + rim; };
  canvas.Fill(all, [&](float x, float y) { return outer(x, y - 8.f); }, Rgba::Hex(0x000000, 0.4f), 14.f);
  canvas.Fill(all, outer, Vertical(GoldLight, GoldDark, 0.f, static_cast<float>(h)));
  canvas.Fill(all, inner, Vertical(top, bottom, 0.f, static_cast<float>(h)));
  // x - y is constant along a diagonal, so its level lines are parallel slanted stripes. The extra
  // 2 units keep them off the rim.
  canvas.IsoLines(all, [](float x, float y) { return (x - y) / 44.f; }, [&](float x, float y) { return inner(x, y) + 2.f; },
                  Rgba::Hex(0xFFFFFF, 0.04f), 14.f);
  canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(inner(x, y) + 5.f, 3.f); },
              [&](float, float y) { return Rgba::Hex(0xFFFFFF, 0.35f * (1.f - y / h)); });
  return canvas;
}

// A day's card: cream (or gold for the week's big day) with a gold edge.
Canvas Cell(int w, int h, float radius, bool big) {
  Canvas canvas(w, h);
  const Box all = canvas.Bounds();
  const float cx = w * 0.5f, cy = h * 0.5f;
  const auto outer = [&](float x, float y) { return Sdf::RoundRect(x, y, cx, cy, cx - 4.f, cy - 6.f, radius); };
  canvas.Fill(all, [&](float x, float y) { return outer(x, y - 4.f); }, Rgba::Hex(0x000000, 0.3f), 6.f);
  canvas.Fill(all, outer, Vertical(Gold, GoldDark, 0.f, static_cast<float>(h)));
  const auto inner = [&](float x, float y) { return outer(x, y) + 6.f; };
  if (big) {
    canvas.Fill(all, inner, Vertical(Rgba::Hex(0xFFF1B8), Rgba::Hex(0xFFC94A), 0.f, static_cast<float>(h)));
    // Rays behind the big day's reward.
    canvas.Fill(all, inner, [&](float x, float y) {
      // The rays fan out from the middle of the cell, but a wide cell moves their origin right:
      // 800 by 230 puts it at x = 440 instead of 400. The factor 12 gives twelve rays, and it must
      // stay a whole number or a seam appears where atan2 jumps from pi to -pi.
      const float angle = std::atan2(y - cy, x - cx * (w > h ? 1.1f : 1.f));
      const float ray = 0.5f + 0.5f * std::cos(angle * 12.f);
      return Rgba::Hex(0xFFFFFF, 0.18f * ray);
    });
  } else {
    canvas.Fill(all, inner, Vertical(CreamTop, CreamBottom, 0.f, static_cast<float>(h)));
  }
  // The gloss is the face, 3 units in, cut off flat at 30% of the height: at y = 90 for a cell 300
  // high.
  canvas.Fill(all, [&](float x, float y) { return std::max(inner(x, y) + 3.f, y - h * 0.3f); }, Rgba::Hex(0xFFFFFF, 0.35f), 3.f);
  return canvas;
}

Picture MakeCalendarBack(std::string&) { return Body(940, 1400, 72.f, 18.f, GreenTop, GreenBottom); }

Picture MakeCalendarRibbon(std::string&) {
  const int w = 800, h = 200;
  Canvas canvas(w, h);
  const Box all = canvas.Bounds();
  const float cx = w * 0.5f;
  // Folded tails behind the band, then the band, a gold rim and a shine.
  for (const float side : {-1.f, 1.f}) {
    const float tx = cx + side * 330.f;
    canvas.Fill(all,
                [&](float x, float y) {
                  // The side factor mirrors the tail. On the right tx is 730, so the base stands
                  // at x = 660, hidden under the band that ends at 730, and the tip reaches 790.
                  return Sdf::Triangle(x, y, tx - side * 70.f, 70.f, tx + side * 60.f, 96.f, tx - side * 70.f, 170.f);
                },
                Rgba::Hex(0xB9791A));
  }
  const auto band = [&](float x, float y) {
    // Adding the bend to y lifts the band's ends and leaves its middle in place. At x = 730 the
    // lift is 18 * (330 / 400)^2, about 12 units. Shadow, outline and gloss all go through band,
    // so they curve with it.
    const float bend = 18.f * std::pow((x - cx) / cx, 2.f);
    return Sdf::RoundRect(x, y + bend, cx, 100.f, 330.f, 62.f, 30.f);
  };
  canvas.Fill(all, [&](float x, float y) { return band(x, y - 6.f); }, Rgba::Hex(0x000000, 0.35f), 10.f);
  canvas.Fill(all, band, Vertical(GoldLight, Gold, 30.f, 170.f));
  canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(band(x, y) + 5.f, 4.f); }, GoldDark.WithAlpha(0.8f));
  canvas.Fill(all, [&](float x, float y) { return std::max(band(x, y) + 10.f, y - 92.f); }, Rgba::Hex(0xFFFFFF, 0.35f), 4.f);
  return canvas;
}

// One bank note seen from above, tilted by `angle` radians around (x0, y0).
void Note(Canvas& canvas, float x0, float y0, float hw, float hh, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  // Turns a canvas point back by the angle into the note's own axes, where the note is an upright
  // rectangle around (0, 0). With y pointing down, a positive angle lowers the note's right end.
  const auto local = [=](float x, float y) {
    const float dx = x - x0, dy = y - y0;
    return std::pair<float, float>{dx * c + dy * s, -dx * s + dy * c};
  };
  const Box all = canvas.Bounds();
  const auto note = [&](float x, float y) {
    const auto [lx, ly] = local(x, y);
    return Sdf::RoundRect(lx, ly, 0.f, 0.f, hw, hh, 6.f);
  };
  // The shift is applied before the rotation, so the shadow falls straight down whatever the tilt.
  canvas.Fill(all, [&](float x, float y) { return note(x, y - 3.f); }, Rgba::Hex(0x000000, 0.25f), 4.f);
  canvas.Fill(all, note, Vertical(Rgba::Hex(0x9FE3A6), Rgba::Hex(0x4FB35F), y0 - hh, y0 + hh));
  canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(note(x, y) + 7.f, 2.f); }, Rgba::Hex(0x1F7A35, 0.7f));
  // Both radii come from hh, so the oval keeps its proportions on a longer note.
  canvas.Fill(all,
              [&](float x, float y) {
                const auto [lx, ly] = local(x, y);
                return Sdf::Ellipse(lx, ly, 0.f, 0.f, hh * 0.75f, hh * 0.62f);
              },
              Rgba::Hex(0xE9FBEA));
  canvas.Fill(all,
              [&](float x, float y) {
                const auto [lx, ly] = local(x, y);
                return Sdf::Outline(Sdf::Ellipse(lx, ly, 0.f, 0.f, hh * 0.75f, hh * 0.62f), 2.5f);
              },
              Rgba::Hex(0x1F7A35, 0.8f));
}

// A stack of notes held by a paper band.
void Bundle(Canvas& canvas, float x0, float y0, float hw, float hh) {
  const Box all = canvas.Bounds();
  // Runs from the lowest sheet up, so each sheet covers the one below and only its lower edge
  // shows. With hh = 62 the steps are about 10 units, and the lowest sheet sits about 30 down. Odd
  // and even sheets differ in colour to keep the edges apart.
  for (int i = 3; i >= 1; --i) {
    const float dy = static_cast<float>(i) * hh * 0.16f;
    canvas.Fill(all, [&](float x, float y) { return Sdf::RoundRect(x, y, x0, y0 + dy, hw, hh, 6.f); },
                Rgba::Hex(i % 2 == 0 ? 0x3E9A4F : 0x57B869));
  }
  Note(canvas, x0, y0, hw, hh, 0.f);
  // Drawn last to lie over the stack. It reaches from 1.02 hh above y0 to 1.42 hh below it, while
  // the lowest sheet ends at 1.48 hh.
  canvas.Fill(all, [&](float x, float y) { return Sdf::RoundRect(x, y, x0, y0 + hh * 0.2f, hw * 0.16f, hh * 1.22f, 3.f); },
              Vertical(GoldLight, Gold, y0 - hh, y0 + hh * 1.4f));
}

void Coin(Canvas& canvas, float x0, float y0, float r) {
  const Box all = canvas.Bounds();
  canvas.Fill(all, [&](float x, float y) { return Sdf::Circle(x, y, x0, y0 + 3.f, r); }, Rgba::Hex(0x000000, 0.3f), 4.f);
  canvas.Fill(all, [&](float x, float y) { return Sdf::Circle(x, y, x0, y0, r); }, Vertical(GoldLight, GoldDark, y0 - r, y0 + r));
  // The gradient runs opposite to the rim's, dark to light, which makes the middle look sunken.
  canvas.Fill(all, [&](float x, float y) { return Sdf::Circle(x, y, x0, y0, r * 0.72f); }, Vertical(Gold, GoldLight, y0 - r, y0 + r));
  canvas.Fill(all, [&](float x, float y) { return Sdf::Star(x, y, x0, y0, r * 0.5f, r * 0.22f, 5); }, GoldDark.WithAlpha(0.7f));
}

Picture MakeCashBundle(std::string&) {
  Canvas canvas(340, 260);
  Note(canvas, 150.f, 110.f, 118.f, 62.f, -0.22f);
  Bundle(canvas, 180.f, 140.f, 118.f, 62.f);
  Coin(canvas, 66.f, 196.f, 38.f);
  return canvas;
}

// The tilted notes come first, as the bundles and then the coins must overlap them.
Picture MakeCashBundleBig(std::string&) {
  Canvas canvas(440, 340);
  Note(canvas, 130.f, 120.f, 110.f, 58.f, -0.35f);
  Note(canvas, 300.f, 116.f, 110.f, 58.f, 0.3f);
  Bundle(canvas, 150.f, 190.f, 110.f, 58.f);
  Bundle(canvas, 290.f, 200.f, 110.f, 58.f);
  Coin(canvas, 70.f, 276.f, 40.f);
  Coin(canvas, 380.f, 286.f, 36.f);
  Coin(canvas, 220.f, 296.f, 34.f);
  // Sparkles over the heap.
  for (const auto& sparkle : std::array<std::array<float, 3>, 3>{{{60.f, 60.f, 22.f}, {396.f, 52.f, 18.f}, {226.f, 34.f, 14.f}}}) {
    const float sx = sparkle[0], sy = sparkle[1], sr = sparkle[2];
    canvas.Fill(canvas.Bounds(), [&](float x, float y) { return Sdf::Star(x, y, sx, sy, sr, sr * 0.2f, 4); }, Rgba::Hex(0xFFFFFF, 0.95f));
  }
  return canvas;
}

Picture MakePrizeCalendarBack(std::string&) { return Body(1000, 560, 56.f, 14.f, VioletTop, VioletBottom); }

// One table entry. The string passed to draw is the caller's error text, and an empty Picture
// would signal failure.
struct DailyDrawing {
  const char* description;
  std::function<Picture(std::string&)> draw;
};

// Built once, on the first call, and kept for the life of the program. An entry added here is both
// listed and drawable, with no other place to update.
const std::map<std::string, DailyDrawing>& Drawings() {
  static const std::map<std::string, DailyDrawing> drawings = {
      {"CalendarBack", {"body of the daily sign-in calendar", MakeCalendarBack}},
      {"CalendarRibbon", {"title ribbon of the daily sign-in calendar", MakeCalendarRibbon}},
      {"DayCell", {"card of a day of the daily sign-in calendar", [](std::string&) { return Cell(250, 300, 30.f, false); }}},
      {"DayCellBig", {"card of the seventh day of the daily sign-in calendar", [](std::string&) { return Cell(800, 230, 34.f, true); }}},
      {"CashBundle", {"bundle of bank notes of a sign-in day", MakeCashBundle}},
      {"CashBundleBig", {"heap of bank notes of the seventh sign-in day", MakeCashBundleBig}},
      {"PrizeCalendarBack", {"card of the prize center's sign-in calendar", MakePrizeCalendarBack}},
      {"PrizeDayCell", {"cell of a day of the prize center's sign-in calendar", [](std::string&) { return Cell(124, 250, 22.f, false); }}},
      {"PrizeDayCellBig", {"cell of the seventh day of the prize center's sign-in calendar", [](std::string&) { return Cell(124, 250, 22.f, true); }}},
  };
  return drawings;
}

}  // namespace DailyArtParts

// The pairs are name and description, in alphabetical order of the names because the map is
// sorted.
std::vector<std::pair<std::string, std::string>> DailyArtPieces() {
  std::vector<std::pair<std::string, std::string>> pieces;
  for (const auto& [name, drawing] : DailyArtParts::Drawings()) pieces.emplace_back(name, drawing.description);
  return pieces;
}

Picture MakeDailyArtPiece(const std::string& name, std::string& error) {
  const auto& drawings = DailyArtParts::Drawings();
  // The picture is drawn anew on each request. An unknown name fills in the error and yields no
  // picture.
  if (const auto found = drawings.find(name); found != drawings.end()) return found->second.draw(error);
  error = "no sign-in calendar picture named '" + name + "'";
  return std::nullopt;
}

}  // namespace Tools::Art
