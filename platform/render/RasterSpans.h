// The software rasteriser's inner loops: one run of pixels of one picture row blended over with
// texels that lie in a row, are picked by column offsets, or are stepped in 16.16 fixed point.
// Each gives exactly the bytes of BlendPixel applied pixel by pixel, whichever vector unit the
// processor has (AVX2 where it has it, SSE2 otherwise). Pure functions of their arguments, safe on
// any thread; nothing allocated.
#pragma once

#include <cstdint>

#include "platform/engine/Math.h"

namespace Engine::Raster {

// The quad's colour as bytes; `white` skips the multiplication for untinted, unfaded quads.
struct Modulation {
  std::uint32_t r, g, b, a;
  bool white;

  explicit Modulation(const Color& color);
};

// Straight-alpha "over" of one source pixel (bytes R, G, B, A in a little-endian word) times the
// modulation onto one destination pixel: at alpha 255 it gives the source, at alpha 0 the
// destination, exactly.
std::uint32_t BlendPixel(std::uint32_t src, std::uint32_t dst, const Modulation& m);

// `count` source pixels in a row over `dst`.
void BlendRow(std::uint8_t* dst, const std::uint8_t* src, int count, const Modulation& m);

// The quad's colour alone (opaque white texels) over `count` pixels.
void BlendPlain(std::uint8_t* dst, int count, const Modulation& m);

// Pixel i takes the texel at byte `offsets[i]` of the texel row `row`.
void BlendColumns(std::uint8_t* dst, const std::uint8_t* row, const int* offsets, int count, const Modulation& m);

// Eight neighbouring pixels of a rectangle's row read their texels from at most four runs of
// eight texels that follow `start` (a byte offset in the texel row): pixel k takes texel
// `index[k]` of those 32, so each run is read whole and shuffled instead of gathered texel by
// texel. `runs` 0 means the texels lie too far apart and are gathered.
struct ColumnGroup {
  int start;
  int runs;
  std::int32_t index[8];
};

// The groups of `count / 8` whole groups of column offsets, for texel rows `rowBytes` long;
// true when each group is one run.
bool PlanColumns(ColumnGroup* groups, const int* offsets, int count, int rowBytes);

// BlendColumns with the groups planned for `offsets` (and what PlanColumns said), the same bytes.
void BlendColumnGroups(std::uint8_t* dst, const std::uint8_t* row, const ColumnGroup* groups, bool oneRunEach,
                       const int* offsets, int count, const Modulation& m);

// Whether the processor has the vector unit the column groups are read with.
bool HasColumnGroups();

// Texel coordinates of a span's first pixel and their step per pixel, 16.16 fixed point; pixel i
// takes texel (clamp((u + du i) >> 16, 0, lastU), clamp((v + dv i) >> 16, 0, lastV)).
struct SteppedTexels {
  const std::uint8_t* texels;
  int width;
  std::int64_t u, du, v, dv;
  std::int64_t lastU, lastV;
};

void BlendStepped(std::uint8_t* dst, const SteppedTexels& source, int count, const Modulation& m);

}  // namespace Engine::Raster
