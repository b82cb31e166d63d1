/*
 * Draws a 640 by 320 bank note on a transparent canvas, with colours and ornament chosen by the
 * skin name. DrawNote lays down shadow, paper, skin extras, frames, rosettes, number plate and
 * lettering in that order, each covering what lies below. Most shapes are cut from the single
 * distance function Paper, so the frames, wavy lines and cow patches follow the same outline.
 * Placement that looks random comes from a fixed hash, which keeps repeated runs identical. A
 * lettering error travels up as text, and MakeBankNote then gives no picture.
 */
#include <cmath>
#include <string>

#include "tools/art/ArtPieces.h"
#include "tools/art/Shapes.h"
#include "tools/art/TextStamp.h"

namespace Tools::Art {

// Maps a skin name to its four colours; an unknown name gets plain greys rather than an error.
// Star is the one skin with dark paper, which is why DrawNote shades it differently.
SkinColours ColoursOfSkin(const std::string& skin) {
  const auto make = [](unsigned primary, unsigned dark, unsigned paper, unsigned accent) {
    return SkinColours{Rgba::Hex(primary), Rgba::Hex(dark), Rgba::Hex(paper), Rgba::Hex(accent)};
  };
  if (skin == "1") return make(0x2E9E5B, 0x175C35, 0xE3F5E6, 0xF2C94C);
  if (skin == "2") return make(0x2F6FD6, 0x183E80, 0xE2ECFB, 0xF2C94C);
  if (skin == "3") return make(0x7B4CC2, 0x442578, 0xEEE6F8, 0xF5D76E);
  if (skin == "4") return make(0xE07B22, 0x8A430C, 0xFCEEDD, 0x2E6FD6);
  if (skin == "5") return make(0xC7344A, 0x761C2A, 0xFAE3E6, 0xF2C94C);
  if (skin == "6") return make(0x1A9A9A, 0x0C5858, 0xDFF4F3, 0xF5A25D);
  if (skin == "7") return make(0xC2408F, 0x702252, 0xF9E3F0, 0x6FD3F5);
  if (skin == "Gold") return make(0xD9A520, 0x7A5608, 0xF5D66E, 0xFFF6D0);
  if (skin == "Cow") return make(0x2B2B2B, 0x111111, 0xFBFAF6, 0xF4A6B8);
  if (skin == "Star") return make(0x3A4BB5, 0x151C4D, 0x25306E, 0xFFD54A);
  if (skin == "PP") return make(0x27AE60, 0x145A32, 0xE8F8EE, 0xF2C94C);
  return make(0x888888, 0x444444, 0xEEEEEE, 0xFFFFFF);
}

namespace {

constexpr int W = 640;
constexpr int H = 320;
constexpr float Margin = 14.f;

// Gives a repeatable value from 0 to 1 for an index and a salt. Use a new salt for each new
// property, or it will move in step with an existing one.
float NoteHash(int i, int salt) {
  const unsigned h = static_cast<unsigned>(i) * 2246822519u + static_cast<unsigned>(salt) * 3266489917u;
  const unsigned m = (h ^ (h >> 15)) * 2654435761u;
  return static_cast<float>((m ^ (m >> 13)) & 0xFFFF) / 65535.f;
}

// Signed distance to the note's edge, negative on the paper. Adding a positive number shrinks the
// shape: Paper + 22 is negative only where the point lies more than 22 px inside the edge.
float Paper(float x, float y) { return Sdf::RoundRect(x, y, W * 0.5f, H * 0.5f, W * 0.5f - Margin, H * 0.5f - Margin, 18.f); }

// A round rosette of interlaced lines, the classic guilloche ornament.
void Rosette(Canvas& canvas, float cx, float cy, float radius, const Rgba& fill, const Rgba& lines, int lobes,
             float rings) {
  // The disc is filled first, lighter at its centre, because the lines are blended over it. The
  // box is 2 px larger than the radius so that the edge is not cut off.
  const Box box{cx - radius - 2, cy - radius - 2, cx + radius + 2, cy + radius + 2};
  canvas.Fill(box, [&](float x, float y) { return Sdf::Circle(x, y, cx, cy, radius); },
              [&](float x, float y) {
                const float t = Sdf::Length(x - cx, y - cy) / radius;
                return Rgba::Mix(fill.Shade(0.25f), fill, t);
              });
  const auto mask = [&](float x, float y) { return Sdf::Circle(x, y, cx, cy, radius - 3.f); };
  for (int family = 0; family < 2; ++family) {
    // The second family is shifted by half a sine period, so its crests fall on the first one's
    // troughs and the lines interlace. With 6 lobes the phase is pi / 6.
    const float phase = family * Sdf::Pi / lobes;
    canvas.IsoLines(box,
                    [&](float x, float y) {
                      // Lines appear where this value is whole, so for radius 86 and 6 rings they
                      // lie about 14 px apart, pushed in and out by the sine. The lobe count must
                      // be whole: theta jumps by a full turn at the left side, and only then does
                      // the sine match across the jump.
                      const float r = Sdf::Length(x - cx, y - cy);
                      const float theta = std::atan2(y - cy, x - cx);
                      return r / radius * rings + 0.9f * std::sin(lobes * theta + phase);
                    },
                    mask, lines, 1.3f);
  }
  canvas.Fill(box, [&](float x, float y) { return Sdf::Outline(Sdf::Circle(x, y, cx, cy, radius - 1.5f), 3.f); },
              lines.WithAlpha(0.9f));
}

// Each stage varies the ornament too, so stages differ in more than colour.
struct Ornament {
  int emblemPoints;
  int rosetteLobes;
  float waveLength;
};

// Skins "1" to "7" index the table directly; Gold, Cow, Star and unknown names use the same values
// as stage 1. Testing the size first keeps longer names that begin with a digit out of the table.
Ornament OrnamentOf(const std::string& skin) {
  static constexpr Ornament Stages[] = {{5, 9, 21.f}, {6, 7, 17.f}, {7, 11, 25.f}, {8, 8, 19.f},
                                        {5, 10, 23.f}, {6, 12, 15.f}, {7, 6, 27.f}};
  if (skin.size() == 1 && skin[0] >= '1' && skin[0] <= '7') return Stages[skin[0] - '1'];
  return {5, 9, 21.f};
}

// Returns empty text on success, or the first lettering error. On an error the canvas is left
// partly drawn, so the caller must drop it.
std::string DrawNote(Canvas& canvas, const std::string& skin) {
  const SkinColours c = ColoursOfSkin(skin);
  const Ornament ornament = OrnamentOf(skin);
  const bool star = skin == "Star";
  const Box all = canvas.Bounds();

  // Drop shadow, then the paper with a gentle gradient.
  canvas.Fill(all, [](float x, float y) { return Paper(x, y - 4.f) + 2.f; }, Rgba::Hex(0x000000, 0.35f), 10.f);
  canvas.Fill(all, Paper, [&](float x, float y) {
    // Star paper is already dark, so it is lightened only a little; the 0.35 used for the others
    // would wash out its night look. The main colour is then mixed in, from 6 percent at the sides
    // to 12 percent in the middle.
    const Rgba top = c.paper.Shade(star ? 0.08f : 0.35f);
    const Rgba bottom = c.paper.Shade(star ? -0.25f : -0.06f);
    return Rgba::Mix(Rgba::Mix(top, bottom, y / H), c.primary, 0.06f + 0.06f * std::sin(x / W * Sdf::Pi));
  });

  // Taking the larger of two distances keeps just the area inside both, here the paper and a
  // slanted band. The band is centred on x = 330 at the top and x = 522 at the bottom.
  if (skin == "Gold") {
    // A diagonal sheen across the gold paper.
    canvas.Fill(all, [](float x, float y) { return std::max(Paper(x, y), std::fabs((x - 0.6f * y) - 330.f) - 60.f); },
                Rgba::Hex(0xFFFFFF, 0.35f), 40.f);
  }
  // Two families of wavy lines across the paper cross each other like engraved banknote work.
  const auto inner = [](float x, float y) { return Paper(x, y) + 22.f; };
  const Rgba lineColour = c.primary.WithAlpha(star ? 0.5f : 0.32f);
  const float k = ornament.waveLength;
  canvas.IsoLines(all, [k](float x, float y) { return (y + 9.f * std::sin(x / k) + 5.f * std::sin(x / 57.f)) / 8.f; },
                  inner, lineColour, 1.1f);
  canvas.IsoLines(all, [k](float x, float y) { return (y - 9.f * std::sin(x / k + 1.7f) + 4.f * std::cos(x / 43.f)) / 8.f; },
                  inner, lineColour, 1.1f);

  if (skin == "Cow") {
    // Cow patches, each a cluster of overlapping round blobs, kept on the paper.
    const float spots[6][3] = {{300, 250, 24}, {560, 170, 22}, {196, 276, 13}, {110, 250, 20}, {250, 96, 16}, {545, 262, 14}};
    for (int i = 0; i < 6; ++i) {
      const float bx = spots[i][0];
      const float by = spots[i][1];
      const float size = spots[i][2];
      // A blob's centre is at most 0.9 sizes away and its radius at most 0.8 sizes, so the
      // farthest reach is 1.7 and a box of 2.2 sizes holds the whole patch.
      canvas.Fill({bx - size * 2.2f, by - size * 2.2f, bx + size * 2.2f, by + size * 2.2f},
                  [&](float x, float y) {
                    float d = Sdf::Circle(x, y, bx, by, size);
                    // This k counts blobs and hides the wave length above. The step of 7 per patch
                    // gives each blob its own hash index. The smaller distance joins the circles
                    // into one shape, and the max below keeps it 6 px inside the paper.
                    for (int k = 0; k < 4; ++k) {
                      const float a = NoteHash(i * 7 + k, 11) * 2.f * Sdf::Pi;
                      d = std::min(d, Sdf::Circle(x, y, bx + std::cos(a) * size * 0.9f, by + std::sin(a) * size * 0.8f,
                                                  size * (0.45f + NoteHash(i * 7 + k, 13) * 0.35f)));
                    }
                    return std::max(d, Paper(x, y) + 6.f);
                  },
                  Rgba::Hex(0x1E1E1E, 0.92f), 1.5f);
    }
  }
  if (star) {
    for (int i = 0; i < 26; ++i) {
      const float sx = 30.f + NoteHash(i, 17) * (W - 60.f);
      const float sy = 30.f + NoteHash(i, 19) * (H - 60.f);
      const float r = 4.f + NoteHash(i, 23) * 7.f;
      canvas.Fill({sx - r, sy - r, sx + r, sy + r}, [&](float x, float y) { return Sdf::Star(x, y, sx, sy, r, r * 0.45f, 5); },
                  c.accent.WithAlpha(0.55f + NoteHash(i, 29) * 0.4f));
    }
  }

  // Borders: a strong outer frame and a fine inner one.
  canvas.Fill(all, [](float x, float y) { return Sdf::Outline(Paper(x, y) + 5.f, 7.f); }, c.dark);
  canvas.Fill(all, [](float x, float y) { return Sdf::Outline(Paper(x, y) + 20.f, 2.f); }, c.primary.WithAlpha(0.9f));
  // Corner ornaments.
  const float inset = 52.f;
  const float corners[4][2] = {{inset, inset}, {W - inset, inset}, {inset, H - inset}, {W - inset, H - inset}};
  // Drawn after the frames on purpose of layering: a corner rosette reaches from 24 to 80 px,
  // across the fine frame, and must cover it.
  for (const auto& corner : corners) Rosette(canvas, corner[0], corner[1], 28.f, c.primary, c.paper.Shade(0.6f), 6, 3.5f);

  // The emblem: a large rosette with a star medallion.
  const float ex = W * 0.25f, ey = H * 0.5f;
  Rosette(canvas, ex, ey, 86.f, c.primary, c.paper.Shade(0.55f), ornament.rosetteLobes, 6.f);
  canvas.Fill({ex - 50, ey - 50, ex + 50, ey + 50}, [&](float x, float y) { return Sdf::Circle(x, y, ex, ey, 44.f); },
              [&](float, float y) { return Rgba::Mix(c.accent.Shade(0.35f), c.accent.Shade(-0.2f), (y - ey + 44.f) / 88.f); });
  canvas.Fill({ex - 50, ey - 50, ex + 50, ey + 50},
              [&](float x, float y) { return Sdf::Outline(Sdf::Circle(x, y, ex, ey, 44.f), 3.f); }, c.dark);
  // Stars with more than 6 points get a larger inner radius, 17 instead of 14, so their points are
  // shallower.
  canvas.Fill({ex - 40, ey - 40, ex + 40, ey + 40}, [&](float x, float y) { return Sdf::Star(x, y, ex, ey + 2.f, 32.f, ornament.emblemPoints > 6 ? 17.f : 14.f, ornament.emblemPoints); },
              c.dark.WithAlpha(0.85f));

  // The number area: a clear cartouche the stack's label is drawn in.
  const float nx = W * 0.64f, ny = H * 0.52f;
  canvas.Fill(all, [&](float x, float y) { return Sdf::RoundRect(x, y, nx, ny, 130.f, 62.f, 40.f); },
              c.dark.WithAlpha(0.25f), 8.f);
  // The nearly opaque-looking plate hides the wavy lines where the number goes. Its left edge, at
  // about x = 284, stays clear of the emblem, which ends at x = 246.
  canvas.Fill(all, [&](float x, float y) { return Sdf::RoundRect(x, y, nx, ny, 126.f, 58.f, 36.f); },
              [&](float, float y) {
                return Rgba::Mix(c.paper.Shade(star ? 0.2f : 0.7f), c.paper.Shade(star ? -0.1f : 0.3f), (y - ny + 58.f) / 116.f);
              });
  canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(Sdf::RoundRect(x, y, nx, ny, 126.f, 58.f, 36.f), 4.f); },
              c.primary);
  canvas.Fill(all, [&](float x, float y) { return Sdf::Outline(Sdf::RoundRect(x, y, nx, ny, 116.f, 48.f, 28.f), 1.5f); },
              c.primary.WithAlpha(0.6f));

  // Lettering: the issuer across the top and a serial number below.
  TextStyle title;
  title.font = "DejaVuSerif-Bold";
  title.size = 22;
  title.colour = star ? c.accent : c.dark;
  title.outline = 2.f;
  title.outlineColour = c.paper.Shade(star ? -0.1f : 0.5f);
  if (std::string e = DrawText(canvas, "SWIPE  RESERVE  NOTE", W * 0.62f, 46.f, title); !e.empty()) return e;
  TextStyle serial;
  serial.font = "DejaVuSansMono-Bold";
  serial.size = 16;
  serial.colour = star ? c.accent.Shade(0.3f) : c.primary.Shade(-0.3f);
  serial.outline = 2.f;
  serial.outlineColour = title.outlineColour;
  // The serial depends on the skin name alone, so it is the same on each run. For "1" the sum is 1
  // + 49 = 50, giving 1395953.
  const std::string number = "NS " + std::to_string(1000003 + 7919 * static_cast<int>(skin.size() + skin[0]));
  if (std::string e = DrawText(canvas, number, W * 0.64f, H - 44.f, serial); !e.empty()) return e;
  return {};
}

}  // namespace

// Overwrites error on each call, so success also clears an older text.
Picture MakeBankNote(const std::string& skin, std::string& error) {
  Canvas canvas(W, H);
  error = DrawNote(canvas, skin);
  if (!error.empty()) return std::nullopt;
  return canvas;
}

}  // namespace Tools::Art
