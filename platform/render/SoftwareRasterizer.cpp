#include "platform/render/SoftwareRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

#if defined(__linux__)
#include <sched.h>
#endif

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "platform/engine/Assets.h"

namespace Engine {
namespace {

// x / 255 rounded, exact for 0 <= x <= 65535.
inline std::uint32_t Div255(std::uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(Mathf::Clamp01(v) * 255.f + 0.5f); }

// The quad's colour as bytes; `white` skips the multiplication for untinted, unfaded quads.
struct Modulation {
  std::uint32_t r, g, b, a;
  bool white;

  explicit Modulation(const Color& color)
      : r(ToByte(color.r)), g(ToByte(color.g)), b(ToByte(color.b)), a(ToByte(color.a)),
        white(r == 255 && g == 255 && b == 255 && a == 255) {}
};

// Straight-alpha "over" of a source pixel multiplied by the modulation. Written without
// branches: at alpha 255 it gives the source and at alpha 0 the destination exactly, and the
// vector path below computes the very same integers.
inline std::uint32_t BlendPixel(std::uint32_t src, std::uint32_t dst, const Modulation& m) {
  std::uint32_t r = src & 255, g = (src >> 8) & 255, b = (src >> 16) & 255, a = src >> 24;
  if (!m.white) {
    r = Div255(r * m.r);
    g = Div255(g * m.g);
    b = Div255(b * m.b);
    a = Div255(a * m.a);
  }
  const std::uint32_t keep = 255 - a;
  const std::uint32_t outR = Div255(r * a + (dst & 255) * keep);
  const std::uint32_t outG = Div255(g * a + ((dst >> 8) & 255) * keep);
  const std::uint32_t outB = Div255(b * a + ((dst >> 16) & 255) * keep);
  const std::uint32_t outA = Div255(a * 255 + (dst >> 24) * keep);
  return outR | (outG << 8) | (outB << 16) | (outA << 24);
}

#if defined(__SSE2__)
// Div255 on eight 16-bit lanes (each at most 65025).
inline __m128i Div255x8(__m128i x) {
  x = _mm_add_epi16(x, _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// Two pixels widened to 16-bit lanes (r, g, b, a, r, g, b, a).
inline __m128i BlendTwo(__m128i src, __m128i dst, __m128i modulation, bool white) {
  if (!white) src = Div255x8(_mm_mullo_epi16(src, modulation));
  const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
  const __m128i alphaLane = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
  // The alpha lane takes 255 as its factor: out alpha = a + dstA * (255 - a) / 255.
  const __m128i factor = _mm_or_si128(_mm_andnot_si128(alphaLane, alpha), _mm_and_si128(alphaLane, _mm_set1_epi16(255)));
  const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
  return Div255x8(_mm_add_epi16(_mm_mullo_epi16(src, factor), _mm_mullo_epi16(dst, keep)));
}
#endif

// Blends `count` source pixels over the destination row.
void BlendSpanSse2(std::uint8_t* dst, const std::uint8_t* src, int count, const Modulation& m) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xff000000u));
  const __m128i modulation = _mm_set_epi16(static_cast<short>(m.a), static_cast<short>(m.b), static_cast<short>(m.g),
                                           static_cast<short>(m.r), static_cast<short>(m.a), static_cast<short>(m.b),
                                           static_cast<short>(m.g), static_cast<short>(m.r));
  for (; i + 4 <= count; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i * 4));
    // Opaque untinted texels replace what is below: the blend would give them unchanged.
    if (m.white && _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alphaMask), alphaMask)) == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i * 4), s);
      continue;
    }
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i * 4));
    const __m128i low = BlendTwo(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), modulation, m.white);
    const __m128i high = BlendTwo(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), modulation, m.white);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i * 4), _mm_packus_epi16(low, high));
  }
#endif
  for (; i < count; ++i) {
    std::uint32_t source = 0, destination = 0;
    std::memcpy(&source, src + i * 4, 4);
    std::memcpy(&destination, dst + i * 4, 4);
    destination = BlendPixel(source, destination, m);
    std::memcpy(dst + i * 4, &destination, 4);
  }
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define NOTESWIPE_RASTER_AVX2 1
// The same integers as BlendTwo on four pixels at once, for processors that have AVX2.
__attribute__((target("avx2"))) inline __m256i Div255x16(__m256i x) {
  x = _mm256_add_epi16(x, _mm256_set1_epi16(128));
  return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
}

__attribute__((target("avx2"))) inline __m256i BlendFour(__m256i src, __m256i dst, __m256i modulation, bool white) {
  if (!white) src = Div255x16(_mm256_mullo_epi16(src, modulation));
  const __m256i alpha =
      _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(src, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
  const __m256i alphaLane = _mm256_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0);
  const __m256i factor =
      _mm256_or_si256(_mm256_andnot_si256(alphaLane, alpha), _mm256_and_si256(alphaLane, _mm256_set1_epi16(255)));
  const __m256i keep = _mm256_sub_epi16(_mm256_set1_epi16(255), alpha);
  return Div255x16(_mm256_add_epi16(_mm256_mullo_epi16(src, factor), _mm256_mullo_epi16(dst, keep)));
}

__attribute__((target("avx2"))) void BlendSpanAvx2(std::uint8_t* dst, const std::uint8_t* src, int count,
                                                   const Modulation& m) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xff000000u));
  const auto r = static_cast<short>(m.r), g = static_cast<short>(m.g), b = static_cast<short>(m.b),
             a = static_cast<short>(m.a);
  const __m256i modulation = _mm256_set_epi16(a, b, g, r, a, b, g, r, a, b, g, r, a, b, g, r);
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i * 4));
    if (m.white && _mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(s, alphaMask), alphaMask)) == -1) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i * 4), s);
      continue;
    }
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i * 4));
    // Unpacking and packing both work within 128-bit halves, so the pixel order is kept.
    const __m256i low = BlendFour(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), modulation, m.white);
    const __m256i high = BlendFour(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), modulation, m.white);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i * 4), _mm256_packus_epi16(low, high));
  }
  BlendSpanSse2(dst + i * 4, src + i * 4, count - i, m);
}
#endif

void BlendSpan(std::uint8_t* dst, const std::uint8_t* src, int count, const Modulation& m) {
#if defined(NOTESWIPE_RASTER_AVX2)
  static const bool hasAvx2 = __builtin_cpu_supports("avx2");
  if (hasAvx2) {
    BlendSpanAvx2(dst, src, count, m);
    return;
  }
#endif
  BlendSpanSse2(dst, src, count, m);
}

inline std::uint8_t* RowAt(const PixelTarget& target, int y) {
  return target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch;
}

// First pixel whose centre is at or right of (below) `edge`, kept inside [low, high].
int FirstCentreAtOrAfter(float edge, int low, int high) {
  const float first = std::ceil(edge - 0.5f);
  if (!(first > static_cast<float>(low))) return low;  // also catches NaN
  if (first >= static_cast<float>(high)) return high;
  return static_cast<int>(first);
}

// A texel coordinate kept inside [0, high]; NaN (from degenerate corners) reads as 0.
inline int Texel(float value, float high) { return static_cast<int>(value > 0.f ? (value < high ? value : high) : 0.f); }

// A texel coordinate in 16.16 fixed point, kept within reach of any texture (NaN reads as 0).
inline std::int64_t Fixed(double value) {
  constexpr double Reach = 1 << 20;
  const double kept = value > -Reach ? (value < Reach ? value : Reach) : -Reach;
  return static_cast<std::int64_t>(std::floor(kept * 65536.0));
}

bool IsUprightRect(const DrawQuad& quad) {
  const auto& c = quad.corners;
  const auto& t = quad.uvs;
  return c[0].y == c[1].y && c[2].y == c[3].y && c[0].x == c[3].x && c[1].x == c[2].x && t[0].y == t[1].y &&
         t[2].y == t[3].y && t[0].x == t[3].x && t[1].x == t[2].x;
}

// The picture area a quad may touch: its clip inside the target.
PixelRect ClipOf(const DrawQuad& quad, const PixelTarget& target) {
  const PixelRect whole{0, 0, target.width, target.height};
  return quad.clip ? PixelRect::Intersect(*quad.clip, whole) : whole;
}

}  // namespace

void SoftwareRasterizer::Clear(const PixelTarget& target, Color clear) {
  const std::uint8_t bytes[4] = {ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a)};
  if (target.height <= 0 || target.width <= 0) return;
  std::uint8_t* first = target.pixels;
  for (int x = 0; x < target.width; ++x) std::memcpy(first + x * 4, bytes, 4);
  for (int y = 1; y < target.height; ++y) {
    std::memcpy(target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch, first,
                static_cast<std::size_t>(target.width) * 4);
  }
}

const std::uint8_t* SoftwareRasterizer::Scratch::WhiteRow(int count) {
  if (white.size() < static_cast<std::size_t>(count) * 4) white.assign(static_cast<std::size_t>(count) * 4, 255);
  return white.data();
}

int SoftwareRasterizer::DefaultThreads() {
  int cores = static_cast<int>(std::thread::hardware_concurrency());
#if defined(__linux__)
  // The cores this process may run on (taskset, containers), not all the machine has.
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0) cores = CPU_COUNT(&allowed);
#endif
  return std::clamp(cores, 1, MaxThreads);
}

SoftwareRasterizer::SoftwareRasterizer(int threads)
    : _scratch(static_cast<std::size_t>(std::clamp(threads, 1, MaxThreads))) {}

SoftwareRasterizer::~SoftwareRasterizer() {
  {
    const std::lock_guard lock(_mutex);
    _stopping = true;
  }
  _start.notify_all();
  for (std::thread& worker : _workers) worker.join();
}

void SoftwareRasterizer::WorkerLoop(std::size_t index) {
  std::uint64_t seen = 0;
  for (;;) {
    const DrawList* list = nullptr;
    PixelTarget target;
    {
      std::unique_lock lock(_mutex);
      _start.wait(lock, [&] { return _stopping || _generation != seen; });
      if (_stopping) return;
      seen = _generation;
      list = _list;
      target = _target;
    }
    DrawStrips(index, *list, target);
    {
      const std::lock_guard lock(_mutex);
      if (--_pending == 0) _done.notify_one();
    }
  }
}

void SoftwareRasterizer::Draw(const DrawList& list, const PixelTarget& target) {
  if (target.pixels == nullptr || list.Empty()) return;
  if (_scratch.size() == 1 || target.height < StripHeight * 2) {
    DrawStrips(0, list, target);
    return;
  }
  // Workers start with the first picture worth sharing, so small pictures never start any.
  if (_workers.empty()) {
    for (std::size_t i = 1; i < _scratch.size(); ++i) _workers.emplace_back([this, i] { WorkerLoop(i); });
  }
  {
    const std::lock_guard lock(_mutex);
    _list = &list;
    _target = target;
    _pending = static_cast<int>(_workers.size());
    ++_generation;
  }
  _start.notify_all();
  DrawStrips(0, list, target);
  std::unique_lock lock(_mutex);
  _done.wait(lock, [&] { return _pending == 0; });
}

void SoftwareRasterizer::DrawStrips(std::size_t index, const DrawList& list, const PixelTarget& target) {
  Scratch& scratch = _scratch[index];
  // Strips of rows dealt round-robin, so a busy part of the picture is shared by every thread;
  // each pixel still sees the quads in list order, so the result does not depend on the split.
  const int threads = target.height < StripHeight * 2 ? 1 : static_cast<int>(_scratch.size());
  for (int top = static_cast<int>(index) * StripHeight; top < target.height; top += threads * StripHeight) {
    const PixelRect strip{0, top, target.width, std::min(StripHeight, target.height - top)};
    for (const DrawQuad& quad : list.Quads()) {
      if (quad.color.a <= 0.f) continue;
      if (quad.texture && (quad.texture->Width() <= 0 || quad.texture->Height() <= 0)) continue;
      const PixelRect clip = PixelRect::Intersect(ClipOf(quad, target), strip);
      if (clip.IsEmpty()) continue;
      if (IsUprightRect(quad)) {
        scratch.DrawRect(quad, target, clip);
      } else {
        scratch.DrawTriangle(quad, 0, 1, 2, target, clip);
        scratch.DrawTriangle(quad, 0, 2, 3, target, clip);
      }
    }
  }
}

void SoftwareRasterizer::Scratch::DrawRect(const DrawQuad& quad, const PixelTarget& target, const PixelRect& clip) {
  const auto& c = quad.corners;
  const float left = std::min(c[0].x, c[1].x), right = std::max(c[0].x, c[1].x);
  const float top = std::min(c[0].y, c[3].y), bottom = std::max(c[0].y, c[3].y);
  const int x0 = FirstCentreAtOrAfter(left, clip.x, clip.x + clip.width);
  const int x1 = FirstCentreAtOrAfter(right, clip.x, clip.x + clip.width);
  const int y0 = FirstCentreAtOrAfter(top, clip.y, clip.y + clip.height);
  const int y1 = FirstCentreAtOrAfter(bottom, clip.y, clip.y + clip.height);
  if (x0 >= x1 || y0 >= y1) return;
  const Modulation m(quad.color);
  const int count = x1 - x0;

  if (!quad.texture) {
    const std::uint8_t* plain = WhiteRow(count);
    for (int y = y0; y < y1; ++y) BlendSpan(RowAt(target, y) + x0 * 4, plain, count, m);
    return;
  }

  const Texture& texture = *quad.texture;
  const int width = texture.Width(), height = texture.Height();
  const std::uint8_t* texels = texture.Pixels().data();
  // u and v in texels as functions of the pixel centre, from corner 0 towards corners 1 and 3.
  const float uPerX = (quad.uvs[1].x - quad.uvs[0].x) * static_cast<float>(width) / (c[1].x - c[0].x);
  const float uAt0 = quad.uvs[0].x * static_cast<float>(width) - uPerX * c[0].x;
  const float vPerY = (quad.uvs[3].y - quad.uvs[0].y) * static_cast<float>(height) / (c[3].y - c[0].y);
  const float vAt0 = quad.uvs[0].y * static_cast<float>(height) - vPerY * c[0].y;
  const float maxU = static_cast<float>(width) - 0.5f, maxV = static_cast<float>(height) - 0.5f;

  columns.resize(static_cast<std::size_t>(count));
  bool consecutive = true;
  for (int i = 0; i < count; ++i) {
    columns[static_cast<std::size_t>(i)] = Texel(uAt0 + uPerX * (static_cast<float>(x0 + i) + 0.5f), maxU) * 4;
    consecutive = consecutive && columns[static_cast<std::size_t>(i)] == columns[0] + i * 4;
  }
  row.resize(static_cast<std::size_t>(count) * 4);
  // Locals, so the compiler keeps them in registers: the byte copies below may alias the vectors.
  std::uint8_t* const gathered = row.data();
  const auto* const offsets = columns.data();
  int gatheredRow = -1;
  for (int y = y0; y < y1; ++y) {
    const int v = Texel(vAt0 + vPerY * (static_cast<float>(y) + 0.5f), maxV);
    const std::uint8_t* source = texels + static_cast<std::ptrdiff_t>(v) * width * 4;
    // A texture drawn at its own size is blended straight from its rows.
    if (consecutive) {
      BlendSpan(RowAt(target, y) + x0 * 4, source + offsets[0], count, m);
      continue;
    }
    // A picture drawn larger than its texture reads each texel row for several pixel rows.
    if (v != gatheredRow) {
      for (int i = 0; i < count; ++i) std::memcpy(gathered + i * 4, source + offsets[i], 4);
      gatheredRow = v;
    }
    BlendSpan(RowAt(target, y) + x0 * 4, gathered, count, m);
  }
}

void SoftwareRasterizer::Scratch::DrawTriangle(const DrawQuad& quad, int a, int b, int c, const PixelTarget& target,
                                               const PixelRect& clip) {
  const Vector2 p[3] = {quad.corners[static_cast<std::size_t>(a)], quad.corners[static_cast<std::size_t>(b)],
                        quad.corners[static_cast<std::size_t>(c)]};
  const float e1x = p[1].x - p[0].x, e1y = p[1].y - p[0].y;
  const float e2x = p[2].x - p[0].x, e2y = p[2].y - p[0].y;
  const float det = e1x * e2y - e2x * e1y;
  if (!(std::fabs(det) > 1e-6f)) return;

  const float top = std::min({p[0].y, p[1].y, p[2].y}), bottom = std::max({p[0].y, p[1].y, p[2].y});
  const int y0 = FirstCentreAtOrAfter(top, clip.y, clip.y + clip.height);
  const int y1 = FirstCentreAtOrAfter(bottom, clip.y, clip.y + clip.height);
  if (y0 >= y1) return;

  // Each edge ordered top to bottom, so an edge two triangles share gives both the same x.
  struct Edge {
    Vector2 from, to;
  };
  Edge edges[3];
  int edgeCount = 0;
  for (int i = 0; i < 3; ++i) {
    Vector2 from = p[i], to = p[(i + 1) % 3];
    if (from.y == to.y) continue;
    if (from.y > to.y) std::swap(from, to);
    edges[edgeCount++] = Edge{from, to};
  }

  const Modulation m(quad.color);
  const Texture* texture = quad.texture.get();
  float uPerX = 0.f, uPerY = 0.f, vPerX = 0.f, vPerY = 0.f, uAt = 0.f, vAt = 0.f, maxU = 0.f, maxV = 0.f;
  int width = 0;
  const std::uint8_t* texels = nullptr;
  if (texture != nullptr) {
    width = texture->Width();
    const float w = static_cast<float>(width), h = static_cast<float>(texture->Height());
    const Vector2 t0 = quad.uvs[static_cast<std::size_t>(a)], t1 = quad.uvs[static_cast<std::size_t>(b)],
                  t2 = quad.uvs[static_cast<std::size_t>(c)];
    const float du1 = (t1.x - t0.x) * w, du2 = (t2.x - t0.x) * w;
    const float dv1 = (t1.y - t0.y) * h, dv2 = (t2.y - t0.y) * h;
    uPerX = (du1 * e2y - du2 * e1y) / det;
    uPerY = (du2 * e1x - du1 * e2x) / det;
    vPerX = (dv1 * e2y - dv2 * e1y) / det;
    vPerY = (dv2 * e1x - dv1 * e2x) / det;
    uAt = t0.x * w - uPerX * p[0].x - uPerY * p[0].y;
    vAt = t0.y * h - vPerX * p[0].x - vPerY * p[0].y;
    maxU = w - 0.5f;
    maxV = h - 0.5f;
    texels = texture->Pixels().data();
  }

  for (int y = y0; y < y1; ++y) {
    const float centre = static_cast<float>(y) + 0.5f;
    float crossings[2];
    int found = 0;
    for (int i = 0; i < edgeCount && found < 2; ++i) {
      const Edge& edge = edges[i];
      if (centre < edge.from.y || centre >= edge.to.y) continue;
      crossings[found++] = edge.from.x + (centre - edge.from.y) * (edge.to.x - edge.from.x) / (edge.to.y - edge.from.y);
    }
    if (found < 2) continue;
    const float left = std::min(crossings[0], crossings[1]), right = std::max(crossings[0], crossings[1]);
    const int x0 = FirstCentreAtOrAfter(left, clip.x, clip.x + clip.width);
    const int x1 = FirstCentreAtOrAfter(right, clip.x, clip.x + clip.width);
    if (x0 >= x1) continue;
    std::uint8_t* pixels = RowAt(target, y) + x0 * 4;
    const int count = x1 - x0;
    if (texture == nullptr) {
      BlendSpan(pixels, WhiteRow(count), count, m);
      continue;
    }
    // Texel coordinates stepped in 16.16 fixed point along the span.
    const double first = static_cast<double>(x0) + 0.5;
    const std::int64_t u0 = Fixed(static_cast<double>(uAt) + static_cast<double>(uPerY) * centre + uPerX * first);
    const std::int64_t v0 = Fixed(static_cast<double>(vAt) + static_cast<double>(vPerY) * centre + vPerX * first);
    const std::int64_t du = Fixed(uPerX), dv = Fixed(vPerX);
    const std::int64_t lastU = static_cast<std::int64_t>(maxU), lastV = static_cast<std::int64_t>(maxV);
    row.resize(static_cast<std::size_t>(count) * 4);
    for (int i = 0; i < count; ++i) {
      const std::int64_t u = std::clamp<std::int64_t>((u0 + du * i) >> 16, 0, lastU);
      const std::int64_t v = std::clamp<std::int64_t>((v0 + dv * i) >> 16, 0, lastV);
      std::memcpy(&row[static_cast<std::size_t>(i) * 4], texels + (v * width + u) * 4, 4);
    }
    BlendSpan(pixels, row.data(), count, m);
  }
}

}  // namespace Engine
