// The list of textured quads the UI layer fills each frame and a render backend draws, in order.
// Positions are picture pixels: origin at the top-left corner of the (letterboxed) picture, x to
// the right, y down, one unit per output pixel (so high-DPI windows get sharp text). UVs are 0..1
// with (0, 0) the texture's top-left pixel. Plain values; filling a list that has been cleared
// reuses its storage, so a steady frame allocates nothing. Main thread only.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Math.h"

namespace Engine {

class Texture;

// A rectangle in picture pixels, top-left origin, y down.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  constexpr bool IsEmpty() const { return width <= 0 || height <= 0; }
  // The overlap of two rectangles; empty (zero size) when they do not overlap.
  static constexpr PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
    const int x0 = a.x > b.x ? a.x : b.x;
    const int y0 = a.y > b.y ? a.y : b.y;
    const int x1 = (a.x + a.width) < (b.x + b.width) ? (a.x + a.width) : (b.x + b.width);
    const int y1 = (a.y + a.height) < (b.y + b.height) ? (a.y + a.height) : (b.y + b.height);
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
  }
  friend constexpr bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Output size in pixels.
struct PixelSize {
  int width = 0;
  int height = 0;
  friend constexpr bool operator==(const PixelSize&, const PixelSize&) = default;
};

// One textured quad. Corners go around the picture: top-left, top-right, bottom-right,
// bottom-left of the image as it should appear, so rotation, scale and skew are just where the
// corners are. Two equal corners make a triangle (radial fills, line joins).
struct DrawQuad {
  std::array<Vector2, 4> corners{};
  std::array<Vector2, 4> uvs{Vector2{0.f, 0.f}, Vector2{1.f, 0.f}, Vector2{1.f, 1.f}, Vector2{0.f, 1.f}};
  // Multiplies the texture's colour; alpha 0..1 fades the quad. Straight (not premultiplied).
  Color color = Color::White();
  // Nothing draws a plain quad of `color`.
  std::shared_ptr<const Texture> texture;
  // Pixels outside it are not touched; nothing means the whole picture.
  std::optional<PixelRect> clip;
};

class DrawList {
 public:
  // Empties the list and keeps its storage for the next frame.
  void Clear() { _quads.clear(); }
  void Reserve(std::size_t count) { _quads.reserve(count); }

  void Add(const DrawQuad& quad) { _quads.push_back(quad); }
  void Add(DrawQuad&& quad) { _quads.push_back(std::move(quad)); }

  // An axis-aligned quad covering `rect` (picture pixels) showing the whole texture.
  void AddRect(const PixelRect& rect, std::shared_ptr<const Texture> texture, Color color,
               std::optional<PixelRect> clip = std::nullopt) {
    const float x0 = static_cast<float>(rect.x);
    const float y0 = static_cast<float>(rect.y);
    const float x1 = static_cast<float>(rect.x + rect.width);
    const float y1 = static_cast<float>(rect.y + rect.height);
    DrawQuad quad;
    quad.corners = {Vector2{x0, y0}, Vector2{x1, y0}, Vector2{x1, y1}, Vector2{x0, y1}};
    quad.color = color;
    quad.texture = std::move(texture);
    quad.clip = clip;
    _quads.push_back(std::move(quad));
  }

  const std::vector<DrawQuad>& Quads() const { return _quads; }
  std::size_t Size() const { return _quads.size(); }
  bool Empty() const { return _quads.empty(); }

 private:
  std::vector<DrawQuad> _quads;
};

}  // namespace Engine
