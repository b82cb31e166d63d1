// Renders into a memory surface on the CPU with SoftwareRasterizer: needs no display, so
// headless runs and tests can take screenshots, and the same frame gives the same pixels every
// run. Textures are read where they are, never copied. Pictures that can be decoded again (a
// bundle's, the glyph pages) stay decoded here within a byte budget: a frame whose pictures do
// not fit is drawn in runs, each picture released after its last quad (the pixels are the same:
// every pixel still sees the quads in list order), and at the end of a frame the least recently
// drawn go first; the backend releases what it drew when it goes, so a screenshot's backend
// leaves no decoded pictures behind. The picture is the whole surface.
// Construction never fails loudly: IsReady() says whether the surface exists (else Error() says
// why and frames draw nothing). Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/RenderBackend.h"
#include "platform/render/SdlHandles.h"
#include "platform/render/SoftwareRasterizer.h"

namespace Engine {

class OffscreenBackend final : public RenderBackend {
 public:
  // Room for a game screen's pictures at 1080 x 1920, so a steady run of frames decodes nothing.
  static constexpr std::size_t DefaultDecodedBudget = std::size_t{48} << 20;

  explicit OffscreenBackend(PixelSize size, std::size_t decodedBudget = DefaultDecodedBudget);
  ~OffscreenBackend() override;
  OffscreenBackend(const OffscreenBackend&) = delete;
  OffscreenBackend& operator=(const OffscreenBackend&) = delete;

  bool IsReady() const { return _surface != nullptr; }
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
  const SoftwareRasterizer& Rasterizer() const { return _rasterizer; }

  // Bytes of decodable pictures drawn here whose pixels are held now.
  std::size_t DecodedBytes() const;

 private:
  // A decodable picture this backend drew, by Texture::Id().
  struct Drawn {
    std::weak_ptr<const Texture> texture;
    std::size_t bytes = 0;
    std::uint64_t lastFrame = 0;
    std::uint64_t lastSubmit = 0;
    std::size_t lastQuad = 0;  // in the list last submitted
  };

  PixelTarget Target() const;
  // Notes the list's pictures; the bytes they take decoded.
  std::size_t NoteDrawn(const DrawList& list);
  void DrawReleasingPictures(const DrawList& list);
  // Releases pictures not drawn by submission `keepSubmit`, least recently drawn first, until
  // those left decoded take at most `allowed` bytes.
  void ReleaseOldest(std::size_t allowed, std::uint64_t keepSubmit);

  PixelSize _size;
  std::size_t _decodedBudget;
  std::string _error;
  Sdl::SurfacePtr _surface;
  SoftwareRasterizer _rasterizer;
  std::uint64_t _frame = 0;
  std::uint64_t _submit = 0;
  std::unordered_map<std::uint64_t, Drawn> _drawn;
  std::vector<std::uint64_t> _oldestFirst;  // kept between frames, so budgeting allocates nothing
  DrawList _run;                            // the quads of one run when a frame is drawn in runs
};

}  // namespace Engine
