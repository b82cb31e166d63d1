/*
 * Paints the task center's panel, title ribbon, tab, task card, progress bar and icons from
 * layered signed-distance shapes. Each function builds its own canvas at a fixed size and fills it
 * back to front, so shadows come first and outlines or symbols last. The colour constants are
 * shared between pieces, and the two helpers give the icons a common round badge and a calendar
 * page. Most pieces cannot fail; the icons that carry a character hand on the text drawing's error
 * and return no picture.
 */
#include <cmath>

#include "tools/art/ArtPieces.h"
#include "tools/art/Shapes.h"
#include "tools/art/TextStamp.h"

namespace Tools::Art {

namespace {

// The task center's colours: a deep blue body with a gold rim, cream cards on it.
const Rgba TaskBodyTop = Rgba::Hex(0x4A63D8);
const Rgba TaskBodyBottom = Rgba::Hex(0x1E2A78);
// The title ribbon's inner line uses this colour as well as the panel's rim, so a change shows in
// both.
const Rgba TaskRimLight = Rgba::Hex(0xFFE8A0);
const Rgba TaskRimDark = Rgba::Hex(0xC8901E);
const Rgba TaskCardTop = Rgba::Hex(0xFFFCF2);
const Rgba TaskCardBottom = Rgba::Hex(0xF4E7C8);
const Rgba TaskCardEdge = Rgba::Hex(0xE0C27A);

// A round badge of the icons: a soft shadow, a rim and a lit face in `colour`.
void TaskBadge(Canvas& canvas, float m, float r, const Rgba& colour) {
  // m is both the x and the y of the centre, so the badge is centred only on a square canvas with
  // a side of 2 m. The icons pass 70 for a side of 140.
  const Box all = canvas.Bounds();
  canvas.Fill(all, [&](float x, float y) { return Sdf::Circle(x, y, m, m + 4.f, r); }, Rgba::Hex(0x000000, 0.3f), 6.f);
  canvas.Fill(all, [&](float x, float y) { return Sdf::Circle(x, y, m, m, r); }, colour.Shade(-0.35f));
  // The face is 6 smaller than the rim and raised by 2, so the rim shows 4 pixels at the top and 8
  // at the bottom, which reads as thickness.
  canvas.Fill(all, [&](float x, float y) { return Sdf::Circle(x, y, m, m - 2.f, r - 6.f); },
              [&](float x, float y) {
                // The light lies up and left of the centre. For r = 62 the centre is about 33
                // pixels from it, and 33 / 105.4 gives t = 0.31; std::min keeps t from passing 1.
                const float t = std::min(Sdf::Length(x - m + r * 0.35f, y - m + r * 0.4f) / (r * 1.7f), 1.f);
                return Rgba::Mix(colour.Shade(0.4f), colour, t);
              });
  canvas.Fill(all, [&](float x, float y) { return Sdf::Ellipse(x, y, m - r * 0.32f, m - r * 0.48f, r * 0.3f, r * 0.14f); },
              Rgba::Hex(0xFFFFFF, 0.4f), 4.f);
}

// A calendar page centred at (cx, cy): red header with two rings, a white sheet.
void TaskCalendarPage(Canvas& canvas, float cx, float cy) {
  const Box all = canvas.Bounds();
  const auto sheet = [&](float x, float y) { return Sdf::RoundRect(x, y, cx, cy + 4.f, 34.f, 32.f, 7.f); };
  canvas.Fill(all, [&](float x, float y) { return sheet(x, y - 3.f); }, Rgba::Hex(0x000000, 0.25f), 4.f);
  canvas.Fill(all, sheet, Rgba::Hex(0xFFFFFF));
  // The sheet starts at cy - 28 and the red part is cut at cy - 12, so the header is 16 pixels
  // high and takes its round corners from the sheet.
  canvas.Fill(all, [&](float x, float y) { return std::max(sheet(x, y), y - (cy - 12.f)); }, Rgba::Hex(0xE5484D));
  // The rings run from cy - 39 to cy - 21 and so straddle the sheet's upper edge at cy - 28. They
  // are painted after the header to lie over it.
  for (const float side : {-1.f, 1.f}) {
    canvas.Fill(all, [&](float x, float y) { return Sdf::RoundRect(x, y, cx + side * 16.f, cy - 30.f, 4.f, 9.f, 4.f); },
                Rgba::Hex(0x5A6270));
  }
}

}  // namespace

Picture MakeTaskCenterBack(std::string&) {
  const int w = 980, h = 1320;
  Canvas canvas(w, h);
  const Box all = canvas.Bounds();
  const float cx = w * 0.5f, cy = h * 0.5f;
  const auto outer = [&](float x, float y) { return Sdf::RoundRect(x, y, cx, cy, cx - 8.f, cy - 8.f, 64.f); };
  // Moving the outer distance by 16 gives a rim of the same width on the sides and round the
  // corners, where the radius drops from 64 to 48. A change to the outer shape carries over to the
  // body.
  const auto inner = [&](float x, float y) { return outer(x, y) + 16.f; };
  canvas.Fill(all, [&](float x, float y) { return outer(x, y - 10.f); }, Rgba::Hex(0x000000, 0.4f), 16.f);
  canvas.Fill(all, outer, [&](float, float y) { return Rgba::Mix(TaskRimLight, TaskRimDark, y / h); });
  canvas.Fill(all, inner, [&](float, float y) { return Rgba::Mix(TaskBodyTop, TaskBodyBottom, y / h); });
  // Faint diagonal stripes, as on the reward popup's body.
  canvas.IsoLines(all, [](float x, float y) { return (x + y) / 46.f; }, [&](float x, float y) { return inner(x, y) + 2.f; },
                  Rgba::Hex(0xFFFFFF, 0.035f), 14.f);
  // The well the lists scroll in, under the tabs.
  canvas.Fill(all, [&](float x, float y) { return Sdf::RoundRect(x, y, cx, 780.f, 460.f, 485.f, 28.f); },
              Rgba::Hex(0x0A1240, 0.4f), 3.f);
  // A glow behind the tabs.
  canvas.Fill(all, [&](float x, float y) { return Sdf::Ellipse(x, y, cx, 150.f, 420.f, 110.f); }, Rgba::Hex(0xBFD0FF, 0.22f),
              160.f);
  // The line's opacity falls with y, from 0.35 at the top through 0.175 halfway to 0 at the
  // bottom, as if lit from above.
  canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(inner(x, y) + 5.f, 3.f); },
              [&](float, float y) { return Rgba::Hex(0xFFFFFF, 0.35f * (1.f - y / h)); });
  return canvas;
}

Picture MakeTaskCenterTitle(std::string&) {
  const int w = 760, h = 190;
  const Rgba ribbon = Rgba::Hex(0xF5A524);
  Canvas canvas(w, h);
  const Box all = canvas.Bounds();
  const float cx = w * 0.5f;
  // The ribbon's ends and folds are painted before the band, which has to cover their inner parts.
  // `side` mirrors the same numbers to the left and right, with ex at 80 and 680.
  for (const float side : {-1.f, 1.f}) {
    const float ex = cx + side * 300.f;
    const auto end = [&](float x, float y) {
      const float body = Sdf::RoundRect(x, y, ex + side * 14.f, 112.f, 54.f, 46.f, 4.f);
      // The notch's base lies 6 pixels beyond the end's outer edge, so the cut is open to the
      // outside. On the right the edge is at 748 and the tip at 716, which makes the swallowtail
      // 32 deep.
      const float notch = Sdf::Triangle(x, y, ex + side * 74.f, 60.f, ex + side * 74.f, 164.f, ex + side * 36.f, 112.f);
      return Sdf::Subtract(body, notch);
    };
    canvas.Fill(all, [&](float x, float y) { return end(x, y - 5.f); }, Rgba::Hex(0x000000, 0.3f), 8.f);
    canvas.Fill(all, end, ribbon.Shade(-0.3f));
    // The dark fold starts at y = 140, while the band's lower edge is at about 143 to 145 here.
    // The band therefore covers its first rows and no gap shows between them.
    canvas.Fill(all, [&](float x, float y) {
      return Sdf::Triangle(x, y, ex - side * 34.f, 140.f, ex + side * 4.f, 140.f, ex + side * 4.f, 162.f);
    }, ribbon.Shade(-0.55f));
  }
  const auto band = [&](float x, float y) {
    // Sampling at y + arch lifts the band by 10 in the middle and by nothing 320 pixels out, so
    // its top goes from 34 near the ends to 24 at the centre. The whole exponent 2 keeps std::pow
    // valid for the negative values left of cx.
    const float arch = 10.f * (1.f - std::pow((x - cx) / 320.f, 2.f));
    return Sdf::RoundRect(x, y + arch, cx, 90.f, 322.f, 56.f, 14.f);
  };
  canvas.Fill(all, [&](float x, float y) { return band(x, y - 6.f); }, Rgba::Hex(0x000000, 0.3f), 10.f);
  canvas.Fill(all, band, [&](float, float y) { return Rgba::Mix(ribbon.Shade(0.35f), ribbon.Shade(-0.1f), (y - 30.f) / 120.f); });
  canvas.Fill(all, [&](float x, float y) { return std::max(band(x, y) + 12.f, y - 70.f); }, Rgba::Hex(0xFFFFFF, 0.2f), 4.f);
  canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(band(x, y) + 8.f, 3.f); }, TaskRimLight.WithAlpha(0.8f));
  return canvas;
}

Picture MakeTaskTab(std::string&) {
  // Near white, so the screen tints it: gold when selected, pale blue when not. Round on top, flat
  // below where it meets the list.
  const int w = 430, h = 130;
  Canvas canvas(w, h);
  const Box all = canvas.Bounds();
  const float cx = w * 0.5f;
  // The rounded rectangle would reach y = 154, below the canvas, and the second term cuts it flat
  // at 128. Its lower corners begin to curve at 118, so the cut leaves a taper of only about 1.4
  // pixels on each side.
  const auto tab = [&](float x, float y) {
    return std::max(Sdf::RoundRect(x, y, cx, 80.f, cx - 6.f, 74.f, 36.f), y - (h - 2.f));
  };
  canvas.Fill(all, [&](float x, float y) { return tab(x, y - 4.f); }, Rgba::Hex(0x000000, 0.3f), 8.f);
  canvas.Fill(all, tab, [&](float, float y) { return Rgba::Mix(Rgba::Hex(0xFFFFFF), Rgba::Hex(0xE4E4E4), y / h); });
  canvas.Fill(all, [&](float x, float y) { return std::max(tab(x, y) + 8.f, y - 44.f); }, Rgba::Hex(0xFFFFFF, 0.45f), 3.f);
  canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(tab(x, y) + 2.f, 3.f); }, Rgba::Hex(0x9A9A9A));
  return canvas;
}

Picture MakeTaskRow(std::string&) {
  const int w = 900, h = 220;
  Canvas canvas(w, h);
  const Box all = canvas.Bounds();
  const float cx = w * 0.5f, cy = h * 0.5f;
  // The card spans y = 8 to 206 of 220. The 14 pixels below it are just what the shadow needs,
  // with a drop of 6 and a softness of 8.
  const auto card = [&](float x, float y) { return Sdf::RoundRect(x, y, cx, cy - 3.f, cx - 8.f, cy - 11.f, 30.f); };
  canvas.Fill(all, [&](float x, float y) { return card(x, y - 6.f); }, Rgba::Hex(0x000000, 0.3f), 8.f);
  canvas.Fill(all, card, [&](float, float y) { return Rgba::Mix(TaskCardTop, TaskCardBottom, y / h); });
  canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(card(x, y) + 2.f, 3.f); }, TaskCardEdge);
  // A soft well behind the icon.
  canvas.Fill(all, [&](float x, float y) { return Sdf::Circle(x, y, 85.f, cy - 3.f, 70.f); }, Rgba::Hex(0xE9D6A6, 0.6f), 10.f);
  return canvas;
}

// This picture and MakeTaskProgressFill have the same size and are meant to match when laid on
// each other. The groove is 2 + 4 = 6 pixels inside the canvas, which is also the fill's inset,
// and its corner of 20 - 4 = 16 equals the fill's. Change the two together.
Picture MakeTaskProgressBack(std::string&) {
  const int w = 340, h = 44;
  Canvas canvas(w, h);
  const Box all = canvas.Bounds();
  const auto bar = [&](float x, float y) { return Sdf::RoundRect(x, y, w * 0.5f, h * 0.5f, w * 0.5f - 2.f, h * 0.5f - 2.f, 20.f); };
  canvas.Fill(all, bar, Rgba::Hex(0x5B4A36));
  canvas.Fill(all, [&](float x, float y) { return bar(x, y) + 4.f; },
              [&](float, float y) { return Rgba::Mix(Rgba::Hex(0x2C2418), Rgba::Hex(0x4A3D2C), y / h); });
  return canvas;
}

Picture MakeTaskProgressFill(std::string&) {
  const int w = 340, h = 44;
  Canvas canvas(w, h);
  const Box all = canvas.Bounds();
  const auto bar = [&](float x, float y) { return Sdf::RoundRect(x, y, w * 0.5f, h * 0.5f, w * 0.5f - 6.f, h * 0.5f - 6.f, 16.f); };
  canvas.Fill(all, bar, [&](float, float y) { return Rgba::Mix(Rgba::Hex(0x9BF0A0), Rgba::Hex(0x2BA84A), y / h); });
  // The gloss stays 3 pixels inside the fill and stops at y = 17, so only the upper part shines.
  canvas.Fill(all, [&](float x, float y) { return std::max(bar(x, y) + 3.f, y - 17.f); }, Rgba::Hex(0xFFFFFF, 0.45f), 2.f);
  return canvas;
}

// The type is compared exactly, and an unknown one is no error: it gets the green badge with "$".
// Only ActiveDay and that last case draw text, so only they depend on a font and can return
// nullopt with `error` set.
Picture MakeTaskIcon(const std::string& type, std::string& error) {
  const int size = 140;
  const float m = size * 0.5f;
  Canvas canvas(size, size);
  const Box all = canvas.Bounds();
  if (type == "WatchVideo") {
    TaskBadge(canvas, m, 62.f, Rgba::Hex(0xE5484D));
    // Subtracting 4 grows the triangle and rounds its corners. Its points reach 16 left and 28
    // right of the centre, which puts its weight near the middle of the badge.
    const auto play = [&](float x, float y) { return Sdf::Triangle(x, y, m - 16.f, m - 26.f, m - 16.f, m + 26.f, m + 28.f, m) - 4.f; };
    canvas.Fill(all, [&](float x, float y) { return play(x, y - 3.f); }, Rgba::Hex(0x000000, 0.25f), 4.f);
    canvas.Fill(all, play, Rgba::Hex(0xFFFFFF));
  } else if (type == "ActiveDay" || type == "ContinueLogin") {
    TaskBadge(canvas, m, 62.f, Rgba::Hex(0x3A8EE6));
    TaskCalendarPage(canvas, m, m);
    if (type == "ContinueLogin") {
      // The two strokes share the point (66, 90), so their round ends join without a notch.
      const auto tick = [&](float x, float y) {
        return Sdf::Union(Sdf::Capsule(x, y, m - 16.f, m + 8.f, m - 4.f, m + 20.f, 5.f),
                          Sdf::Capsule(x, y, m - 4.f, m + 20.f, m + 18.f, m - 4.f, 5.f));
      };
      canvas.Fill(all, tick, Rgba::Hex(0x2EB872));
    } else {
      TextStyle style;
      style.size = 34;
      style.colour = Rgba::Hex(0x2A3566);
      // An empty string means success. On failure the half-painted icon is dropped. The number
      // stands 10 below the centre because the white part of the sheet runs from m - 12 to m + 36.
      if (std::string e = DrawText(canvas, "1", m, m + 10.f, style); !e.empty()) {
        error = e;
        return std::nullopt;
      }
    }
  } else if (type == "PassLevel") {
    TaskBadge(canvas, m, 62.f, Rgba::Hex(0x9B59D0));
    // The head ends at m + 2 and the shaft starts at m - 4, so they overlap and the union has no
    // seam. The gradient below runs from the tip at m - 34 to the shaft's foot at m + 36, 70
    // pixels in all.
    const auto arrow = [&](float x, float y) {
      return Sdf::Union(Sdf::Triangle(x, y, m, m - 34.f, m - 30.f, m + 2.f, m + 30.f, m + 2.f) - 2.f,
                        Sdf::RoundRect(x, y, m, m + 16.f, 13.f, 20.f, 3.f));
    };
    canvas.Fill(all, [&](float x, float y) { return arrow(x, y - 3.f); }, Rgba::Hex(0x000000, 0.25f), 4.f);
    canvas.Fill(all, arrow, [&](float, float y) { return Rgba::Mix(Rgba::Hex(0xFFF6C8), Rgba::Hex(0xF7C531), (y - m + 34.f) / 70.f); });
  } else {
    TaskBadge(canvas, m, 62.f, Rgba::Hex(0x2E9E5B));
    TextStyle style;
    style.size = 70;
    style.colour = Rgba::Hex(0xFFFFFF);
    style.shadowOffset = 3.f;
    if (std::string e = DrawText(canvas, "$", m, m + 2.f, style); !e.empty()) {
      error = e;
      return std::nullopt;
    }
  }
  return canvas;
}

Picture MakeLongTaskIcon(std::string&) {
  // A gold cup on a stand.
  const int size = 140;
  const float m = size * 0.5f;
  Canvas canvas(size, size);
  const Box all = canvas.Bounds();
  TaskBadge(canvas, m, 62.f, Rgba::Hex(0xF39A1E));
  const Rgba gold = Rgba::Hex(0xFFD54A), edge = Rgba::Hex(0xA8740A);
  // The parts meet without gaps: the bowl is an ellipse cut flat at m + 2, the stem runs from m to
  // m + 20 and the foot starts there. The handles are ellipse outlines centred on the bowl's
  // sides. As one distance, the cup gets a single shadow and a single contour.
  const auto cup = [&](float x, float y) {
    const float bowl = std::max(Sdf::Ellipse(x, y, m, m - 22.f, 30.f, 38.f), y - (m - 22.f) - 24.f);
    const float rim = Sdf::RoundRect(x, y, m, m - 30.f, 30.f, 6.f, 3.f);
    const float stem = Sdf::RoundRect(x, y, m, m + 10.f, 6.f, 10.f, 2.f);
    const float foot = Sdf::RoundRect(x, y, m, m + 27.f, 22.f, 7.f, 3.f);
    float d = Sdf::Union(Sdf::Union(bowl, rim), Sdf::Union(stem, foot));
    for (const float side : {-1.f, 1.f}) {
      d = Sdf::Union(d, Sdf::Outline(Sdf::Ellipse(x, y, m + side * 30.f, m - 18.f, 14.f, 16.f), 6.f));
    }
    return d;
  };
  canvas.Fill(all, [&](float x, float y) { return cup(x, y - 3.f); }, Rgba::Hex(0x000000, 0.25f), 4.f);
  // The brightest column is x = 60, 10 left of the centre, and the gold darkens to both sides; x =
  // 90 gives 30 / 40 = 0.75.
  canvas.Fill(all, cup, [&](float x, float) { return Rgba::Mix(gold.Shade(0.45f), gold.Shade(-0.1f), std::fabs(x - m + 10.f) / 40.f); });
  canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(cup(x, y), 2.5f); }, edge);
  canvas.Fill(all, [&](float x, float y) { return Sdf::Star(x, y, m, m - 20.f, 13.f, 5.5f, 5); }, edge.Shade(0.1f));
  return canvas;
}

}  // namespace Tools::Art
