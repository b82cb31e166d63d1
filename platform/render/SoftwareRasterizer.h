// Draws draw lists into a 32-bit RGBA memory picture (bytes R, G, B, A) on the CPU. A quad is
// two triangles (corners 0-1-2 and 0-2-3); a pixel belongs to a triangle when its centre does
// (half-open on the right and bottom, so neighbours sharing an edge never overlap or leave a
// gap). Texels are taken nearest, with an affine mapping per triangle, multiplied by the quad's
// colour and blended over the picture with straight alpha in integer arithmetic. Textures are
// read where they are (no copies, nothing kept between frames), and the same list on the same
// picture gives the same bytes every time, however many threads share the rows. Upright
// rectangles take a faster path with the same result, and the vector paths of RasterSpans.h give
// the bytes of the pixel-by-pixel arithmetic. A steady frame allocates nothing. Call from one
// thread (the main one); Draw uses up to MaxThreads - 1 workers of its own.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/RasterSpans.h"

namespace Engine {

// A picture in memory; rows `pitch` bytes apart, four bytes per pixel.
struct PixelTarget {
  std::uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;
};

class SoftwareRasterizer {
 public:
  static constexpr int MaxThreads = 4;
  // Rows per strip of the picture handed to one thread at a time.
  static constexpr int StripHeight = 32;
  // The cores this process may run on, at most MaxThreads.
  static int DefaultThreads();

  // Draws with `threads` threads (the caller's and threads - 1 workers, at most MaxThreads;
  // the workers start with the first picture of at least two strips).
  explicit SoftwareRasterizer(int threads = DefaultThreads());
  ~SoftwareRasterizer();
  SoftwareRasterizer(const SoftwareRasterizer&) = delete;
  SoftwareRasterizer& operator=(const SoftwareRasterizer&) = delete;

  // Fills the whole target with `clear`.
  static void Clear(const PixelTarget& target, Color clear);
  // Draws the quads in order over the target and returns when every pixel is done; positions
  // are picture pixels and clip rectangles are kept inside the target.
  void Draw(const DrawList& list, const PixelTarget& target);

  int Threads() const { return static_cast<int>(_scratch.size()); }

 private:
  // Where a rectangle's texel columns are kept in its thread's scratch for one Draw.
  struct RectColumns {
    std::size_t columns;  // first texel byte offset, one per picture column
    std::size_t groups;   // first group of eight columns
    bool consecutive;     // drawn at the texture's own width
    bool grouped;         // read through the groups
    bool oneRunEach;      // each group one run of texels
  };

  // The picture rows a quad's corners span, top to bottom.
  struct RowSpan {
    float top, bottom;
  };

  // What one thread keeps for the Draw in progress and reuses, storage and all, for the next:
  // per quad of the list its rows and its RectColumns (-1 until a strip of the thread draws it),
  // and their columns and groups.
  struct Scratch {
    std::vector<RowSpan> spans;
    std::vector<int> plans;
    std::vector<RectColumns> rects;
    std::vector<int> columns;
    std::vector<Raster::ColumnGroup> groups;

    void DrawRect(const DrawQuad& quad, std::size_t quadIndex, const PixelTarget& target, const PixelRect& clip);
    void DrawTriangle(const DrawQuad& quad, int a, int b, int c, const PixelTarget& target, const PixelRect& clip);
  };

  void WorkerLoop(std::size_t index);
  void DrawStrips(std::size_t index, const DrawList& list, const PixelTarget& target);

  std::vector<Scratch> _scratch;
  std::vector<std::thread> _workers;
  std::mutex _mutex;
  std::condition_variable _start;
  std::condition_variable _done;
  const DrawList* _list = nullptr;
  PixelTarget _target;
  std::uint64_t _generation = 0;
  int _pending = 0;
  bool _stopping = false;
};

}  // namespace Engine
