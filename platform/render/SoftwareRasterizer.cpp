#include "platform/render/SoftwareRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

#if defined(__linux__)
#include <sched.h>
#endif

#include "platform/engine/Assets.h"
#include "platform/render/RasterSpans.h"

namespace Engine {
namespace {

using Raster::Modulation;

std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(Mathf::Clamp01(v) * 255.f + 0.5f); }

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
  scratch.plans.assign(list.Size(), -1);
  scratch.rects.clear();
  scratch.columns.clear();
  scratch.groups.clear();
  // Each quad's rows, so a strip passes over the many quads it does not reach at the cost of a
  // comparison (a NaN corner compares false and is left to the drawing code).
  scratch.spans.resize(list.Size());
  for (std::size_t i = 0; i < list.Size(); ++i) {
    const auto& c = list.Quads()[i].corners;
    scratch.spans[i] = {std::min({c[0].y, c[1].y, c[2].y, c[3].y}), std::max({c[0].y, c[1].y, c[2].y, c[3].y})};
  }
  // Strips of rows dealt round-robin, so a busy part of the picture is shared by every thread;
  // each pixel still sees the quads in list order, so the result does not depend on the split.
  const int threads = target.height < StripHeight * 2 ? 1 : static_cast<int>(_scratch.size());
  for (int top = static_cast<int>(index) * StripHeight; top < target.height; top += threads * StripHeight) {
    const PixelRect strip{0, top, target.width, std::min(StripHeight, target.height - top)};
    for (std::size_t i = 0; i < list.Size(); ++i) {
      // No pixel centre of the strip lies inside a quad that ends above its top or starts below
      // its bottom.
      if (scratch.spans[i].bottom <= static_cast<float>(strip.y) ||
          scratch.spans[i].top >= static_cast<float>(strip.y + strip.height)) {
        continue;
      }
      const DrawQuad& quad = list.Quads()[i];
      if (quad.color.a <= 0.f) continue;
      if (quad.texture && (quad.texture->Width() <= 0 || quad.texture->Height() <= 0)) continue;
      const PixelRect clip = PixelRect::Intersect(ClipOf(quad, target), strip);
      if (clip.IsEmpty()) continue;
      if (IsUprightRect(quad)) {
        scratch.DrawRect(quad, i, target, clip);
      } else {
        scratch.DrawTriangle(quad, 0, 1, 2, target, clip);
        scratch.DrawTriangle(quad, 0, 2, 3, target, clip);
      }
    }
  }
}

void SoftwareRasterizer::Scratch::DrawRect(const DrawQuad& quad, std::size_t quadIndex, const PixelTarget& target,
                                           const PixelRect& clip) {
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
    for (int y = y0; y < y1; ++y) Raster::BlendPlain(RowAt(target, y) + x0 * 4, count, m);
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

  // The columns depend on the quad alone, so they are worked out on the first strip the quad
  // touches and reused by the thread's later strips.
  if (plans[quadIndex] < 0) {
    plans[quadIndex] = static_cast<int>(rects.size());
    RectColumns plan{columns.size(), groups.size(), true, false, false};
    columns.resize(plan.columns + static_cast<std::size_t>(count));
    int* const at = columns.data() + plan.columns;
    for (int i = 0; i < count; ++i) {
      at[i] = Texel(uAt0 + uPerX * (static_cast<float>(x0 + i) + 0.5f), maxU) * 4;
      plan.consecutive = plan.consecutive && at[i] == at[0] + i * 4;
    }
    plan.grouped = !plan.consecutive && Raster::HasColumnGroups();
    if (plan.grouped) {
      groups.resize(plan.groups + static_cast<std::size_t>(count / 8));
      plan.oneRunEach = Raster::PlanColumns(groups.data() + plan.groups, at, count, width * 4);
    }
    rects.push_back(plan);
  }
  const RectColumns& plan = rects[static_cast<std::size_t>(plans[quadIndex])];
  const int* const offsets = columns.data() + plan.columns;
  const Raster::ColumnGroup* const planned = groups.data() + plan.groups;
  for (int y = y0; y < y1; ++y) {
    const int v = Texel(vAt0 + vPerY * (static_cast<float>(y) + 0.5f), maxV);
    const std::uint8_t* source = texels + static_cast<std::ptrdiff_t>(v) * width * 4;
    std::uint8_t* pixels = RowAt(target, y) + x0 * 4;
    if (plan.consecutive) {
      // A texture drawn at its own size is blended straight from its rows.
      Raster::BlendRow(pixels, source + offsets[0], count, m);
    } else if (plan.grouped) {
      Raster::BlendColumnGroups(pixels, source, planned, plan.oneRunEach, offsets, count, m);
    } else {
      Raster::BlendColumns(pixels, source, offsets, count, m);
    }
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
      Raster::BlendPlain(pixels, count, m);
      continue;
    }
    // Texel coordinates stepped in 16.16 fixed point along the span.
    const double first = static_cast<double>(x0) + 0.5;
    const std::int64_t u0 = Fixed(static_cast<double>(uAt) + static_cast<double>(uPerY) * centre + uPerX * first);
    const std::int64_t v0 = Fixed(static_cast<double>(vAt) + static_cast<double>(vPerY) * centre + vPerX * first);
    const Raster::SteppedTexels source{texels, width, u0, Fixed(uPerX), v0, Fixed(vPerX),
                                       static_cast<std::int64_t>(maxU), static_cast<std::int64_t>(maxV)};
    Raster::BlendStepped(pixels, source, count, m);
  }
}

}  // namespace Engine
