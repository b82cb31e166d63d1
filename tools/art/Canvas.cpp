/*
 * Stores pixels with colour already multiplied by alpha, which keeps blending simple, and divides
 * it out again when drawing onto another canvas or saving.
 */
#include "tools/art/Canvas.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "platform/render/PngWriter.h"
#include "platform/render/SdlHandles.h"

namespace Tools::Art {

// Sizes below 1 become 1, and zeroed pixels mean a fully transparent start.
Canvas::Canvas(int width, int height)
    : _width(std::max(width, 1)), _height(std::max(height, 1)), _pixels(static_cast<std::size_t>(_width) * _height * 4, 0.f) {}

// Does no range check; the caller must stay within the canvas.
Rgba Canvas::At(int x, int y) const {
  const float* p = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Canvas::Draw(const Canvas& other, int x, int y, const Rgba& tint) {
  for (int sy = 0; sy < other._height; ++sy) {
    for (int sx = 0; sx < other._width; ++sx) {
      const Rgba p = other.At(sx, sy);
      if (p.a <= 0.f) continue;
      // Blend multiplies by alpha itself, so it needs the plain colour: 0.25 at alpha 0.5 becomes
      // 0.5. Skipping empty pixels avoids dividing by zero.
      const Rgba straight{p.r / p.a * tint.r, p.g / p.a * tint.g, p.b / p.a * tint.b, 1.f};
      Blend(x + sx, y + sy, straight, p.a * tint.a);
    }
  }
}

std::vector<unsigned char> Canvas::ToRgba8() const {
  std::vector<unsigned char> out(_pixels.size());
  const auto byte = [](float v) { return static_cast<unsigned char>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
  for (std::size_t i = 0; i < _pixels.size(); i += 4) {
    const float a = _pixels[i + 3];
    const float inv = a > 0.f ? 1.f / a : 0.f;
    out[i] = byte(_pixels[i] * inv);
    out[i + 1] = byte(_pixels[i + 1] * inv);
    out[i + 2] = byte(_pixels[i + 2] * inv);
    out[i + 3] = byte(a);
  }
  return out;
}

std::string Canvas::SavePng(const std::string& path) const {
  std::vector<unsigned char> bytes = ToRgba8();
  // The surface borrows the bytes instead of copying them, so the vector must outlive it.
  Engine::Sdl::SurfacePtr surface{
      SDL_CreateRGBSurfaceWithFormatFrom(bytes.data(), _width, _height, 32, _width * 4, SDL_PIXELFORMAT_RGBA32)};
  if (!surface) return std::string("cannot make a surface: ") + SDL_GetError();
  return Engine::WritePng(surface.get(), path);
}

}  // namespace Tools::Art
