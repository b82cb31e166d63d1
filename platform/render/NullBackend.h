// A backend that draws nothing, for pure logic runs: it keeps a picture size (so layout code
// sees a screen) and counts frames and quads so runs can check that rendering was asked for;
// made with Lists::Skip it asks for no draw list at all (a headless game's frames, which only
// need their layout). Screenshots are refused with an error text. Main thread only.
#pragma once

#include <cstddef>
#include <string>

#include "platform/render/RenderBackend.h"

namespace Engine {

class NullBackend final : public RenderBackend {
 public:
  enum class Lists { Count, Skip };

  explicit NullBackend(PixelSize size = {1080, 1920}, Lists lists = Lists::Count) : _size(size), _lists(lists) {}

  void BeginFrame(Color) override { _inFrame = true; }
  void Submit(const DrawList& list) override { _quadCount += list.Size(); }
  void EndFrame() override {
    if (_inFrame) ++_frameCount;
    _inFrame = false;
  }
  std::string Screenshot(const std::string& path) override;

  PixelSize WindowSize() const override { return _size; }
  PixelSize OutputSize() const override { return _size; }
  PixelRect PictureRect() const override { return {0, 0, _size.width, _size.height}; }
  Vector2 WindowToPicture(Vector2 windowPoint) const override { return windowPoint; }
  bool WantsDrawList() const override { return _lists == Lists::Count; }

  std::size_t FrameCount() const { return _frameCount; }
  std::size_t QuadCount() const { return _quadCount; }

 private:
  PixelSize _size;
  Lists _lists;
  std::size_t _frameCount = 0;
  std::size_t _quadCount = 0;
  bool _inFrame = false;
};

}  // namespace Engine
