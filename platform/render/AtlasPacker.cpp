#include "platform/render/AtlasPacker.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace Engine {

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
    if (shelf.height < needH || shelf.height - needH >= bestWaste) continue;
    for (std::size_t i = 0; i < shelf.spans.size(); ++i) {
      if (!shelf.spans[i].used && shelf.spans[i].width >= needW) {
        bestShelf = s;
        bestSpan = i;
        bestWaste = shelf.height - needH;
        break;
      }
    }
  }
  const int bottom = _shelves.empty() ? 0 : _shelves.back().y + _shelves.back().height;
  const bool fitsNewShelf = bottom + needH <= _height;
  if (bestWaste == std::numeric_limits<int>::max() || (bestWaste > needH / 2 && fitsNewShelf)) {
    if (!fitsNewShelf) return std::nullopt;
    _shelves.push_back(Shelf{bottom, needH, {Span{0, _width, false, 0}}});
    bestShelf = _shelves.size() - 1;
    bestSpan = 0;
  }

  Shelf& shelf = _shelves[bestShelf];
  Span& span = shelf.spans[bestSpan];
  const Span rest{span.x + needW, span.width - needW, false, 0};
  span.width = needW;
  span.used = true;
  span.usedHeight = needH;
  const PixelRect placed{span.x + _padding, shelf.y + _padding, width, height};
  if (rest.width > 0) shelf.spans.insert(shelf.spans.begin() + static_cast<std::ptrdiff_t>(bestSpan) + 1, rest);
  _usedArea += static_cast<long>(needW) * needH;
  return placed;
}

void AtlasPacker::Free(const PixelRect& picture) {
  const int x = picture.x - _padding, y = picture.y - _padding;
  const auto shelf = std::find_if(_shelves.begin(), _shelves.end(), [&](const Shelf& s) { return s.y == y; });
  if (shelf == _shelves.end()) return;
  auto& spans = shelf->spans;
  auto span = std::find_if(spans.begin(), spans.end(), [&](const Span& s) { return s.x == x && s.used; });
  if (span == spans.end() || span->width != picture.width + 2 * _padding ||
      span->usedHeight != picture.height + 2 * _padding) {
    return;
  }
  _usedArea -= static_cast<long>(span->width) * span->usedHeight;
  span->used = false;
  span->usedHeight = 0;
  // Free neighbours merge, so a wide picture can take the place of several narrow ones.
  if (const auto next = span + 1; next != spans.end() && !next->used) {
    span->width += next->width;
    span = spans.erase(next) - 1;
  }
  if (span != spans.begin() && !(span - 1)->used) {
    (span - 1)->width += span->width;
    spans.erase(span);
  }
  DropEmptyShelvesAtTheBottom();
}

void AtlasPacker::DropEmptyShelvesAtTheBottom() {
  while (!_shelves.empty() && _shelves.back().spans.size() == 1 && !_shelves.back().spans.front().used) {
    _shelves.pop_back();
  }
}

}  // namespace Engine
