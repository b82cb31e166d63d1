/*
 * Draws a sprite as one whole quad, a quad cut along one axis, or a radial fan. PopulateMesh fits
 * the area with DrawRect first, then cuts the uv rectangle by the same share as the geometry, so a
 * partial fill reveals the picture instead of squeezing it. Each path ends in ModifyQuads, which
 * gets the index of the first quad added here and the rectangle before fitting.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "platform/ui/ChangedField.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

void Image::SetSprite(std::shared_ptr<const Texture> texture) { SetChangedField(*this, _sprite, std::move(texture)); }
void Image::SetUvRect(Rect value) { SetChangedField(*this, _uvRect, value); }

void Image::SetNativeSize() {
  if (!_sprite) return;
  GetRectTransform().SetSize(Vector2{static_cast<float>(_sprite->Width()) * _uvRect.width,
                                     static_cast<float>(_sprite->Height()) * _uvRect.height});
}

// Shrinks one side to the sprite's aspect and centres the result: a 200x100 sprite with full uv in
// a 100x100 rectangle becomes 50 high, moved up by 25.
Rect Image::DrawRect(const Rect& rect) const {
  if (!preserveAspect || !_sprite || _sprite->Height() == 0 || rect.height <= 0.f) return rect;
  const float spriteAspect = (static_cast<float>(_sprite->Width()) * _uvRect.width) /
                             (static_cast<float>(_sprite->Height()) * _uvRect.height);
  const float rectAspect = rect.width / rect.height;
  Rect fitted = rect;
  if (spriteAspect > rectAspect) {
    fitted.height = rect.width / spriteAspect;
    fitted.y = rect.y + (rect.height - fitted.height) * 0.5f;
  } else {
    fitted.width = rect.height * spriteAspect;
    fitted.x = rect.x + (rect.width - fitted.width) * 0.5f;
  }
  return fitted;
}

void Image::PopulateMesh(std::vector<DrawQuad>& quads, const Rect& rect) {
  const std::size_t first = quads.size();
  const Rect area = DrawRect(rect);
  // A full fill takes the plain quad whatever the method; a fill of zero or less adds no quad.
  if (type == ImageType::Simple || fillAmount >= 1.f) {
    AddRectQuad(quads, area, color, _sprite, _uvRect);
  } else if (fillAmount > 0.f) {
    const float amount = Mathf::Clamp01(fillAmount);
    Rect part = area;
    Rect uv = _uvRect;
    if (fillMethod == FillMethod::Horizontal) {
      part.width = area.width * amount;
      uv.width = _uvRect.width * amount;
      if (fillOrigin == 1) {
        // Origin 1 keeps the right end: a fill of 0.25 over a width of 100 starts at 75 and shows
        // the last quarter of the uv range.
        part.x = area.x + area.width - part.width;
        uv.x = _uvRect.x + _uvRect.width - uv.width;
      }
      AddRectQuad(quads, part, color, _sprite, uv);
    } else if (fillMethod == FillMethod::Vertical) {
      part.height = area.height * amount;
      uv.height = _uvRect.height * amount;
      // Texture v grows downwards while local y grows upwards.
      if (fillOrigin == 1) {
        part.y = area.y + area.height - part.height;
      } else {
        // Filling from the bottom leaves the quad's y alone but must show the sprite's lower rows,
        // which lie at the end of the v range.
        uv.y = _uvRect.y + _uvRect.height - uv.height;
      }
      AddRectQuad(quads, part, color, _sprite, uv);
    } else {
      AddRadial(quads, area, color);
    }
  }
  ModifyQuads(quads, first, rect);
}

// Collects points on the edge of a square from -1 to 1 in sweep order: the start, the corners
// passed, the end. Each neighbouring pair then forms a triangle with the centre. Six slots are
// enough for four corners and two ends.
void Image::AddRadial(std::vector<DrawQuad>& quads, const Rect& rect, Color quadColor) const {
  const Vector2 center = rect.Center();
  const float halfW = rect.width * 0.5f, halfH = rect.height * 0.5f;
  if (halfW <= 0.f || halfH <= 0.f) return;
  // The sweep runs in the unit square and is then stretched over the rectangle, so the drawn
  // share of the area is the fill amount whatever the rectangle's shape.
  static constexpr std::array<Vector2, 4> StartDirections = {Vector2{0.f, -1.f}, Vector2{1.f, 0.f}, Vector2{0.f, 1.f},
                                                             Vector2{-1.f, 0.f}};
  // Origins 0 to 3 start at the bottom, right, top and left; other values are clamped to these.
  const Vector2 start = StartDirections[static_cast<std::size_t>(std::clamp(fillOrigin, 0, 3))];
  const float startAngle = std::atan2(start.y, start.x);
  const float twoPi = 2.f * Mathf::Pi;
  const float sweep = Mathf::Clamp01(fillAmount) * twoPi;
  // Angle travelled from the start in the fill direction, wrapped to non-negative, so sorting puts
  // the corners in the order the sweep meets them.
  auto relative = [&](Vector2 v) {
    const float a = std::atan2(v.y, v.x);
    float r = fillClockwise ? startAngle - a : a - startAngle;
    r = std::fmod(r, twoPi);
    return r < 0.f ? r + twoPi : r;
  };
  auto boundary = [&](float r) {
    const float a = fillClockwise ? startAngle - r : startAngle + r;
    const Vector2 d{std::cos(a), std::sin(a)};
    // Stretches the direction until its larger component is 1, which lands on the square's edge:
    // 45 degrees gives (1, 1).
    const float reach = 1.f / std::max(std::fabs(d.x), std::fabs(d.y));
    return d * reach;
  };
  std::array<std::pair<float, Vector2>, 6> points{};
  std::size_t count = 0;
  points[count++] = {0.f, boundary(0.f)};
  std::array<std::pair<float, Vector2>, 4> corners = {std::pair{0.f, Vector2{-1.f, -1.f}}, std::pair{0.f, Vector2{1.f, -1.f}},
                                                      std::pair{0.f, Vector2{1.f, 1.f}}, std::pair{0.f, Vector2{-1.f, 1.f}}};
  for (auto& corner : corners) corner.first = relative(corner.second);
  std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& corner : corners) {
    // Strict bounds keep a corner from repeating an end point. A clockwise quarter from the bottom
    // passes only (-1, -1), at 45 degrees, and ends at (-1, 0), giving two triangles.
    if (corner.first > 0.f && corner.first < sweep) points[count++] = corner;
  }
  points[count++] = {sweep, boundary(sweep)};
  auto place = [&](Vector2 unit) { return Vector2{center.x + unit.x * halfW, center.y + unit.y * halfH}; };
  auto uvOf = [&](Vector2 unit) {
    const float u = (unit.x + 1.f) * 0.5f;
    const float v = 1.f - (unit.y + 1.f) * 0.5f;
    return Vector2{_uvRect.x + u * _uvRect.width, _uvRect.y + v * _uvRect.height};
  };
  for (std::size_t i = 0; i + 1 < count; ++i) {
    DrawQuad quad;
    const Vector2 a = points[i].second, b = points[i + 1].second;
    // A quad needs four corners, so the last point is repeated and the quad collapses to a
    // triangle.
    quad.corners = {center, place(a), place(b), place(b)};
    quad.uvs = {uvOf(Vector2{}), uvOf(a), uvOf(b), uvOf(b)};
    quad.color = quadColor;
    quad.texture = _sprite;
    quads.push_back(std::move(quad));
  }
}

}  // namespace Engine
