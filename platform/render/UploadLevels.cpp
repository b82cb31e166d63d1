#include "platform/render/UploadLevels.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace Engine {

namespace {

// Areas below this (texels squared, pixels squared) count as none: a line, a point.
constexpr float FlatArea = 1e-6f;

// The largest stretch of the triangle (p0, p1, p2) with uvs in texels (t0, t1, t2); negative
// when the triangle is a line or a point both on the screen and on the texture.
float TriangleStretch(Vector2 p0, Vector2 p1, Vector2 p2, Vector2 t0, Vector2 t1, Vector2 t2) {
  const float ex1 = p1.x - p0.x, ey1 = p1.y - p0.y, ex2 = p2.x - p0.x, ey2 = p2.y - p0.y;
  const float du1 = t1.x - t0.x, dv1 = t1.y - t0.y, du2 = t2.x - t0.x, dv2 = t2.y - t0.y;
  const float texelArea = du1 * dv2 - du2 * dv1;
  const float screenArea = ex1 * ey2 - ex2 * ey1;
  if (std::abs(texelArea) < FlatArea) return std::abs(screenArea) < FlatArea ? -1.f : HUGE_VALF;
  // The map from texels to pixels, E * T^-1, and its largest singular value.
  const float j00 = (ex1 * dv2 - ex2 * dv1) / texelArea, j01 = (ex2 * du1 - ex1 * du2) / texelArea;
  const float j10 = (ey1 * dv2 - ey2 * dv1) / texelArea, j11 = (ey2 * du1 - ey1 * du2) / texelArea;
  const float sum = j00 * j00 + j01 * j01 + j10 * j10 + j11 * j11;
  const float det = j00 * j11 - j01 * j10;
  return std::sqrt((sum + std::sqrt(std::max(sum * sum - 4.f * det * det, 0.f))) * 0.5f);
}

// For each target cell of an axis of `from` texels reduced to `to`: the source texels it covers
// and their weights (the share of the cell each covers), consecutive.
struct AxisTaps {
  std::vector<int> first;  // per cell: its first source texel
  std::vector<int> count;  // per cell: how many
  std::vector<float> weights;
};

AxisTaps TapsOf(int from, int to) {
  AxisTaps taps;
  const double step = static_cast<double>(from) / to;
  for (int i = 0; i < to; ++i) {
    const double low = i * step, high = (i + 1) * step;
    const int first = static_cast<int>(std::floor(low));
    const int last = std::min(static_cast<int>(std::ceil(high)), from);
    taps.first.push_back(first);
    taps.count.push_back(last - first);
    for (int j = first; j < last; ++j) {
      taps.weights.push_back(static_cast<float>((std::min(high, j + 1.0) - std::max(low, static_cast<double>(j))) / step));
    }
  }
  return taps;
}

}  // namespace

float ShownScale(const DrawQuad& quad, PixelSize textureSize) {
  const auto texel = [&](int i) {
    return Vector2{quad.uvs[i].x * static_cast<float>(textureSize.width), quad.uvs[i].y * static_cast<float>(textureSize.height)};
  };
  const auto& c = quad.corners;
  const float first = TriangleStretch(c[0], c[1], c[2], texel(0), texel(1), texel(2));
  const float second = TriangleStretch(c[0], c[2], c[3], texel(0), texel(2), texel(3));
  return std::max({first, second, 0.f});
}

PixelSize LevelSize(PixelSize textureSize, int level) {
  const auto side = [&](int length) { return std::max((length + (1 << level) - 1) >> level, 1); };
  return {side(textureSize.width), side(textureSize.height)};
}

int UploadLevelFor(float shownScale, PixelSize textureSize) {
  int level = 0;
  while (level < MaxUploadLevel && shownScale <= (1.f + LevelSlack) / static_cast<float>(2 << level)) ++level;
  // A coarser level that is no smaller than the finer one only loses sharpness.
  while (level > 0 && LevelSize(textureSize, level) == LevelSize(textureSize, level - 1)) --level;
  return level;
}

std::vector<std::uint8_t> ReducePixels(const std::vector<std::uint8_t>& pixels, PixelSize size, int level) {
  const PixelSize reduced = LevelSize(size, level);
  const std::size_t expected = static_cast<std::size_t>(std::max(size.width, 0)) * static_cast<std::size_t>(std::max(size.height, 0)) * 4;
  if (expected == 0 || pixels.size() != expected) return {};
  const AxisTaps columns = TapsOf(size.width, reduced.width);
  const AxisTaps rows = TapsOf(size.height, reduced.height);
  std::vector<std::uint8_t> out(static_cast<std::size_t>(reduced.width) * static_cast<std::size_t>(reduced.height) * 4);
  // One target row at a time: its source rows are summed into `line`, which is then reduced
  // along x, so nothing larger than a row of the picture is held besides the result.
  std::vector<float> line(static_cast<std::size_t>(size.width) * 4);
  std::size_t rowTap = 0;
  for (int y = 0; y < reduced.height; ++y) {
    std::fill(line.begin(), line.end(), 0.f);
    for (int k = 0; k < rows.count[static_cast<std::size_t>(y)]; ++k, ++rowTap) {
      const float weight = rows.weights[rowTap];
      const std::uint8_t* source =
          &pixels[static_cast<std::size_t>(rows.first[static_cast<std::size_t>(y)] + k) * static_cast<std::size_t>(size.width) * 4];
      for (std::size_t i = 0; i < line.size(); ++i) line[i] += weight * static_cast<float>(source[i]);
    }
    std::uint8_t* target = &out[static_cast<std::size_t>(y) * static_cast<std::size_t>(reduced.width) * 4];
    std::size_t columnTap = 0;
    for (int x = 0; x < reduced.width; ++x) {
      float sum[4] = {0.f, 0.f, 0.f, 0.f};
      const int first = columns.first[static_cast<std::size_t>(x)];
      for (int k = 0; k < columns.count[static_cast<std::size_t>(x)]; ++k, ++columnTap) {
        const float weight = columns.weights[columnTap];
        const float* texel = &line[static_cast<std::size_t>(first + k) * 4];
        for (int c = 0; c < 4; ++c) sum[c] += weight * texel[c];
      }
      for (int c = 0; c < 4; ++c) {
        target[static_cast<std::size_t>(x) * 4 + static_cast<std::size_t>(c)] =
            static_cast<std::uint8_t>(std::clamp(sum[c] + 0.5f, 0.f, 255.f));
      }
    }
  }
  return out;
}

}  // namespace Engine
