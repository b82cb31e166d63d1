// Renders into a memory surface on the CPU with SoftwareRasterizer: needs no display, so
// headless runs and tests can take screenshots, and the same frame gives the same pixels every
// run. Textures are read where they are, never copied. The picture is the whole surface.
// Construction never fails loudly: IsReady() says whether the surface exists (else Error() says
// why and frames draw nothing). Main thread only.
#pragma once

#include <string>

#include "platform/render/RenderBackend.h"
#include "platform/render/SdlHandles.h"
#include "platform/render/SoftwareRasterizer.h"

namespace Engine {

class OffscreenBackend final : public RenderBackend {
 public:
  explicit OffscreenBackend(PixelSize size);

  bool IsReady() const { return _surface != nullptr; }
  const std::string& Error() const { return _error; }

  void BeginFrame(Color clear) override;
  void Submit(const DrawList& list) override;
  void EndFrame() override {}
  std::string Screenshot(const std::string& path) override;

  PixelSize WindowSize() const override { return _size; }
  PixelSize OutputSize() const override { return _size; }
  PixelRect PictureRect() const override { return {0, 0, _size.width, _size.height}; }
  Vector2 WindowToPicture(Vector2 windowPoint) const override { return windowPoint; }

  // The surface drawn into (RGBA32), for readers that want pixels without a file.
  SDL_Surface* Surface() const { return _surface.get(); }
  const SoftwareRasterizer& Rasterizer() const { return _rasterizer; }

 private:
  PixelTarget Target() const;

  PixelSize _size;
  std::string _error;
  Sdl::SurfacePtr _surface;
  SoftwareRasterizer _rasterizer;
};

}  // namespace Engine
