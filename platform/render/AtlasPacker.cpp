/*
 * Places pictures on shelves and takes them back, working on sizes with the padding included and
 * converting only where rectangles enter or leave. Allocate tries in order a closely fitting free
 * span, a new shelf, a spot under a used column, and last a free span on a much taller shelf. Free
 * finds shelf, span and slot from the rectangle, merges free neighbours and drops trailing empty
 * shelves. Both keep the spans of a shelf contiguous, from x 0 to the page width.
 */
#include "platform/render/AtlasPacker.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace Engine {

// Takes the lowest edge of the slots still present, so a gap left above another picture does not
// count as room and stacking cannot overlap what remains: with slots 0-10 and 10-30, freeing the
// first still gives 30.
int AtlasPacker::Span::Bottom() const {
  int bottom = 0;
  for (const Slot& slot : slots) bottom = std::max(bottom, slot.y + slot.height);
  return bottom;
}

// Negative sizes become 0, which makes a page that refuses every picture.
AtlasPacker::AtlasPacker(int width, int height, int padding)
    : _width(std::max(width, 0)), _height(std::max(height, 0)), _padding(std::max(padding, 0)) {}

std::optional<PixelRect> AtlasPacker::Allocate(int width, int height) {
  if (width <= 0 || height <= 0) return std::nullopt;
  const int needW = width + 2 * _padding, needH = height + 2 * _padding;
  if (needW > _width || needH > _height) return std::nullopt;

  // The free span on an existing shelf that wastes the least height; a much taller shelf is
  // taken only when no new shelf fits, so short pictures do not eat the rows tall ones need.
  std::size_t bestShelf = 0, bestSpan = 0;
  int bestWaste = std::numeric_limits<int>::max();
  for (std::size_t s = 0; s < _shelves.size(); ++s) {
    const Shelf& shelf = _shelves[s];
    // Only a strictly smaller waste replaces the choice, so the upper shelf wins a tie.
    if (shelf.height < needH || shelf.height - needH >= bestWaste) continue;
    for (std::size_t i = 0; i < shelf.spans.size(); ++i) {
      if (!shelf.spans[i].IsUsed() && shelf.spans[i].width >= needW) {
        bestShelf = s;
        bestSpan = i;
        bestWaste = shelf.height - needH;
        break;
      }
    }
  }
  const int bottom = _shelves.empty() ? 0 : _shelves.back().y + _shelves.back().height;
  const bool fitsNewShelf = bottom + needH <= _height;
  // A picture needing 20 rows accepts a shelf of up to 30 (waste 10 <= 20 / 2); a shelf of 31 is a
  // poor fit.
  const bool goodFit = bestWaste != std::numeric_limits<int>::max() && bestWaste <= needH / 2;
  if (!goodFit && fitsNewShelf) {
    // The new shelf starts as one free span over the full width, which the code at the end splits
    // like any other.
    _shelves.push_back(Shelf{bottom, needH, {Span{0, _width, {}}}});
    bestShelf = _shelves.size() - 1;
    bestSpan = 0;
  } else if (!goodFit) {
    // Under the pictures of a column, the one whose width it wastes least: a free column of a
    // tall shelf would be taken whole, from top to bottom, by one short picture.
    std::size_t stackShelf = 0, stackSpan = 0;
    int stackWaste = std::numeric_limits<int>::max();
    for (std::size_t s = 0; s < _shelves.size(); ++s) {
      const Shelf& shelf = _shelves[s];
      for (std::size_t i = 0; i < shelf.spans.size(); ++i) {
        const Span& span = shelf.spans[i];
        if (span.IsUsed() && span.width >= needW && span.width - needW < stackWaste &&
            span.Bottom() + needH <= shelf.height) {
          stackShelf = s;
          stackSpan = i;
          stackWaste = span.width - needW;
        }
      }
    }
    if (stackWaste != std::numeric_limits<int>::max()) {
      Shelf& shelf = _shelves[stackShelf];
      Span& span = shelf.spans[stackSpan];
      const int y = span.Bottom();
      span.slots.push_back(Slot{y, needW, needH});
      _usedArea += static_cast<long>(needW) * needH;
      return PixelRect{span.x + _padding, shelf.y + y + _padding, width, height};
    }
    // With no spot under a column, the poor fit found earlier is used after all; without one the
    // page has no room.
    if (bestWaste == std::numeric_limits<int>::max()) return std::nullopt;
  }

  Shelf& shelf = _shelves[bestShelf];
  Span& span = shelf.spans[bestSpan];
  // Taken before the span is narrowed: a span 100 wide at x 0 that gives up 30 leaves a free one
  // at x 30, 70 wide.
  const Span rest{span.x + needW, span.width - needW, {}};
  span.width = needW;
  span.slots = {Slot{0, needW, needH}};
  // Computed before the insert below, which may move the spans and invalidate `span`.
  const PixelRect placed{span.x + _padding, shelf.y + _padding, width, height};
  if (rest.width > 0) shelf.spans.insert(shelf.spans.begin() + static_cast<std::ptrdiff_t>(bestSpan) + 1, rest);
  _usedArea += static_cast<long>(needW) * needH;
  return placed;
}

void AtlasPacker::Free(const PixelRect& picture) {
  const int x = picture.x - _padding, y = picture.y - _padding;
  const auto shelf =
      std::find_if(_shelves.begin(), _shelves.end(), [&](const Shelf& s) { return s.y <= y && y < s.y + s.height; });
  if (shelf == _shelves.end()) return;
  auto& spans = shelf->spans;
  auto span = std::find_if(spans.begin(), spans.end(), [&](const Span& s) { return s.x == x && s.IsUsed(); });
  if (span == spans.end()) return;
  const auto slot = std::find_if(span->slots.begin(), span->slots.end(), [&](const Slot& s) {
    return s.y == y - shelf->y && s.width == picture.width + 2 * _padding && s.height == picture.height + 2 * _padding;
  });
  if (slot == span->slots.end()) return;
  _usedArea -= static_cast<long>(slot->width) * slot->height;
  span->slots.erase(slot);
  // Other pictures still stand in the column, so its width cannot be merged yet.
  if (span->IsUsed()) return;
  // Free neighbours merge, so a wide picture can take the place of several narrow ones.
  if (const auto next = span + 1; next != spans.end() && !next->IsUsed()) {
    span->width += next->width;
    span = spans.erase(next) - 1;
  }
  if (span != spans.begin() && !(span - 1)->IsUsed()) {
    (span - 1)->width += span->width;
    spans.erase(span);
  }
  DropEmptyShelvesAtTheBottom();
}

// Merging turns an empty shelf into exactly one free span, which is what the loop tests for. Only
// the last shelf can go, since new shelves start at its lower edge; removing it may expose another
// that was emptied earlier, hence the loop.
void AtlasPacker::DropEmptyShelvesAtTheBottom() {
  while (!_shelves.empty() && _shelves.back().spans.size() == 1 && !_shelves.back().spans.front().IsUsed()) {
    _shelves.pop_back();
  }
}

}  // namespace Engine
