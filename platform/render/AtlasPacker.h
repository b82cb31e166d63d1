// Space on one atlas page: pictures are placed on shelves (rows as tall as their tallest
// picture), each with `padding` pixels around it that the caller fills with the picture's edge
// so filtering never reads a neighbour. When no new shelf fits, a picture is stacked under the
// pictures of a column of a taller shelf as wide as it or wider, before it takes a free column
// of that shelf. Freed places are reused by pictures that fit them (a column's once it is empty
// again), and shelves left empty at the bottom of the page are given back. Pure bookkeeping, no pixels;
// any thread, but one object is not shared between threads.
#pragma once

#include <optional>
#include <vector>

#include "platform/render/DrawList.h"

namespace Engine {

class AtlasPacker {
 public:
  // A page of width x height pixels; padding is kept on every side of every picture.
  AtlasPacker(int width, int height, int padding);

  // Where a width x height picture goes (its own pixels, the padding lies around it), or
  // nothing when the page has no room for it (or a side is not positive).
  std::optional<PixelRect> Allocate(int width, int height);
  // Gives back the place of a picture that Allocate returned; other rectangles are ignored.
  void Free(const PixelRect& picture);

  bool IsEmpty() const { return _usedArea == 0; }
  // Pixels held by pictures and their padding.
  long UsedArea() const { return _usedArea; }
  int Width() const { return _width; }
  int Height() const { return _height; }
  int Padding() const { return _padding; }

 private:
  // A picture on a span with its padding, `y` from the shelf's top.
  struct Slot {
    int y = 0;
    int width = 0;
    int height = 0;
  };
  // A run of columns on a shelf: free, or a column of pictures stacked from the shelf's top
  // (the first as wide as the span, those under it no wider).
  struct Span {
    int x = 0;
    int width = 0;
    std::vector<Slot> slots;
    bool IsUsed() const { return !slots.empty(); }
    int Bottom() const;
  };
  struct Shelf {
    int y = 0;
    int height = 0;
    std::vector<Span> spans;  // left to right, covering the page's width
  };

  void DropEmptyShelvesAtTheBottom();

  int _width;
  int _height;
  int _padding;
  std::vector<Shelf> _shelves;  // top to bottom
  long _usedArea = 0;
};

}  // namespace Engine
