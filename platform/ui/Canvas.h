// The root of a UI tree: scales the reference resolution (1080 x 1920 portrait by default) to
// the screen and orders its tree against other canvases. The scale factor matches width, height
// or a log-blend of both (matchWidthOrHeight 0 = width, 1 = height; default 0: the full
// reference width always fits, taller screens show more height). Canvases draw in this order,
// later on top: camera canvases by camera depth, then by sortingOrder; then overlay canvases
// (and camera canvases without a live camera) by sortingOrder; ties in the order they were
// enabled. A Canvas inside another canvas's tree draws as part of that tree. Main thread only.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/ui/CanvasNodes.h"

namespace Engine {

class Camera;
class GameObject;

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

class Canvas : public Component {
 public:
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceCamera;
  Handle<Camera> worldCamera;
  int sortingOrder = 0;
  Vector2 referenceResolution{1080.f, 1920.f};
  float matchWidthOrHeight = 0.f;

  // Pixels per canvas unit for the current screen.
  float ScaleFactor() const;
  // The canvas size in canvas units.
  Vector2 Size() const;
  bool IsRootCanvas() const;
  // The live camera of a camera canvas, else null (drawn as overlay).
  Camera* RenderCamera() const;

  // Brings the root rectangle to the current screen; the walk calls it before each use.
  void UpdateRoot();
  // Counts changes of the rectangles of objects in this root canvas's tree that have children
  // (what their children's parent rectangles come from); RectTransform keeps answers by it.
  std::uint64_t RectGeneration() const { return _rectGeneration; }
  void RectsChanged() { ++_rectGeneration; }
  // What the last walk of this canvas worked out (meaningful on a root canvas).
  CanvasNodes& Nodes() { return _nodes; }
  const CanvasNodes& Nodes() const { return _nodes; }

  // True when the object carries a Canvas and no ancestor does.
  static bool IsRootCanvasObject(const GameObject& object);
  // Enabled root canvases, first drawn first (the raycast order is the reverse).
  static std::vector<Canvas*> RootCanvasesInDrawOrder();
  // The root canvas whose tree holds the object, or null.
  static Canvas* RootCanvasOf(const GameObject& object);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class UISystem;
  std::uint64_t _enableOrder = 0;
  // The last scale and size and what they came from: the walk and every rectangle query ask
  // for them, and the log-blend costs two logarithms and a power each time.
  mutable Vector2 _scaleScreen{-1.f, -1.f};
  mutable Vector2 _scaleReference{};
  mutable float _scaleMatch = 0.f;
  mutable float _scale = 1.f;
  mutable Vector2 _size{};
  void RefreshScale() const;
  CanvasNodes _nodes;
  std::uint64_t _rectGeneration = 0;
};

}  // namespace Engine
