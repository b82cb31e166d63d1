#include "platform/render/RasterSpans.h"

#include <algorithm>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace Engine::Raster {
namespace {

// x / 255 rounded, exact for 0 <= x <= 65535.
inline std::uint32_t Div255(std::uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

std::uint32_t ToByte(float v) { return static_cast<std::uint32_t>(Mathf::Clamp01(v) * 255.f + 0.5f); }

inline std::uint32_t Load(const std::uint8_t* p) {
  std::uint32_t value = 0;
  std::memcpy(&value, p, 4);
  return value;
}

inline void Store(std::uint8_t* p, std::uint32_t value) { std::memcpy(p, &value, 4); }

inline void BlendOne(std::uint8_t* dst, std::uint32_t src, const Modulation& m) {
  Store(dst, BlendPixel(src, Load(dst), m));
}

// The texel of pixel i of a stepped span, in the span's own 64-bit arithmetic.
inline const std::uint8_t* SteppedTexel(const SteppedTexels& s, int i) {
  const std::int64_t u = std::clamp<std::int64_t>((s.u + s.du * i) >> 16, 0, s.lastU);
  const std::int64_t v = std::clamp<std::int64_t>((s.v + s.dv * i) >> 16, 0, s.lastV);
  return s.texels + (v * s.width + u) * 4;
}

// Pixels the paths without vector gathers copy out at a time before blending them as a row.
constexpr int Chunk = 64;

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

void BlendRowSse2(std::uint8_t* dst, const std::uint8_t* src, int count, const Modulation& m) {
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
  for (; i < count; ++i) BlendOne(dst + i * 4, Load(src + i * 4), m);
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define NOTESWIPE_RASTER_AVX2 1
#define NOTESWIPE_AVX2 __attribute__((target("avx2")))

// Div255 on sixteen 16-bit lanes, each at most 65025: (y * 257) >> 16 with y = x + 128 is the
// scalar (y + (y >> 8)) >> 8 for every y below 65536, in two instructions instead of four.
NOTESWIPE_AVX2 inline __m256i Div255x16(__m256i x) {
  return _mm256_mulhi_epu16(_mm256_add_epi16(x, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}

// What the eight-pixel blend needs of the modulation, in vector lanes.
struct Lanes {
  __m256i modulation;  // r, g, b, a per pixel, 16-bit
  bool white;
  bool opaqueColour;  // the modulation keeps an opaque texel opaque
};

NOTESWIPE_AVX2 inline Lanes LanesOf(const Modulation& m) {
  const auto r = static_cast<short>(m.r), g = static_cast<short>(m.g), b = static_cast<short>(m.b),
             a = static_cast<short>(m.a);
  return Lanes{_mm256_set_epi16(a, b, g, r, a, b, g, r, a, b, g, r, a, b, g, r), m.white, m.a == 255};
}

// BlendTwo's integers on four pixels at once.
NOTESWIPE_AVX2 inline __m256i BlendFour(__m256i src, __m256i dst, __m256i modulation, bool white) {
  if (!white) src = Div255x16(_mm256_mullo_epi16(src, modulation));
  const __m256i alpha =
      _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(src, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
  const __m256i alphaLane = _mm256_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0);
  const __m256i factor =
      _mm256_or_si256(_mm256_andnot_si256(alphaLane, alpha), _mm256_and_si256(alphaLane, _mm256_set1_epi16(255)));
  const __m256i keep = _mm256_sub_epi16(_mm256_set1_epi16(255), alpha);
  return Div255x16(_mm256_add_epi16(_mm256_mullo_epi16(src, factor), _mm256_mullo_epi16(dst, keep)));
}

// Eight source pixels blended over eight destination pixels.
NOTESWIPE_AVX2 inline __m256i Blended(__m256i s, __m256i d, const Lanes& lanes) {
  const __m256i zero = _mm256_setzero_si256();
  // Unpacking and packing both work within 128-bit halves, so the pixel order is kept.
  const __m256i low = BlendFour(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), lanes.modulation, lanes.white);
  const __m256i high = BlendFour(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), lanes.modulation, lanes.white);
  return _mm256_packus_epi16(low, high);
}

// Eight source pixels over eight destination pixels. Texels of alpha 0 leave the picture as it
// is and opaque ones under an opaque colour cover it, so those skip reading it.
NOTESWIPE_AVX2 inline void BlendEight(std::uint8_t* dst, __m256i s, const Lanes& lanes) {
  const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xff000000u));
  if (_mm256_testz_si256(s, alphaMask)) return;
  const __m256i zero = _mm256_setzero_si256();
  auto* const out = reinterpret_cast<__m256i*>(dst);
  if (lanes.opaqueColour && _mm256_testc_si256(s, alphaMask)) {
    if (lanes.white) {
      _mm256_storeu_si256(out, s);
    } else {
      // Alpha stays 255 (255 * 255 / 255), and an opaque source is the whole blend.
      const __m256i low = Div255x16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), lanes.modulation));
      const __m256i high = Div255x16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), lanes.modulation));
      _mm256_storeu_si256(out, _mm256_packus_epi16(low, high));
    }
    return;
  }
  _mm256_storeu_si256(out, Blended(s, _mm256_loadu_si256(out), lanes));
}

// The first `count` (0 to 7) of eight source pixels over as many destination pixels; nothing
// past them is read or written.
NOTESWIPE_AVX2 inline void BlendTail(std::uint8_t* dst, __m256i s, int count, const Lanes& lanes) {
  if (count <= 0) return;
  const __m256i kept = _mm256_cmpgt_epi32(_mm256_set1_epi32(count), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
  auto* const out = reinterpret_cast<int*>(dst);
  _mm256_maskstore_epi32(out, kept, Blended(s, _mm256_maskload_epi32(out, kept), lanes));
}

NOTESWIPE_AVX2 void BlendRowAvx2(std::uint8_t* dst, const std::uint8_t* src, int count, const Modulation& m) {
  const Lanes lanes = LanesOf(m);
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    BlendEight(dst + i * 4, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i * 4)), lanes);
  }
  const __m256i kept = _mm256_cmpgt_epi32(_mm256_set1_epi32(count - i), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
  BlendTail(dst + i * 4, _mm256_maskload_epi32(reinterpret_cast<const int*>(src + i * 4), kept), count - i, lanes);
}

NOTESWIPE_AVX2 void BlendPlainAvx2(std::uint8_t* dst, int count, const Modulation& m) {
  // White texels times the colour are the colour itself: out = (colour * factor + dst * keep) / 255
  // with factor (a, a, a, 255), and an opaque colour is a fill.
  const std::uint32_t colour = m.r | (m.g << 8) | (m.b << 16) | (m.a << 24);
  int i = 0;
  if (m.a == 255) {
    const __m256i fill = _mm256_set1_epi32(static_cast<int>(colour));
    for (; i + 8 <= count; i += 8) _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i * 4), fill);
  } else {
    const auto a = static_cast<short>(m.a);
    const auto r = static_cast<short>(m.r * m.a), g = static_cast<short>(m.g * m.a), b = static_cast<short>(m.b * m.a),
               top = static_cast<short>(m.a * 255);
    const __m256i weighted = _mm256_set_epi16(top, b, g, r, top, b, g, r, top, b, g, r, top, b, g, r);
    const __m256i keep = _mm256_set1_epi16(static_cast<short>(255 - a));
    const __m256i zero = _mm256_setzero_si256();
    for (; i + 8 <= count; i += 8) {
      auto* const out = reinterpret_cast<__m256i*>(dst + i * 4);
      const __m256i d = _mm256_loadu_si256(out);
      const __m256i low = Div255x16(_mm256_add_epi16(weighted, _mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), keep)));
      const __m256i high = Div255x16(_mm256_add_epi16(weighted, _mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), keep)));
      _mm256_storeu_si256(out, _mm256_packus_epi16(low, high));
    }
  }
  BlendTail(dst + i * 4, _mm256_set1_epi32(-1), count - i, LanesOf(m));
}

// Eight texels by index, loaded one by one: on the processors measured this beats the gather
// instruction, whose latency the blend waits for.
NOTESWIPE_AVX2 inline __m256i GatherEight(const std::uint8_t* texels, __m256i at) {
  alignas(32) std::int32_t index[8];
  _mm256_store_si256(reinterpret_cast<__m256i*>(index), at);
  const auto texel = [&](int k) { return static_cast<int>(Load(texels + static_cast<std::ptrdiff_t>(index[k]) * 4)); };
  return _mm256_setr_epi32(texel(0), texel(1), texel(2), texel(3), texel(4), texel(5), texel(6), texel(7));
}

// Lanes of b where select's top bit is set, of a elsewhere.
NOTESWIPE_AVX2 inline __m256i Pick(__m256i a, __m256i b, __m256i select) {
  return _mm256_castps_si256(
      _mm256_blendv_ps(_mm256_castsi256_ps(a), _mm256_castsi256_ps(b), _mm256_castsi256_ps(select)));
}

// Run k of a group's texels, each pixel's texel picked by the low three bits of its index.
NOTESWIPE_AVX2 inline __m256i Run(const std::uint8_t* row, const ColumnGroup& group, __m256i index, int k) {
  return _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + group.start + k * 32)),
                                     index);
}

// The texels of one group: each run of eight is read whole and the pixels pick from it; a pixel
// index's bits 3 and 4 say which run.
NOTESWIPE_AVX2 inline __m256i FetchGroup(const std::uint8_t* row, const ColumnGroup& group) {
  const __m256i index = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(group.index));
  switch (group.runs) {
    case 1:
      return Run(row, group, index, 0);
    case 2:
      return Pick(Run(row, group, index, 0), Run(row, group, index, 1), _mm256_slli_epi32(index, 28));
    case 3:
    case 4: {
      const __m256i third = _mm256_slli_epi32(index, 28), fifth = _mm256_slli_epi32(index, 27);
      const __m256i low = Pick(Run(row, group, index, 0), Run(row, group, index, 1), third);
      const __m256i high =
          group.runs == 4 ? Pick(Run(row, group, index, 2), Run(row, group, index, 3), third) : Run(row, group, index, 2);
      return Pick(low, high, fifth);
    }
    default:
      return GatherEight(row + group.start, index);
  }
}

NOTESWIPE_AVX2 void BlendColumnGroupsAvx2(std::uint8_t* dst, const std::uint8_t* row, const ColumnGroup* groups,
                                          bool oneRunEach, const int* offsets, int count, const Modulation& m) {
  const Lanes lanes = LanesOf(m);
  int i = 0;
  if (oneRunEach) {
    // Pictures drawn at least as wide as their texels, the common case, read one run a group.
    for (; i + 8 <= count; i += 8) {
      const ColumnGroup& group = groups[i / 8];
      BlendEight(dst + i * 4, Run(row, group, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(group.index)), 0), lanes);
    }
  }
  for (; i + 8 <= count; i += 8) BlendEight(dst + i * 4, FetchGroup(row, groups[i / 8]), lanes);
  alignas(32) std::uint32_t tail[8] = {};
  for (int k = 0; i + k < count; ++k) tail[k] = Load(row + offsets[i + k]);
  BlendTail(dst + i * 4, _mm256_load_si256(reinterpret_cast<const __m256i*>(tail)), count - i, lanes);
}

// Whether every coordinate of the span and every texel index fits 32-bit lanes, where the
// vector path's wrapping adds then give the exact 64-bit values.
bool FitsLanes(const SteppedTexels& s, int count) {
  constexpr std::int64_t Low = std::numeric_limits<std::int32_t>::min(), High = std::numeric_limits<std::int32_t>::max();
  const auto fits = [&](std::int64_t first, std::int64_t step) {
    const std::int64_t last = first + step * (count - 1);
    return first >= Low && first <= High && last >= Low && last <= High;
  };
  return fits(s.u, s.du) && fits(s.v, s.dv) && (s.lastV + 1) * s.width <= High && s.lastU <= High;
}

NOTESWIPE_AVX2 void BlendSteppedAvx2(std::uint8_t* dst, const SteppedTexels& s, int count, const Modulation& m) {
  const Lanes lanes = LanesOf(m);
  int i = 0;
  {
    // Lane k holds the coordinate of pixel i + k; adding eight steps moves on eight pixels.
    const auto lane = [](std::int64_t first, std::int64_t step, int k) {
      return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(first + step * k)));
    };
    __m256i u = _mm256_setr_epi32(lane(s.u, s.du, 0), lane(s.u, s.du, 1), lane(s.u, s.du, 2), lane(s.u, s.du, 3),
                                  lane(s.u, s.du, 4), lane(s.u, s.du, 5), lane(s.u, s.du, 6), lane(s.u, s.du, 7));
    __m256i v = _mm256_setr_epi32(lane(s.v, s.dv, 0), lane(s.v, s.dv, 1), lane(s.v, s.dv, 2), lane(s.v, s.dv, 3),
                                  lane(s.v, s.dv, 4), lane(s.v, s.dv, 5), lane(s.v, s.dv, 6), lane(s.v, s.dv, 7));
    const __m256i stepU = _mm256_set1_epi32(lane(0, s.du, 8)), stepV = _mm256_set1_epi32(lane(0, s.dv, 8));
    const __m256i zero = _mm256_setzero_si256();
    const __m256i lastU = _mm256_set1_epi32(static_cast<int>(s.lastU)), lastV = _mm256_set1_epi32(static_cast<int>(s.lastV));
    const __m256i width = _mm256_set1_epi32(s.width);
    for (; i + 8 <= count; i += 8) {
      const __m256i column = _mm256_min_epi32(_mm256_max_epi32(_mm256_srai_epi32(u, 16), zero), lastU);
      const __m256i line = _mm256_min_epi32(_mm256_max_epi32(_mm256_srai_epi32(v, 16), zero), lastV);
      const __m256i at = _mm256_add_epi32(_mm256_mullo_epi32(line, width), column);
      BlendEight(dst + i * 4, GatherEight(s.texels, at), lanes);
      u = _mm256_add_epi32(u, stepU);
      v = _mm256_add_epi32(v, stepV);
    }
    // Lanes past the span may have wrapped, but they are clamped into the texture like the rest.
    const __m256i column = _mm256_min_epi32(_mm256_max_epi32(_mm256_srai_epi32(u, 16), zero), lastU);
    const __m256i line = _mm256_min_epi32(_mm256_max_epi32(_mm256_srai_epi32(v, 16), zero), lastV);
    BlendTail(dst + i * 4, GatherEight(s.texels, _mm256_add_epi32(_mm256_mullo_epi32(line, width), column)), count - i,
              lanes);
  }
}

bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

}  // namespace

Modulation::Modulation(const Color& color)
    : r(ToByte(color.r)), g(ToByte(color.g)), b(ToByte(color.b)), a(ToByte(color.a)),
      white(r == 255 && g == 255 && b == 255 && a == 255) {}

// Written without branches so the vector paths can compute the very same integers.
std::uint32_t BlendPixel(std::uint32_t src, std::uint32_t dst, const Modulation& m) {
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

void BlendRow(std::uint8_t* dst, const std::uint8_t* src, int count, const Modulation& m) {
#if defined(NOTESWIPE_RASTER_AVX2)
  if (HasAvx2()) {
    BlendRowAvx2(dst, src, count, m);
    return;
  }
#endif
  BlendRowSse2(dst, src, count, m);
}

void BlendPlain(std::uint8_t* dst, int count, const Modulation& m) {
#if defined(NOTESWIPE_RASTER_AVX2)
  if (HasAvx2()) {
    BlendPlainAvx2(dst, count, m);
    return;
  }
#endif
  std::uint8_t white[Chunk * 4];
  std::memset(white, 255, sizeof(white));
  for (int i = 0; i < count; i += Chunk) BlendRowSse2(dst + i * 4, white, std::min(Chunk, count - i), m);
}

void BlendColumns(std::uint8_t* dst, const std::uint8_t* row, const int* offsets, int count, const Modulation& m) {
  std::uint8_t texels[Chunk * 4];
  for (int i = 0; i < count; i += Chunk) {
    const int n = std::min(Chunk, count - i);
    for (int k = 0; k < n; ++k) std::memcpy(texels + k * 4, row + offsets[i + k], 4);
    BlendRow(dst + i * 4, texels, n, m);
  }
}

bool PlanColumns(ColumnGroup* groups, const int* offsets, int count, int rowBytes) {
  bool oneRunEach = true;
  for (int g = 0; g < count / 8; ++g) {
    const int* const at = offsets + g * 8;
    const int low = *std::min_element(at, at + 8), high = *std::max_element(at, at + 8);
    ColumnGroup& group = groups[g];
    group.runs = (high - low) / 32 + 1;
    // Runs start early enough to stay inside the texel row; a row too short for them, or
    // texels too far apart, are gathered from the group's lowest texel.
    group.start = std::min(low, rowBytes - group.runs * 32);
    if (group.runs > 4 || group.start < 0) {
      group.runs = 0;
      group.start = low;
    }
    for (int k = 0; k < 8; ++k) group.index[k] = (at[k] - group.start) / 4;
    oneRunEach = oneRunEach && group.runs == 1;
  }
  return oneRunEach;
}

bool HasColumnGroups() {
#if defined(NOTESWIPE_RASTER_AVX2)
  return HasAvx2();
#else
  return false;
#endif
}

void BlendColumnGroups(std::uint8_t* dst, const std::uint8_t* row, const ColumnGroup* groups, bool oneRunEach,
                       const int* offsets, int count, const Modulation& m) {
#if defined(NOTESWIPE_RASTER_AVX2)
  if (HasAvx2()) {
    BlendColumnGroupsAvx2(dst, row, groups, oneRunEach, offsets, count, m);
    return;
  }
#endif
  (void)groups;
  (void)oneRunEach;
  BlendColumns(dst, row, offsets, count, m);
}

void BlendStepped(std::uint8_t* dst, const SteppedTexels& source, int count, const Modulation& m) {
#if defined(NOTESWIPE_RASTER_AVX2)
  if (HasAvx2() && FitsLanes(source, count)) {
    BlendSteppedAvx2(dst, source, count, m);
    return;
  }
#endif
  std::uint8_t texels[Chunk * 4];
  for (int i = 0; i < count; i += Chunk) {
    const int n = std::min(Chunk, count - i);
    for (int k = 0; k < n; ++k) std::memcpy(texels + k * 4, SteppedTexel(source, i + k), 4);
    BlendRow(dst + i * 4, texels, n, m);
  }
}

}  // namespace Engine::Raster
