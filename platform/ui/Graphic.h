// The base of everything a canvas draws and hit-tests (images, text labels, effects). A graphic
// builds its quads in its own rectangle's local space (canvas units, y up); the canvas walk
// places them on screen with the object's rotation, scale and skew, multiplies their colour by
// the selectable tint and the canvas-group alpha, applies the grey material and clips them to
// the enclosing masks. RaycastTarget() decides whether pointer hits stop here (a fully
// transparent graphic still takes hits: that is how input blockers work); its setter bumps the
// object's subtree version only when the value really changes. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Assets.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/DrawList.h"

namespace Engine {

class RectTransform;

class Graphic : public Component {
 public:
  Graphic() = default;

  Color color = Color::White();
  // Null is the default material; MaterialKind::Grey draws in greyscale.
  std::shared_ptr<const Material> material;

  Color GetColor() const { return color; }
  void SetColor(Color value) { color = value; }
  float Alpha() const { return color.a; }
  void SetAlpha(float alpha) { color.a = alpha; }
  bool IsGrey() const { return material != nullptr && material->Kind() == MaterialKind::Grey; }
  bool RaycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool value);

  // Set by buttons and other selectables for their pressed and disabled looks; multiplies color.
  Color Tint() const { return _tint; }
  void SetTint(Color tint) { _tint = tint; }

  RectTransform& GetRectTransform() const;

  // Appends this graphic's quads for its rectangle (local space). Corners go top-left,
  // top-right, bottom-right, bottom-left. The default draws one plain quad of `color`.
  virtual void PopulateMesh(std::vector<DrawQuad>& quads, const Rect& rect);
  // Whether a hit at this local point counts (the point is inside the rectangle already).
  virtual bool IsRaycastLocationValid(Vector2 localPoint, const Rect& rect) const;

 protected:
  // For kinds that take no hits unless told to (lines, particles).
  explicit Graphic(bool takesHits) : _raycastTarget(takesHits) {}

  void Awake() override;
  static void AddRectQuad(std::vector<DrawQuad>& quads, const Rect& rect, Color color,
                          std::shared_ptr<const Texture> texture, const Rect& uv = Rect{0.f, 0.f, 1.f, 1.f});

 private:
  Color _tint = Color::White();
  bool _raycastTarget = true;
};

}  // namespace Engine
