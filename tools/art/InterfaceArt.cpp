/*
 * Draws the interface pictures from code: a button, panels, loading screen parts, prop badges,
 * icons and a gift box. A maker opens a canvas of fixed size and paints it back to front with
 * Fill, pairing a shape function with a colour or a paint function. Shapes are signed distances in
 * pixels, negative inside, so adding to one shrinks the shape, subtracting grows it, and sampling
 * at y minus a few pixels moves it down. Makers share no state, but the order of fills inside one
 * matters because later paint covers earlier. The logo and the badges draw text, which can fail;
 * they then pass on the message and return an empty picture.
 */
#include <cmath>

#include "tools/art/ArtPieces.h"
#include "tools/art/Shapes.h"
#include "tools/art/TextStamp.h"

namespace Tools::Art {

// The same rounded body is painted three times at different heights: a blurred shadow 14 px down,
// a darker copy 8 px down, and the face. The 8 px of the darker copy left uncovered below the face
// give the button its thickness.
Picture MakeButton(unsigned rgb, std::string&) {
  const int w = 360, h = 140;
  const Rgba colour = Rgba::Hex(rgb);
  Canvas canvas(w, h);
  const Box all = canvas.Bounds();
  const float cx = w * 0.5f;
  // Half sizes of 164 by 48 around (180, 60) put the face at x 16 to 344 and y 12 to 108. The
  // space below it in the 140 px canvas holds the lip and the shadow, so a larger dy needs a
  // taller canvas.
  const auto body = [&](float x, float y, float dy) { return Sdf::RoundRect(x, y, cx, 60.f + dy, 164.f, 48.f, 34.f); };
  canvas.Fill(all, [&](float x, float y) { return body(x, y, 14.f); }, Rgba::Hex(0x000000, 0.35f), 12.f);
  canvas.Fill(all, [&](float x, float y) { return body(x, y, 8.f); }, colour.Shade(-0.35f));
  // The face starts at y 12 and is 96 px high, so the mix runs from 0 at its top to 1 at its
  // bottom. Moving or resizing the body means changing both numbers here.
  canvas.Fill(all, [&](float x, float y) { return body(x, y, 0.f); },
              [&](float, float y) { return Rgba::Mix(colour.Shade(0.25f), colour.Shade(-0.08f), (y - 12.f) / 96.f); });
  canvas.Fill(all, [&](float x, float y) { return Sdf::RoundRect(x, y, cx, 36.f, 146.f, 16.f, 16.f); }, Rgba::Hex(0xFFFFFF, 0.28f), 3.f);
  canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(body(x, y, 0.f), 3.f); }, colour.Shade(-0.25f).WithAlpha(0.8f));
  return canvas;
}

// The dark and light panels share one outline and one shadow shape and differ in colour and
// opacity alone, so they can stand in for each other without any change of size.
Picture MakePanel(bool dark, std::string&) {
  // Corners are 40 px round inside 48 px borders, so the middle stretches cleanly.
  const int size = 256;
  Canvas canvas(size, size);
  const Box all = canvas.Bounds();
  const float m = size * 0.5f;
  // The body is centred 2 px above the middle and spans x 12 to 244 and y 12 to 240. That leaves
  // 16 px below it against 12 px above, room for the shadow that falls 5 px lower.
  const auto back = [&](float x, float y) { return Sdf::RoundRect(x, y, m, m - 2.f, m - 12.f, m - 14.f, 36.f); };
  canvas.Fill(all, [&](float x, float y) { return back(x, y - 5.f); }, Rgba::Hex(0x000000, dark ? 0.45f : 0.25f), 10.f);
  if (dark) {
    canvas.Fill(all, back, [&](float, float y) { return Rgba::Mix(Rgba::Hex(0x2A3566, 0.94f), Rgba::Hex(0x18204A, 0.94f), y / size); });
    canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(back(x, y) + 3.f, 3.f); }, Rgba::Hex(0x6C7BD6, 0.9f));
  } else {
    canvas.Fill(all, back, [&](float, float y) { return Rgba::Mix(Rgba::Hex(0xFFFFFF), Rgba::Hex(0xF3EEE2), y / size); });
    canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(back(x, y) + 3.f, 3.f); }, Rgba::Hex(0xE3C77A));
  }
  return canvas;
}

// One fill draws the whole fan of rays: the shape function folds the angle around the centre so
// that a single ray repeats 16 times, and the paint fades it with distance from the centre.
Picture MakeLightRay(std::string&) {
  const int size = 512;
  Canvas canvas(size, size);
  const float m = size * 0.5f;
  const int rays = 16;
  canvas.Fill(canvas.Bounds(),
              [&](float x, float y) {
                const float angle = std::atan2(y - m, x - m);
                const float sector = 2.f * Sdf::Pi / rays;
                // The remainder gives the signed angle to the nearest ray centre, and fabs makes
                // both sides alike. With 16 rays a sector is 22.5 degrees, so this runs from 0 to
                // 11.25 degrees; a ray covers the first 5.85, a little over half of the sector.
                const float local = std::fabs(std::remainder(angle, sector));
                const float r = Sdf::Length(x - m, y - m);
                // Width of a ray grows with the radius: a distance in pixels across it.
                return (local - sector * 0.26f) * r;
              },
              [&](float x, float y) {
                const float r = Sdf::Length(x - m, y - m) / m;
                // Opacity falls from 0.85 at the centre to 0.425 at radius 128 and to 0 at 256.
                // The clamp matters in the corners, which lie farther out than 256 and would
                // otherwise get a negative alpha.
                return Rgba::Hex(0xFFF4C2, std::clamp(0.85f * (1.f - r), 0.f, 1.f));
              },
              2.f);
  // A small disc with a very wide soft edge covers the point where the rays meet and become too
  // thin to draw well.
  canvas.Fill(canvas.Bounds(), [&](float x, float y) { return Sdf::Circle(x, y, m, m, 60.f); }, Rgba::Hex(0xFFFBE6, 0.8f), 90.f);
  return canvas;
}

// Two tilted notes are painted first and the straight one last, so it lies on top. The mark and
// the printed lines are then placed for that front note, and the title goes below. If either text
// fails, the partly painted canvas is dropped and error holds the reason.
Picture MakeLoadingLogo(std::string& error) {
  const int w = 720, h = 400;
  Canvas canvas(w, h);
  const Box all = canvas.Bounds();
  const float cx = w * 0.5f;
  // A fan of three notes.
  const unsigned colours[3] = {0x2F6FD6, 0xC7344A, 0x2E9E5B};
  // The last angle must stay 0: the mark and lines added after the loop use plain canvas
  // coordinates and would not follow a tilted front note.
  const float angles[3] = {-0.22f, 0.2f, 0.f};
  for (int i = 0; i < 3; ++i) {
    const float a = angles[i];
    const float ca = std::cos(a), sa = std::sin(a);
    const float ox = cx + (i == 0 ? -36.f : i == 1 ? 36.f : 0.f), oy = 130.f;
    const auto note = [&](float x, float y, float inset) {
      const float dx = x - ox, dy = y - oy;
      // Turns the canvas point into the note's own axes, so an upright rectangle can be tested
      // there and appears tilted on the canvas.
      const float rx = dx * ca + dy * sa, ry = -dx * sa + dy * ca;
      return Sdf::RoundRect(rx, ry, 0.f, 0.f, 150.f - inset, 72.f - inset, 12.f);
    };
    const Rgba colour = Rgba::Hex(colours[i]);
    // The 6 px drop is applied before the rotation, so the shadows fall straight down whatever the
    // tilt of the note.
    canvas.Fill(all, [&](float x, float y) { return note(x, y - 6.f, 0.f); }, Rgba::Hex(0x000000, 0.3f), 10.f);
    canvas.Fill(all, [&](float x, float y) { return note(x, y, 0.f); }, colour.Shade(0.75f));
    canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(note(x, y, 4.f), 6.f); }, colour);
    // The disc sits 80 px left of the note's middle in the note's own axes. On the front note that
    // is (280, 130), the same point where the currency mark is drawn later.
    canvas.Fill(all, [&](float x, float y) {
      const float dx = x - ox, dy = y - oy;
      return Sdf::Circle(dx * ca + dy * sa, -dx * sa + dy * ca, -80.f, 0.f, 34.f);
    }, colour.Shade(0.2f));
  }
  // The front note gets a face: a coin mark and two printed lines.
  const float fx = cx - 80.f, fy = 130.f;
  TextStyle mark;
  mark.size = 44;
  mark.colour = Rgba::Hex(0xFFFFFF);
  // DrawText returns an empty string on success and a message otherwise, so a non-empty result
  // ends the drawing.
  if (std::string e = DrawText(canvas, "$", fx, fy, mark); !e.empty()) {
    error = e;
    return std::nullopt;
  }
  for (int k = 0; k < 2; ++k) {
    const float ly = fy - 14.f + k * 28.f;
    // Both lines start at x 340; the first ends at 470 and the second 40 px shorter at 430, like
    // lines of print.
    canvas.Fill(all, [&](float x, float y) { return Sdf::Capsule(x, y, cx - 20.f, ly, cx + 110.f - k * 40.f, ly, 6.f); },
                Rgba::Hex(0x2E9E5B, 0.55f));
  }
  TextStyle style;
  style.size = 96;
  style.colour = Rgba::Hex(0xFFD54A);
  style.outline = 7.f;
  style.outlineColour = Rgba::Hex(0x6B3E00);
  style.shadowOffset = 8.f;
  style.shadowColour = Rgba::Hex(0x000000, 0.35f);
  if (std::string e = DrawText(canvas, "NOTE SWIPE", cx, 300.f, style); !e.empty()) {
    error = e;
    return std::nullopt;
  }
  return canvas;
}

Picture MakeLoadingBarFrame(std::string&) {
  const int w = 800, h = 72;
  Canvas canvas(w, h);
  const Box all = canvas.Bounds();
  // The corner radius of 28 equals the half height, 36 minus 8, which makes the ends full half
  // circles. The margin of 6 to 8 px leaves space for the shadow.
  const auto pill = [&](float x, float y) { return Sdf::RoundRect(x, y, w * 0.5f, h * 0.5f, w * 0.5f - 6.f, h * 0.5f - 8.f, 28.f); };
  canvas.Fill(all, [&](float x, float y) { return pill(x, y - 3.f); }, Rgba::Hex(0x000000, 0.3f), 6.f);
  canvas.Fill(all, pill, Rgba::Hex(0x1B2040, 0.85f));
  canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(pill(x, y) + 2.f, 4.f); }, Rgba::Hex(0xFFFFFF, 0.9f));
  return canvas;
}

// The fill is 24 px narrower and 28 px lower than the frame's canvas, so centred on it there is a
// border of 12 px at the sides and 14 px above and below.
Picture MakeLoadingBarFill(std::string&) {
  const int w = 776, h = 44;
  Canvas canvas(w, h);
  const Box all = canvas.Bounds();
  const auto pill = [&](float x, float y) { return Sdf::RoundRect(x, y, w * 0.5f, h * 0.5f, w * 0.5f - 1.f, h * 0.5f - 1.f, 21.f); };
  canvas.Fill(all, pill, [&](float x, float y) {
    const Rgba base = Rgba::Mix(Rgba::Hex(0x7CE36B), Rgba::Hex(0x2EB872), x / w);
    // A hard step instead of a gradient: the part above y 19.8 is lighter, which reads as a shine
    // along the bar.
    return y < h * 0.45f ? base.Shade(0.2f) : base;
  });
  // Diagonal candy stripes.
  canvas.IsoLines(all, [](float x, float y) { return (x + y) / 28.f; }, [&](float x, float y) { return pill(x, y) + 2.f; },
                  Rgba::Hex(0xFFFFFF, 0.18f), 9.f);
  return canvas;
}

// Twelve spokes stand 30 degrees apart. Starting at minus 90 degrees puts the first at the top,
// and since y grows downwards the rest follow clockwise. Opacity climbs from 0.15 on the first to
// 1 on the last, so the bright end leads a clockwise turn.
Picture MakeSpinner(std::string&) {
  const int size = 128;
  Canvas canvas(size, size);
  const float m = size * 0.5f;
  for (int i = 0; i < 12; ++i) {
    const float a = i * Sdf::Pi / 6.f - Sdf::Pi / 2.f;
    const float x0 = m + std::cos(a) * 30.f, y0 = m + std::sin(a) * 30.f;
    const float x1 = m + std::cos(a) * 52.f, y1 = m + std::sin(a) * 52.f;
    canvas.Fill(canvas.Bounds(), [&](float x, float y) { return Sdf::Capsule(x, y, x0, y0, x1, y1, 6.f); },
                Rgba::Hex(0xFFFFFF, 0.15f + 0.85f * i / 11.f));
  }
  return canvas;
}

namespace {

// Common base of the prop badges: a shadow, a white disc of radius 70, a coloured disc of radius
// 62 that leaves an 8 px white rim, a highlight and the label. The caller picks a text size that
// suits its label, as nothing here measures the width. Returns an empty picture with error set
// when the text cannot be drawn.
Picture Badge(const Rgba& colour, const std::string& label, int textSize, std::string& error) {
  const int size = 160;
  Canvas canvas(size, size);
  const Box all = canvas.Bounds();
  const float m = size * 0.5f;
  canvas.Fill(all, [&](float x, float y) { return Sdf::Circle(x, y, m, m + 5.f, 70.f); }, Rgba::Hex(0x000000, 0.35f), 8.f);
  canvas.Fill(all, [&](float x, float y) { return Sdf::Circle(x, y, m, m, 70.f); }, Rgba::Hex(0xFFFFFF));
  canvas.Fill(all, [&](float x, float y) { return Sdf::Circle(x, y, m, m, 62.f); },
              [&](float, float y) { return Rgba::Mix(colour.Shade(0.35f), colour.Shade(-0.2f), (y - m + 62.f) / 124.f); });
  canvas.Fill(all, [&](float x, float y) { return Sdf::Ellipse(x, y, m, m - 34.f, 40.f, 16.f); }, Rgba::Hex(0xFFFFFF, 0.3f), 4.f);
  TextStyle style;
  style.size = textSize;
  style.colour = Rgba::Hex(0xFFFFFF);
  style.outline = 4.f;
  style.outlineColour = colour.Shade(-0.55f);
  if (std::string e = DrawText(canvas, label, m, m + 4.f, style); !e.empty()) {
    error = e;
    return std::nullopt;
  }
  return canvas;
}

}  // namespace

Picture MakePropX10(std::string& error) { return Badge(Rgba::Hex(0xF39A1E), "x10", 54, error); }

// Takes the finished badge and paints two curved arrows over it, half a turn apart. The centre of
// 80 used below is half of the badge's 160 px canvas and has to change with it.
Picture MakePropAuto(std::string& error) {
  Picture badge = Badge(Rgba::Hex(0x3A8EE6), "AUTO", 34, error);
  // Badge has already filled in error, so the empty picture is passed on as it is, and the canvas
  // is not touched.
  if (!badge) return badge;
  // Circling arrows around the label say "repeats by itself".
  const float m = 80.f;
  for (int k = 0; k < 2; ++k) {
    const float start = k * Sdf::Pi;
    badge->Fill(badge->Bounds(),
                [&](float x, float y) {
                  const float r = Sdf::Length(x - m, y - m);
                  const float a = std::atan2(y - m, x - m);
                  // Measures the angle from the middle of the arc, wrapped to plus or minus half a
                  // turn. For the second arc the middle is at 4.34 radians while atan2 reports
                  // -1.94 there; the difference of -6.28 wraps to 0, so the arc has no break at
                  // the seam.
                  const float local = std::remainder(a - start - 1.2f, 2.f * Sdf::Pi);
                  const float arc = std::fabs(r - 50.f) - 3.5f;
                  // The larger of the two values keeps only points inside both the 7 px wide ring
                  // and the span of 1 radian either side. Multiplying the angle by r turns it into
                  // pixels, to match the ring's distance.
                  return std::max(arc, (std::fabs(local) - 1.0f) * r);
                },
                Rgba::Hex(0xFFFFFF, 0.95f));
    // The arc ends 1 radian past its middle at 1.2, hence 2.2. The arrowhead sits there, pointing
    // 12 px along the direction of turning, with its base 10 px to either side along the radius.
    const float tip = start + 2.2f;
    const float tx = m + std::cos(tip) * 50.f, ty = m + std::sin(tip) * 50.f;
    const float dx = -std::sin(tip), dy = std::cos(tip);
    const float nx = std::cos(tip), ny = std::sin(tip);
    badge->Fill(badge->Bounds(),
                [&](float x, float y) {
                  return Sdf::Triangle(x, y, tx + dx * 12.f, ty + dy * 12.f, tx + nx * 10.f, ty + ny * 10.f, tx - nx * 10.f,
                                       ty - ny * 10.f);
                },
                Rgba::Hex(0xFFFFFF, 0.95f));
  }
  return badge;
}

// The shaft begins at y 44, above the head's base at 50, so the union has no gap between them. The
// same shape serves the shadow, a copy grown by 3 px for the white border, and the gradient face.
Picture MakeArrow(std::string&) {
  const int size = 96;
  Canvas canvas(size, size);
  const Box all = canvas.Bounds();
  const auto arrow = [](float x, float y) {
    const float head = Sdf::Triangle(x, y, 48.f, 10.f, 86.f, 50.f, 10.f, 50.f);
    const float shaft = Sdf::RoundRect(x, y, 48.f, 66.f, 16.f, 22.f, 4.f);
    return Sdf::Union(head, shaft) - 2.f;
  };
  canvas.Fill(all, [&](float x, float y) { return arrow(x, y - 3.f); }, Rgba::Hex(0x000000, 0.3f), 5.f);
  canvas.Fill(all, [&](float x, float y) { return arrow(x, y) - 3.f; }, Rgba::Hex(0xFFFFFF));
  canvas.Fill(all, arrow, [](float, float y) { return Rgba::Mix(Rgba::Hex(0x8CF06A), Rgba::Hex(0x22A85A), y / 96.f); });
  return canvas;
}

Picture MakeSparkle(std::string&) {
  const int size = 64;
  Canvas canvas(size, size);
  canvas.Fill(canvas.Bounds(), [](float x, float y) { return Sdf::Circle(x, y, 32.f, 32.f, 8.f); }, Rgba::Hex(0xFFFFFF, 0.6f), 16.f);
  canvas.Fill(canvas.Bounds(), [](float x, float y) { return Sdf::Star(x, y, 32.f, 32.f, 30.f, 6.f, 4); }, Rgba::Hex(0xFFFFFF), 1.5f);
  return canvas;
}

}  // namespace Tools::Art

namespace Tools::Art {

// Painted from the ground up: shadow, box, lid, ribbons, bow, knot and shine. The lid is 14 px
// wider than the box on either side and covers its top edge.
Picture MakeGiftBox(std::string&) {
  const int size = 256;
  Canvas canvas(size, size);
  const Box all = canvas.Bounds();
  const Rgba box = Rgba::Hex(0xE5484D);
  const Rgba ribbon = Rgba::Hex(0xF7C531);
  const float cx = 128.f;
  canvas.Fill(all, [&](float x, float y) { return Sdf::Ellipse(x, y, cx, 226.f, 92.f, 14.f); }, Rgba::Hex(0x000000, 0.3f), 10.f);
  // The box with its side in shadow, then the lid.
  canvas.Fill(all, [&](float x, float y) { return Sdf::RoundRect(x, y, cx, 162.f, 82.f, 62.f, 10.f); },
              [&](float x, float) { return x < cx ? box.Shade(0.08f) : box.Shade(-0.18f); });
  canvas.Fill(all, [&](float x, float y) { return Sdf::RoundRect(x, y, cx, 92.f, 96.f, 22.f, 10.f); },
              [&](float, float y) { return Rgba::Mix(box.Shade(0.25f), box, (y - 70.f) / 44.f); });
  canvas.Fill(all, [&](float x, float y) { return Sdf::RoundRect(x, y, cx, 160.f, 16.f, 64.f, 2.f); }, ribbon.Shade(-0.1f));
  // The box ribbon reaches up to y 96 and so runs over the lower part of the lid. This wider strip
  // must come after it to hide that overlap.
  canvas.Fill(all, [&](float x, float y) { return Sdf::RoundRect(x, y, cx, 92.f, 18.f, 22.f, 2.f); }, ribbon);
  // The bow: two loops and a knot.
  for (const float side : {-1.f, 1.f}) {
    // The sign of side mirrors both the offset and the tilt, so one formula gives the left and the
    // right loop. The knot is painted afterwards, over the place where they meet.
    const auto loop = [&](float x, float y) {
      const float dx = x - (cx + side * 34.f), dy = y - 52.f;
      const float a = side * 0.45f, ca = std::cos(a), sa = std::sin(a);
      return Sdf::Ellipse(dx * ca + dy * sa, -dx * sa + dy * ca, 0.f, 0.f, 38.f, 20.f);
    };
    canvas.Fill(all, loop, ribbon);
    canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(loop(x, y) + 6.f, 4.f); }, ribbon.Shade(-0.3f));
  }
  canvas.Fill(all, [&](float x, float y) { return Sdf::Circle(x, y, cx, 64.f, 15.f); }, ribbon.Shade(-0.15f));
  canvas.Fill(all, [&](float x, float y) { return Sdf::Ellipse(x, y, cx - 52.f, 84.f, 18.f, 6.f); }, Rgba::Hex(0xFFFFFF, 0.4f), 3.f);
  return canvas;
}

Picture MakeCountDownRing(std::string&) {
  const int size = 200;
  Canvas canvas(size, size);
  const float m = size * 0.5f;
  canvas.Fill(canvas.Bounds(), [&](float x, float y) { return Sdf::Outline(Sdf::Circle(x, y, m, m, 84.f), 22.f); },
              [&](float, float y) { return Rgba::Mix(Rgba::Hex(0xFFE27A), Rgba::Hex(0xF39A1E), y / size); });
  // Adding 8 to the ring's distance narrows it from both edges, which leaves a slim soft highlight
  // along the middle of the band.
  canvas.Fill(canvas.Bounds(), [&](float x, float y) { return Sdf::Outline(Sdf::Circle(x, y, m, m, 84.f), 22.f) + 8.f; },
              Rgba::Hex(0xFFFFFF, 0.35f), 4.f);
  return canvas;
}

Picture MakeClose(std::string&) {
  const int size = 96;
  Canvas canvas(size, size);
  const Box all = canvas.Bounds();
  const float m = 48.f;
  canvas.Fill(all, [&](float x, float y) { return Sdf::Circle(x, y, m, m + 3.f, 40.f); }, Rgba::Hex(0x000000, 0.3f), 5.f);
  canvas.Fill(all, [&](float x, float y) { return Sdf::Circle(x, y, m, m, 40.f); }, Rgba::Hex(0xFFFFFF));
  canvas.Fill(all, [&](float x, float y) { return Sdf::Circle(x, y, m, m, 34.f); },
              [&](float, float y) { return Rgba::Mix(Rgba::Hex(0xF26B6F), Rgba::Hex(0xC73035), (y - 14.f) / 68.f); });
  // The strokes reach about 25 px from the centre, round ends included, so the cross stays well
  // inside the red disc of radius 34.
  canvas.Fill(all,
              [&](float x, float y) {
                return Sdf::Union(Sdf::Capsule(x, y, m - 14.f, m - 14.f, m + 14.f, m + 14.f, 5.5f),
                                  Sdf::Capsule(x, y, m + 14.f, m - 14.f, m - 14.f, m + 14.f, 5.5f));
              },
              Rgba::Hex(0xFFFFFF));
  return canvas;
}

Picture MakeCheck(std::string&) {
  const int size = 96;
  Canvas canvas(size, size);
  const Box all = canvas.Bounds();
  // Both strokes share the point (40, 68), where their round ends merge into a smooth corner. The
  // width is a parameter so that the white copy at 12 leaves a 4 px border around the green one at
  // 8.
  const auto tick = [](float x, float y, float width) {
    return Sdf::Union(Sdf::Capsule(x, y, 22.f, 50.f, 40.f, 68.f, width), Sdf::Capsule(x, y, 40.f, 68.f, 76.f, 28.f, width));
  };
  canvas.Fill(all, [&](float x, float y) { return tick(x, y - 3.f, 10.f); }, Rgba::Hex(0x000000, 0.3f), 5.f);
  canvas.Fill(all, [&](float x, float y) { return tick(x, y, 12.f); }, Rgba::Hex(0xFFFFFF));
  canvas.Fill(all, [&](float x, float y) { return tick(x, y, 8.f); }, Rgba::Hex(0x2EB872));
  return canvas;
}

}  // namespace Tools::Art
