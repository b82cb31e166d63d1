#include "platform/render/OffscreenBackend.h"

#include "platform/log/Log.h"
#include "platform/render/PngWriter.h"

namespace Engine {

namespace {
Uint8 ToByte(float v) { return static_cast<Uint8>(Mathf::Clamp01(v) * 255.f + 0.5f); }
}  // namespace

OffscreenBackend::OffscreenBackend(PixelSize size) : _size(size) {
  if (size.width <= 0 || size.height <= 0) {
    _error = "offscreen picture size must be positive";
  } else {
    _surface.reset(SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_RGBA32));
    if (_surface) _renderer.reset(SDL_CreateSoftwareRenderer(_surface.get()));
    if (!_renderer) _error = std::string("cannot create the offscreen renderer: ") + SDL_GetError();
  }
  if (!_error.empty()) {
    Log::Error("render: " + _error);
    return;
  }
  _quads = std::make_unique<SdlQuadRenderer>(_renderer.get());
}

void OffscreenBackend::BeginFrame(Color clear) {
  if (!_renderer) return;
  SDL_RenderSetViewport(_renderer.get(), nullptr);
  SDL_RenderSetClipRect(_renderer.get(), nullptr);
  SDL_SetRenderDrawBlendMode(_renderer.get(), SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(_renderer.get(), ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
  SDL_RenderClear(_renderer.get());
}

void OffscreenBackend::Submit(const DrawList& list) {
  if (_quads) _quads->Draw(list, PictureRect());
}

void OffscreenBackend::EndFrame() {
  if (!_renderer) return;
  SDL_RenderFlush(_renderer.get());
  _quads->ReleaseUnused();
}

std::string OffscreenBackend::Screenshot(const std::string& path) {
  if (!_renderer) return _error;
  SDL_RenderFlush(_renderer.get());
  return WritePng(_surface.get(), path);
}

}  // namespace Engine
