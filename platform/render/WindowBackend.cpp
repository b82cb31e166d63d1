/*
 * Opens an SDL window and runs each frame in two stages: quads are drawn into an offscreen picture
 * texture, which is then copied between black bars and presented. BeginFrame sizes, binds and
 * clears that texture, Submit draws into whatever BeginFrame bound, and EndFrame switches back to
 * the window, so the three must run in that order. A null renderer or picture makes the frame
 * methods skip their drawing, so a failed start or an empty window needs no checks by the caller.
 * Screenshots read the same texture, at its own size and without the bars.
 */
#include "platform/render/WindowBackend.h"

#include "platform/log/Log.h"
#include "platform/render/PictureLayout.h"
#include "platform/render/PngWriter.h"

namespace Engine {

namespace {
Uint8 ClearByte(float v) { return static_cast<Uint8>(Mathf::Clamp01(v) * 255.f + 0.5f); }
}  // namespace

WindowBackend::WindowBackend(WindowOptions options) : _options(std::move(options)) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    _error = std::string("cannot start SDL video: ") + SDL_GetError();
    Log::Error("render: " + _error);
    return;
  }
  // Set only once SDL video has started, so the destructor's quit is matched to a successful start
  // even when a later step fails.
  _videoStarted = true;
  Uint32 flags = SDL_WINDOW_SHOWN;
  if (_options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (_options.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  _window.reset(SDL_CreateWindow(_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 _options.size.width, _options.size.height, flags));
  if (!_window) {
    _error = std::string("cannot open a window: ") + SDL_GetError();
    Log::Error("render: " + _error);
    return;
  }
  const Uint32 vsyncFlag = _options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  _renderer.reset(SDL_CreateRenderer(_window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsyncFlag));
  if (!_renderer) {
    // The fallback does not ask for vsync; what the renderer reports below decides whether
    // EndFrame has to pace the frames.
    Log::Warning(std::string("render: no accelerated renderer (") + SDL_GetError() + "), using the software one");
    _renderer.reset(SDL_CreateRenderer(_window.get(), -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE));
  }
  if (!_renderer) {
    _error = std::string("cannot create a renderer: ") + SDL_GetError();
    Log::Error("render: " + _error);
    return;
  }
  SDL_RendererInfo info{};
  // The flag comes from the renderer obtained, not from the option asked for; if the query fails
  // it stays false and the frame cap applies.
  if (SDL_GetRendererInfo(_renderer.get(), &info) == 0) _hasVsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  _quads = std::make_unique<SdlQuadRenderer>(_renderer.get(), AtlasOptions{}, _options.reducePictures);
  _lastPresent = SDL_GetPerformanceCounter();
}

WindowBackend::~WindowBackend() {
  // SDL textures die with their renderer, and the renderer with its window: release in order.
  _quads.reset();
  _picture.reset();
  _renderer.reset();
  _window.reset();
  if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// With the size zeroed too, the next BeginFrame makes a new target; until then Submit draws
// nothing and Screenshot reports that there is no frame.
void WindowBackend::HandleRenderReset() {
  if (_quads) _quads->Clear();
  _picture.reset();
  _pictureSize = {};
}

PixelSize WindowBackend::WindowSize() const {
  PixelSize size{};
  if (_window) SDL_GetWindowSize(_window.get(), &size.width, &size.height);
  return size;
}

PixelSize WindowBackend::OutputSize() const {
  PixelSize size{};
  if (_renderer) SDL_GetRendererOutputSize(_renderer.get(), &size.width, &size.height);
  return size;
}

// The qualification is needed because the member of the same name hides the free function.
PixelRect WindowBackend::FitPicture(PixelSize output) const { return Engine::FitPicture(output, _options.pictureAspect); }

Vector2 WindowBackend::WindowToPicture(Vector2 windowPoint) const {
  // Window points and output pixels differ on a high-DPI display, so both sizes are passed on; the
  // output is read once so that it and the rectangle agree.
  const PixelSize output = OutputSize();
  return WindowPointToPicture(windowPoint, WindowSize(), output, FitPicture(output));
}

bool WindowBackend::EnsurePictureTarget(PixelSize size) {
  if (_picture && size == _pictureSize) return true;
  // The old target goes before the size check, so an output with no area leaves no picture, and
  // _pictureSize is non-zero only while _picture exists.
  _picture.reset();
  _pictureSize = {};
  if (size.width <= 0 || size.height <= 0) return false;
  _picture.reset(SDL_CreateTexture(_renderer.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, size.width,
                                   size.height));
  if (!_picture) {
    Log::Error(std::string("render: cannot create the picture target: ") + SDL_GetError());
    return false;
  }
  _pictureSize = size;
  return true;
}

void WindowBackend::BeginFrame(Color clear) {
  if (!_renderer) return;
  const PixelRect picture = PictureRect();
  if (!EnsurePictureTarget({picture.width, picture.height})) return;
  SDL_SetRenderTarget(_renderer.get(), _picture.get());
  SDL_RenderSetViewport(_renderer.get(), nullptr);
  SDL_RenderSetClipRect(_renderer.get(), nullptr);
  SDL_SetRenderDrawBlendMode(_renderer.get(), SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(_renderer.get(), ClearByte(clear.r), ClearByte(clear.g), ClearByte(clear.b), 255);
  SDL_RenderClear(_renderer.get());
}

void WindowBackend::Submit(const DrawList& list) {
  // A picture is only ever made with a renderer, and _quads is built right after the renderer, so
  // this one check covers both.
  if (!_picture) return;
  _quads->Draw(list, {0, 0, _pictureSize.width, _pictureSize.height});
}

void WindowBackend::EndFrame() {
  if (!_renderer) return;
  SDL_SetRenderTarget(_renderer.get(), nullptr);
  SDL_RenderSetViewport(_renderer.get(), nullptr);
  SDL_RenderSetClipRect(_renderer.get(), nullptr);
  SDL_SetRenderDrawColor(_renderer.get(), 0, 0, 0, 255);
  SDL_RenderClear(_renderer.get());
  if (_picture) {
    const PixelRect picture = PictureRect();
    const SDL_Rect target{picture.x, picture.y, picture.width, picture.height};
    SDL_SetTextureBlendMode(_picture.get(), SDL_BLENDMODE_NONE);
    SDL_RenderCopy(_renderer.get(), _picture.get(), nullptr, &target);
  }
  SDL_RenderPresent(_renderer.get());
  _quads->ReleaseUnused();
  // The wait comes before the new timestamp, so the next frame's elapsed time counts from the end
  // of this wait.
  if (!_hasVsync) WaitForFrameCap();
  _lastPresent = SDL_GetPerformanceCounter();
}

void WindowBackend::WaitForFrameCap() {
  if (_options.maxFps <= 0) return;
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const double frameSeconds = 1.0 / _options.maxFps;
  const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - _lastPresent) / frequency;
  // The cast drops the fraction of a millisecond: at 60 fps with 10 ms elapsed, 6.67 ms remain and
  // the delay asked for is 6 ms.
  if (elapsed < frameSeconds) SDL_Delay(static_cast<Uint32>((frameSeconds - elapsed) * 1000.0));
}

std::string WindowBackend::Screenshot(const std::string& path) {
  if (!_renderer) return _error;
  if (!_picture) return "no frame has been drawn yet";
  Sdl::SurfacePtr surface{
      SDL_CreateRGBSurfaceWithFormat(0, _pictureSize.width, _pictureSize.height, 32, SDL_PIXELFORMAT_RGBA32)};
  if (!surface) return std::string("cannot make the screenshot surface: ") + SDL_GetError();
  // The bound target is put back after the read, even a failed one, so a screenshot taken between
  // BeginFrame and EndFrame does not redirect later drawing.
  SDL_Texture* previous = SDL_GetRenderTarget(_renderer.get());
  SDL_SetRenderTarget(_renderer.get(), _picture.get());
  const int read = SDL_RenderReadPixels(_renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch);
  SDL_SetRenderTarget(_renderer.get(), previous);
  if (read != 0) return std::string("cannot read the picture back: ") + SDL_GetError();
  return WritePng(surface.get(), path);
}

}  // namespace Engine
