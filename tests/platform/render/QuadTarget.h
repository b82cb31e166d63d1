// The window renderer's quad drawing over a software surface of its own, so tests can read the
// drawn pixels back: each Draw clears to a fixed colour first. Main thread only.
#pragma once

#include <cstdint>

#include <SDL2/SDL.h>

#include "platform/render/DrawList.h"
#include "platform/render/SdlHandles.h"
#include "platform/render/SdlQuadRenderer.h"
#include "tests/platform/render/RenderTestSupport.h"

namespace RenderTest {

inline constexpr Rgba QuadTargetClear{10, 20, 30, 255};

struct QuadTarget {
  QuadTarget(int width, int height, Engine::AtlasOptions atlas, bool reduce)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)),
        renderer(surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr),
        quads(renderer.get(), atlas, reduce) {}

  void Draw(const Engine::DrawList& list) {
    SDL_SetRenderDrawColor(renderer.get(), static_cast<Uint8>(QuadTargetClear[0]), static_cast<Uint8>(QuadTargetClear[1]),
                           static_cast<Uint8>(QuadTargetClear[2]), 255);
    SDL_RenderClear(renderer.get());
    quads.Draw(list, Engine::PixelRect{0, 0, surface->w, surface->h});
    SDL_RenderFlush(renderer.get());
  }
  Rgba At(int x, int y) const {
    const auto* p = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }

  Engine::Sdl::SurfacePtr surface;
  Engine::Sdl::RendererPtr renderer;
  Engine::SdlQuadRenderer quads;
};

}  // namespace RenderTest
