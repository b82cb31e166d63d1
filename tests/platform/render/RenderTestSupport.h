// Helpers for the render tests: solid textures, pixel reads from PNG files, colour comparison.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "platform/engine/Assets.h"
#include "platform/render/DrawList.h"

namespace RenderTest {

using Rgba = std::array<int, 4>;

// Channels are expected in 0 to 255, since the cast keeps just the low byte. A size of 0 by 0
// gives a texture with no pixels, which serves to test empty textures.
inline std::shared_ptr<const Engine::Texture> SolidTexture(Rgba colour, int width = 4, int height = 4) {
  std::vector<std::uint8_t> pixels;
  for (int i = 0; i < width * height; ++i) {
    for (int c : colour) pixels.push_back(static_cast<std::uint8_t>(c));
  }
  return std::make_shared<const Engine::Texture>("solid", width, height, std::move(pixels));
}

// A 4x4 texture of four 2x2 blocks: top-left, top-right, bottom-left, bottom-right.
inline std::shared_ptr<const Engine::Texture> QuadrantTexture(Rgba tl, Rgba tr, Rgba bl, Rgba br) {
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      // Rows are stored from the top, so y below 2 picks the top pair: texel (3, 0) takes tr and
      // (0, 3) takes bl.
      const Rgba& c = y < 2 ? (x < 2 ? tl : tr) : (x < 2 ? bl : br);
      for (int v : c) pixels.push_back(static_cast<std::uint8_t>(v));
    }
  }
  return std::make_shared<const Engine::Texture>("quadrants", 4, 4, std::move(pixels));
}

// Pixels of a PNG file read back with SDL_image, as RGBA.
class PngPixels {
 public:
  // A failed load or conversion leaves the surface null, which IsLoaded reports; no exception is
  // thrown here.
  explicit PngPixels(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return;
    // RGBA32 means the bytes lie in the order R, G, B, A on any machine, which At relies on. The
    // conversion makes a new surface, so the loaded one can be freed straight away.
    _surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
  }
  ~PngPixels() { SDL_FreeSurface(_surface); }
  // The object owns its surface; a copy would free it a second time.
  PngPixels(const PngPixels&) = delete;
  PngPixels& operator=(const PngPixels&) = delete;

  bool IsLoaded() const { return _surface != nullptr; }
  int Width() const { return _surface ? _surface->w : 0; }
  int Height() const { return _surface ? _surface->h : 0; }
  // Needs a loaded picture and a position inside it, as neither is checked.
  Rgba At(int x, int y) const {
    // Rows are stepped by the pitch in bytes, since SDL may pad them beyond width * 4.
    const auto* row = static_cast<const std::uint8_t*>(_surface->pixels) + y * _surface->pitch;
    const std::uint8_t* p = row + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }

 private:
  SDL_Surface* _surface = nullptr;
};

// Compares channel by channel, alpha included, and the tolerance itself still passes: with 3, 120
// matches 123 but not 124.
inline bool Near(const Rgba& a, const Rgba& b, int tolerance = 3) {
  for (int i = 0; i < 4; ++i) {
    if (a[i] - b[i] > tolerance || b[i] - a[i] > tolerance) return false;
  }
  return true;
}

// The process id in the folder name keeps test runs going on at the same time from overwriting
// each other's files. An existing folder is fine, and nothing is removed here.
inline std::string TempPng(const std::string& name) {
  const auto dir = std::filesystem::temp_directory_path() / ("noteswipe-render-tests-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  return (dir / name).string();
}

// Corners go around the quad, as top-left, top-right, bottom-right, bottom-left for an upright
// one. Texture coordinates and clip keep the defaults of DrawQuad.
inline Engine::DrawQuad Corners(std::array<Engine::Vector2, 4> corners, Engine::Color color,
                                std::shared_ptr<const Engine::Texture> texture = nullptr) {
  Engine::DrawQuad quad;
  quad.corners = corners;
  quad.color = color;
  quad.texture = std::move(texture);
  return quad;
}

}  // namespace RenderTest
