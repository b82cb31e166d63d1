/*
 * Supplies what a drawable falls back on: one plain quad over its whole rectangle, with every
 * point in it accepting hits. AddRectQuad turns a y-up local rectangle and a y-down uv rectangle
 * into one quad.
 */
#include "platform/ui/Graphic.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/ChangedField.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

// Adds the RectTransform when the object has none, so even this const call can change the object.
RectTransform& Graphic::GetRectTransform() const {
  GameObject& self = GetGameObject();
  if (auto* rect = self.GetComponent<RectTransform>()) return *rect;
  return self.AddComponent<RectTransform>();
}

void Graphic::Awake() { GetRectTransform(); }

void Graphic::SetRaycastTarget(bool value) { SetChangedField(*this, _raycastTarget, value); }

void Graphic::PopulateMesh(std::vector<DrawQuad>& quads, const Rect& rect) { AddRectQuad(quads, rect, color, nullptr); }

bool Graphic::IsRaycastLocationValid(Vector2, const Rect&) const { return true; }

void Graphic::AddRectQuad(std::vector<DrawQuad>& quads, const Rect& rect, Color quadColor,
                          std::shared_ptr<const Texture> texture, const Rect& uv) {
  DrawQuad quad;
  const float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.width, y1 = rect.y + rect.height;
  // y1 is the top edge because local y grows upwards, so the first two corners pair with v0, the
  // texture's top row.
  quad.corners = {Vector2{x0, y1}, Vector2{x1, y1}, Vector2{x1, y0}, Vector2{x0, y0}};
  // uv rect is in texture space with y down (0 = top row), as the draw list expects.
  const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
  quad.uvs = {Vector2{u0, v0}, Vector2{u1, v0}, Vector2{u1, v1}, Vector2{u0, v1}};
  quad.color = quadColor;
  quad.texture = std::move(texture);
  quads.push_back(std::move(quad));
}

}  // namespace Engine
