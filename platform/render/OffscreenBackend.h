// Renders into a memory surface with SDL's software renderer: needs no display, so headless
// runs and tests can take screenshots. The picture is the whole surface. Construction never
// fails loudly: IsReady() says whether the surface and renderer exist (else Error() says why and
// frames draw nothing). Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/render/RenderBackend.h"
#include "platform/render/SdlHandles.h"
#include "platform/render/SdlQuadRenderer.h"

namespace Engine {

class OffscreenBackend final : public RenderBackend {
 public:
  explicit OffscreenBackend(PixelSize size);

  bool IsReady() const { return _renderer != nullptr; }
  const std::string& Error() const { return _error; }

  void BeginFrame(Color clear) override;
  void Submit(const DrawList& list) override;
  void EndFrame() override;
  std::string Screenshot(const std::string& path) override;

  PixelSize WindowSize() const override { return _size; }
  PixelSize OutputSize() const override { return _size; }
  PixelRect PictureRect() const override { return {0, 0, _size.width, _size.height}; }
  Vector2 WindowToPicture(Vector2 windowPoint) const override { return windowPoint; }

  // The surface drawn into (RGBA32), for readers that want pixels without a file.
  SDL_Surface* Surface() const { return _surface.get(); }
  const SdlQuadRenderer* Quads() const { return _quads.get(); }

 private:
  PixelSize _size;
  std::string _error;
  Sdl::SurfacePtr _surface;
  Sdl::RendererPtr _renderer;
  std::unique_ptr<SdlQuadRenderer> _quads;
};

}  // namespace Engine
