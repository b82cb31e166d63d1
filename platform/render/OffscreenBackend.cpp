#include "platform/render/OffscreenBackend.h"

#include "platform/log/Log.h"
#include "platform/render/PngWriter.h"

namespace Engine {

OffscreenBackend::OffscreenBackend(PixelSize size) : _size(size) {
  if (size.width <= 0 || size.height <= 0) {
    _error = "offscreen picture size must be positive";
  } else {
    _surface.reset(SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!_surface) _error = std::string("cannot create the offscreen surface: ") + SDL_GetError();
  }
  if (!_error.empty()) Log::Error("render: " + _error);
}

PixelTarget OffscreenBackend::Target() const {
  if (!_surface) return {};
  return PixelTarget{static_cast<std::uint8_t*>(_surface->pixels), _surface->w, _surface->h, _surface->pitch};
}

void OffscreenBackend::BeginFrame(Color clear) {
  if (_surface) SoftwareRasterizer::Clear(Target(), clear);
}

void OffscreenBackend::Submit(const DrawList& list) {
  if (_surface) _rasterizer.Draw(list, Target());
}

std::string OffscreenBackend::Screenshot(const std::string& path) {
  if (!_surface) return _error;
  return WritePng(_surface.get(), path);
}

}  // namespace Engine
