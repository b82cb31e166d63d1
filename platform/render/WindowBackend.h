// A resizable, high-DPI aware desktop window. The game draws into a picture of a fixed aspect
// ratio (9:16 by default) kept at the largest size that fits the window, centred between black
// bars; the frame is presented on vsync, or capped at maxFps when vsync is off or unavailable.
// The window does not poll events: the input layer owns the one SDL event loop and reaches the
// window through Window()/WindowId(). Construction does not throw: IsReady() says whether a
// window exists (else Error() says why). Main thread only (SDL's video rule).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <SDL2/SDL.h>

#include "platform/render/RenderBackend.h"
#include "platform/render/SdlHandles.h"
#include "platform/render/SdlQuadRenderer.h"

namespace Engine {

struct WindowOptions {
  std::string title = "noteswipe";
  PixelSize size{540, 960};  // window coordinates
  double pictureAspect = 9.0 / 16.0;
  bool vsync = true;
  int maxFps = 60;  // used when there is no vsync; 0 means no cap
  bool highDpi = true;
  bool resizable = true;
  // Pictures are uploaded at the coarsest halving that keeps about a texel per window pixel
  // where they are drawn (SdlQuadRenderer); false uploads them at their decoded size.
  bool reducePictures = true;
};

class WindowBackend final : public RenderBackend {
 public:
  explicit WindowBackend(WindowOptions options = {});
  ~WindowBackend() override;
  WindowBackend(const WindowBackend&) = delete;
  WindowBackend& operator=(const WindowBackend&) = delete;

  bool IsReady() const { return _renderer != nullptr; }
  const std::string& Error() const { return _error; }

  void BeginFrame(Color clear) override;
  void Submit(const DrawList& list) override;
  void EndFrame() override;
  std::string Screenshot(const std::string& path) override;

  PixelSize WindowSize() const override;
  PixelSize OutputSize() const override;
  PixelRect PictureRect() const override { return FitPicture(OutputSize()); }
  Vector2 WindowToPicture(Vector2 windowPoint) const override;

  // The event loop calls this when SDL reports SDL_RENDER_TARGETS_RESET or
  // SDL_RENDER_DEVICE_RESET: uploads and the picture target are dropped and remade on use.
  void HandleRenderReset();

  SDL_Window* Window() const { return _window.get(); }
  std::uint32_t WindowId() const { return _window ? SDL_GetWindowID(_window.get()) : 0; }
  bool HasVsync() const { return _hasVsync; }

 private:
  PixelRect FitPicture(PixelSize output) const;
  bool EnsurePictureTarget(PixelSize size);
  void WaitForFrameCap();

  WindowOptions _options;
  std::string _error;
  bool _videoStarted = false;
  Sdl::WindowPtr _window;
  Sdl::RendererPtr _renderer;
  // The picture is drawn here and copied into the window, so screenshots can read the last
  // finished frame at any time.
  Sdl::TexturePtr _picture;
  PixelSize _pictureSize{};
  std::unique_ptr<SdlQuadRenderer> _quads;
  bool _hasVsync = false;
  std::uint64_t _lastPresent = 0;
};

}  // namespace Engine
