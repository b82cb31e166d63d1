/*
 * Paints a draw list into a buffer of four-byte pixels by testing pixel centres against each
 * quad's edges. ReferenceDraw cuts a quad's clip to the target, then picks DrawRect for upright
 * quads or two DrawTriangle calls for the rest. Both turn edges into half-open pixel ranges
 * through FirstCentreAtOrAfter, choose the nearest texel, and hand each pixel to Blend. Blend
 * reads what earlier quads left in the target, so the order of the list decides the picture.
 */
#include "tests/platform/render/ReferenceRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/engine/Assets.h"

namespace RenderTest {
namespace {

using namespace Engine;

// Divides by 255 and rounds to nearest without a division, for products up to 255 * 255. For 200 *
// 128 = 25600: adding 128 gives 25728, adding its high byte 100 gives 25828, and the shift leaves
// 100.
std::uint32_t Div255(std::uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

std::uint32_t ToByte(float v) { return static_cast<std::uint32_t>(Mathf::Clamp01(v) * 255.f + 0.5f); }

// The source pixel times the quad's colour, blended "over" with straight alpha.
void Blend(std::uint8_t* dst, const std::uint8_t* src, const Color& color) {
  const std::uint32_t m[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
  std::uint32_t s[4];
  for (int k = 0; k < 4; ++k) s[k] = Div255(src[k] * m[k]);
  // A texel of 200 with alpha 128 over 40, untinted, gives 200 * 128 + 40 * 127 = 30680, which
  // Div255 turns into 120. The two weights sum to 255, so the result can't leave the byte range.
  const std::uint32_t keep = 255 - s[3];
  for (int k = 0; k < 3; ++k) dst[k] = static_cast<std::uint8_t>(Div255(s[k] * s[3] + dst[k] * keep));
  // Alpha is blended with a source value of 255, so an opaque target stays at 255.
  dst[3] = static_cast<std::uint8_t>(Div255(s[3] * 255 + dst[3] * keep));
}

// Pixel i has its centre at i + 0.5, so an edge at 20.4 gives 20 and one at 20.6 gives 21. Used
// for both the inclusive start and the exclusive end of a range, it gives a pixel on a shared edge
// to one side only. The limits are applied before the cast, since a huge float doesn't fit an int;
// NaN fails the first test and gives low.
int FirstCentreAtOrAfter(float edge, int low, int high) {
  const float first = std::ceil(edge - 0.5f);
  if (!(first > static_cast<float>(low))) return low;
  if (first >= static_cast<float>(high)) return high;
  return static_cast<int>(first);
}

// The comparisons send NaN to 0 as well as negatives. With high at width - 0.5, the cast can't go
// past the last texel: for width 8, 7.5 becomes 7.
int Texel(float value, float high) { return static_cast<int>(value > 0.f ? (value < high ? value : high) : 0.f); }

// The limit of 2^20 texels keeps the cast and the later stepping well inside 64 bits. Rounding is
// downwards, so -0.25 becomes -16384 and still shifts to texel -1 before it is clamped.
std::int64_t Fixed(double value) {
  constexpr double Reach = 1 << 20;
  const double kept = value > -Reach ? (value < Reach ? value : Reach) : -Reach;
  return static_cast<std::int64_t>(std::floor(kept * 65536.0));
}

std::uint8_t* PixelAt(const PixelTarget& target, int x, int y) {
  return target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch + x * 4;
}

// Does no range check: u and v must already be clamped to the texture.
const std::uint8_t* TexelAt(const Texture& texture, std::int64_t u, std::int64_t v) {
  return texture.Pixels().data() + (v * texture.Width() + u) * 4;
}

// Stands in for the texel of an untextured quad; 255 times the colour, over 255, leaves the colour
// as it is.
constexpr std::uint8_t White[4] = {255, 255, 255, 255};

// Reads only corners 0, 1 and 3, so the quad must have passed the upright test in ReferenceDraw. A
// quad without width or height gets an empty range, and the divisions by its size below are then
// never used.
void DrawRect(const DrawQuad& quad, const PixelTarget& target, const PixelRect& clip) {
  const auto& c = quad.corners;
  const float left = std::min(c[0].x, c[1].x), right = std::max(c[0].x, c[1].x);
  const float top = std::min(c[0].y, c[3].y), bottom = std::max(c[0].y, c[3].y);
  const int x0 = FirstCentreAtOrAfter(left, clip.x, clip.x + clip.width);
  const int x1 = FirstCentreAtOrAfter(right, clip.x, clip.x + clip.width);
  const int y0 = FirstCentreAtOrAfter(top, clip.y, clip.y + clip.height);
  const int y1 = FirstCentreAtOrAfter(bottom, clip.y, clip.y + clip.height);
  const Texture* texture = quad.texture.get();
  float uPerX = 0.f, uAt0 = 0.f, vPerY = 0.f, vAt0 = 0.f, maxU = 0.f, maxV = 0.f;
  if (texture != nullptr) {
    const auto width = static_cast<float>(texture->Width()), height = static_cast<float>(texture->Height());
    // Texels per pixel, then the texel coordinate at x = 0. Eight texels over x 10 to 26 give 0.5
    // and -5, so pixel 12, centre 12.5, lands at 1.25, texel 1.
    uPerX = (quad.uvs[1].x - quad.uvs[0].x) * width / (c[1].x - c[0].x);
    uAt0 = quad.uvs[0].x * width - uPerX * c[0].x;
    vPerY = (quad.uvs[3].y - quad.uvs[0].y) * height / (c[3].y - c[0].y);
    vAt0 = quad.uvs[0].y * height - vPerY * c[0].y;
    maxU = width - 0.5f;
    maxV = height - 0.5f;
  }
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const std::uint8_t* source = White;
      if (texture != nullptr) {
        source = TexelAt(*texture, Texel(uAt0 + uPerX * (static_cast<float>(x) + 0.5f), maxU),
                         Texel(vAt0 + vPerY * (static_cast<float>(y) + 0.5f), maxV));
      }
      Blend(PixelAt(target, x, y), source, quad.color);
    }
  }
}

void DrawTriangle(const DrawQuad& quad, int a, int b, int c, const PixelTarget& target, const PixelRect& clip) {
  const Vector2 p[3] = {quad.corners[static_cast<std::size_t>(a)], quad.corners[static_cast<std::size_t>(b)],
                        quad.corners[static_cast<std::size_t>(c)]};
  const float e1x = p[1].x - p[0].x, e1y = p[1].y - p[0].y;
  const float e2x = p[2].x - p[0].x, e2y = p[2].y - p[0].y;
  const float det = e1x * e2y - e2x * e1y;
  // Written as a negation so that NaN corners are turned away along with triangles of almost no
  // area; det is a divisor below.
  if (!(std::fabs(det) > 1e-6f)) return;
  const float top = std::min({p[0].y, p[1].y, p[2].y}), bottom = std::max({p[0].y, p[1].y, p[2].y});
  const int y0 = FirstCentreAtOrAfter(top, clip.y, clip.y + clip.height);
  const int y1 = FirstCentreAtOrAfter(bottom, clip.y, clip.y + clip.height);

  struct Edge {
    Vector2 from, to;
  };
  Edge edges[3];
  int edgeCount = 0;
  for (int i = 0; i < 3; ++i) {
    Vector2 from = p[i], to = p[(i + 1) % 3];
    if (from.y == to.y) continue;
    // Edges run downwards whichever way the triangle lists them. The two halves of a quad walk
    // their diagonal in opposite directions, and this makes both compute the same crossing.
    if (from.y > to.y) std::swap(from, to);
    edges[edgeCount++] = Edge{from, to};
  }

  const Texture* texture = quad.texture.get();
  float uPerX = 0.f, uPerY = 0.f, vPerX = 0.f, vPerY = 0.f, uAt = 0.f, vAt = 0.f, maxU = 0.f, maxV = 0.f;
  if (texture != nullptr) {
    const auto w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
    const Vector2 t0 = quad.uvs[static_cast<std::size_t>(a)], t1 = quad.uvs[static_cast<std::size_t>(b)],
                  t2 = quad.uvs[static_cast<std::size_t>(c)];
    const float du1 = (t1.x - t0.x) * w, du2 = (t2.x - t0.x) * w;
    const float dv1 = (t1.y - t0.y) * h, dv2 = (t2.y - t0.y) * h;
    // Solves for the texel change per pixel from the two triangle sides; uAt and vAt are then the
    // coordinates at the picture's origin.
    uPerX = (du1 * e2y - du2 * e1y) / det;
    uPerY = (du2 * e1x - du1 * e2x) / det;
    vPerX = (dv1 * e2y - dv2 * e1y) / det;
    vPerY = (dv2 * e1x - dv1 * e2x) / det;
    uAt = t0.x * w - uPerX * p[0].x - uPerY * p[0].y;
    vAt = t0.y * h - vPerX * p[0].x - vPerY * p[0].y;
    maxU = w - 0.5f;
    maxV = h - 0.5f;
  }

  for (int y = y0; y < y1; ++y) {
    const float centre = static_cast<float>(y) + 0.5f;
    float crossings[2];
    int found = 0;
    for (int i = 0; i < edgeCount && found < 2; ++i) {
      const Edge& edge = edges[i];
      // The upper end counts and the lower one doesn't, so a row through a corner where one edge
      // ends and the next begins meets only one of them.
      if (centre < edge.from.y || centre >= edge.to.y) continue;
      crossings[found++] = edge.from.x + (centre - edge.from.y) * (edge.to.x - edge.from.x) / (edge.to.y - edge.from.y);
    }
    if (found < 2) continue;
    const int x0 = FirstCentreAtOrAfter(std::min(crossings[0], crossings[1]), clip.x, clip.x + clip.width);
    const int x1 = FirstCentreAtOrAfter(std::max(crossings[0], crossings[1]), clip.x, clip.x + clip.width);
    if (x0 >= x1) continue;
    // Texel coordinates in 16.16 fixed point, stepped from the span's first pixel centre.
    std::int64_t u0 = 0, v0 = 0, du = 0, dv = 0;
    if (texture != nullptr) {
      const double first = static_cast<double>(x0) + 0.5;
      u0 = Fixed(static_cast<double>(uAt) + static_cast<double>(uPerY) * centre + uPerX * first);
      v0 = Fixed(static_cast<double>(vAt) + static_cast<double>(vPerY) * centre + vPerX * first);
      du = Fixed(uPerX);
      dv = Fixed(vPerX);
    }
    for (int i = 0; i < x1 - x0; ++i) {
      const std::uint8_t* source = White;
      if (texture != nullptr) {
        source = TexelAt(*texture, std::clamp<std::int64_t>((u0 + du * i) >> 16, 0, static_cast<std::int64_t>(maxU)),
                         std::clamp<std::int64_t>((v0 + dv * i) >> 16, 0, static_cast<std::int64_t>(maxV)));
      }
      Blend(PixelAt(target, x0 + i, y), source, quad.color);
    }
  }
}

}  // namespace

void ReferenceDraw(const DrawList& list, const PixelTarget& target) {
  if (target.pixels == nullptr) return;
  const PixelRect whole{0, 0, target.width, target.height};
  for (const DrawQuad& quad : list.Quads()) {
    if (quad.color.a <= 0.f) continue;
    if (quad.texture && (quad.texture->Width() <= 0 || quad.texture->Height() <= 0)) continue;
    // Cutting to the whole target keeps the writes inside the buffer even when a quad's own clip
    // is larger.
    const PixelRect clip = quad.clip ? PixelRect::Intersect(*quad.clip, whole) : whole;
    if (clip.IsEmpty()) continue;
    const auto& c = quad.corners;
    const auto& t = quad.uvs;
    // The texture coordinates must line up too, because DrawRect lets u depend on x alone and v on
    // y alone. NaN corners compare unequal and go to DrawTriangle, which rejects them.
    const bool upright = c[0].y == c[1].y && c[2].y == c[3].y && c[0].x == c[3].x && c[1].x == c[2].x &&
                         t[0].y == t[1].y && t[2].y == t[3].y && t[0].x == t[3].x && t[1].x == t[2].x;
    if (upright) {
      DrawRect(quad, target, clip);
    } else {
      // The halves share the diagonal from corner 0 to corner 2. When two corners coincide, one
      // half has no area and a single triangle is drawn.
      DrawTriangle(quad, 0, 1, 2, target, clip);
      DrawTriangle(quad, 0, 2, 3, target, clip);
    }
  }
}

}  // namespace RenderTest
