// A floating-point RGBA picture to draw the game's art into: shapes given as signed distance
// functions (negative inside, in pixels) are filled with analytic anti-aliasing (coverage from
// the distance, so edges are smooth at any angle), painted with a colour or a per-pixel paint,
// composited "over" what is there. Saved as 8-bit straight-alpha PNG. Deterministic: the same
// calls give the same bytes. Not thread-safe.
#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <string>
#include <vector>

namespace Tools::Art {

struct Rgba {
  float r = 0.f;
  float g = 0.f;
  float b = 0.f;
  float a = 1.f;

  static Rgba Hex(unsigned rgb, float alpha = 1.f) {
    return {((rgb >> 16) & 0xFF) / 255.f, ((rgb >> 8) & 0xFF) / 255.f, (rgb & 0xFF) / 255.f, alpha};
  }
  Rgba WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  // Towards white (amount > 0) or black (amount < 0).
  Rgba Shade(float amount) const {
    const float t = std::fabs(amount);
    const float target = amount > 0 ? 1.f : 0.f;
    return {r + (target - r) * t, g + (target - g) * t, b + (target - b) * t, a};
  }
  static Rgba Mix(const Rgba& x, const Rgba& y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
};

struct Box {
  float x0, y0, x1, y1;
};

class Canvas {
 public:
  Canvas(int width, int height);

  int Width() const { return _width; }
  int Height() const { return _height; }
  Box Bounds() const { return {0.f, 0.f, static_cast<float>(_width), static_cast<float>(_height)}; }

  // Composites colour with coverage 0..1 over the pixel.
  void Blend(int x, int y, const Rgba& colour, float coverage) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    const float a = std::clamp(colour.a * coverage, 0.f, 1.f);
    if (a <= 0.f) return;
    float* p = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
    p[0] = colour.r * a + p[0] * (1.f - a);
    p[1] = colour.g * a + p[1] * (1.f - a);
    p[2] = colour.b * a + p[2] * (1.f - a);
    p[3] = a + p[3] * (1.f - a);
  }

  // Fills the shape inside `box`; softness > 1 blurs the edge over that many pixels (shadows,
  // glows). paint(x, y) gives the colour at a pixel centre.
  template <class Shape, class Paint>
    requires std::invocable<Paint, float, float>
  void Fill(const Box& box, Shape&& shape, Paint&& paint, float softness = 1.f) {
    const int x0 = std::max(0, static_cast<int>(std::floor(box.x0 - softness)));
    const int y0 = std::max(0, static_cast<int>(std::floor(box.y0 - softness)));
    const int x1 = std::min(_width, static_cast<int>(std::ceil(box.x1 + softness)));
    const int y1 = std::min(_height, static_cast<int>(std::ceil(box.y1 + softness)));
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const float px = x + 0.5f;
        const float py = y + 0.5f;
        const float d = shape(px, py);
        const float coverage = std::clamp(0.5f - d / softness, 0.f, 1.f);
        if (coverage > 0.f) Blend(x, y, paint(px, py), coverage);
      }
    }
  }
  template <class Shape>
  void Fill(const Box& box, Shape&& shape, const Rgba& colour, float softness = 1.f) {
    Fill(box, std::forward<Shape>(shape), [&](float, float) { return colour; }, softness);
  }

  // Thin anti-aliased lines where field(x, y) crosses a whole number, `width` pixels wide, drawn
  // only where mask(x, y) < 0. The field's gradient turns its value into a pixel distance.
  template <class Field, class Mask>
  void IsoLines(const Box& box, Field&& field, Mask&& mask, const Rgba& colour, float width) {
    const int x0 = std::max(0, static_cast<int>(box.x0));
    const int y0 = std::max(0, static_cast<int>(box.y0));
    const int x1 = std::min(_width, static_cast<int>(std::ceil(box.x1)));
    const int y1 = std::min(_height, static_cast<int>(std::ceil(box.y1)));
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const float px = x + 0.5f;
        const float py = y + 0.5f;
        const float inside = std::clamp(0.5f - mask(px, py), 0.f, 1.f);
        if (inside <= 0.f) continue;
        const float v = field(px, py);
        const float gx = (field(px + 0.5f, py) - field(px - 0.5f, py));
        const float gy = (field(px, py + 0.5f) - field(px, py - 0.5f));
        const float gradient = std::max(std::sqrt(gx * gx + gy * gy), 1e-4f);
        const float distance = std::fabs(v - std::round(v)) / gradient;
        const float coverage = std::clamp(width * 0.5f - distance + 0.5f, 0.f, 1.f);
        if (coverage > 0.f) Blend(x, y, colour, coverage * inside);
      }
    }
  }

  // Draws `other` with its top-left corner at (x, y), multiplied by tint.
  void Draw(const Canvas& other, int x, int y, const Rgba& tint = {1.f, 1.f, 1.f, 1.f});

  // Straight-alpha RGBA8 bytes, rows from the top.
  std::vector<unsigned char> ToRgba8() const;
  // Empty text on success.
  std::string SavePng(const std::string& path) const;

  // Premultiplied value at a pixel (for tests and compositing).
  Rgba At(int x, int y) const;

 private:
  int _width;
  int _height;
  std::vector<float> _pixels;  // premultiplied RGBA
};

}  // namespace Tools::Art
