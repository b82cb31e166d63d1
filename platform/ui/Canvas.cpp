/*
 * Derives a canvas's scale and size from the screen and writes them to the root object's rectangle
 * and transform. Both values share one cache, which either getter refreshes on demand. Enabling a
 * canvas registers it with UISystem, which later supplies the root canvases for drawing.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/engine/GameObject.h"
#include "platform/ui/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UISystem.h"

namespace Engine {

void Canvas::RefreshScale() const {
  const Vector2 screen = UIScreen::Size();
  // The inputs are public fields that change without notice, so each call compares them; the
  // stored screen starts at (-1, -1), which makes the first call compute.
  if (screen == _scaleScreen && referenceResolution == _scaleReference && matchWidthOrHeight == _scaleMatch) return;
  if (referenceResolution.x <= 0.f || referenceResolution.y <= 0.f) {
    _scale = 1.f;
  } else {
    const float match = Mathf::Clamp01(matchWidthOrHeight);
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    // Blending logarithms averages ratios evenly: a 2160 x 1920 screen against 1080 x 1920 gives
    // logs 1 and 0, so match 0.5 yields about 1.41.
    _scale = std::exp2(Mathf::Lerp(logWidth, logHeight, match));
  }
  _size = Vector2{screen.x / _scale, screen.y / _scale};
  _scaleScreen = screen;
  _scaleReference = referenceResolution;
  _scaleMatch = matchWidthOrHeight;
}

float Canvas::ScaleFactor() const {
  RefreshScale();
  return _scale;
}

Vector2 Canvas::Size() const {
  RefreshScale();
  return _size;
}

bool Canvas::IsRootCanvas() const { return IsRootCanvasObject(GetGameObject()); }

Camera* Canvas::RenderCamera() const {
  if (renderMode != CanvasRenderMode::ScreenSpaceCamera) return nullptr;
  Camera* camera = worldCamera.Get();
  return camera != nullptr && camera->IsActiveAndEnabled() ? camera : nullptr;
}

bool Canvas::IsRootCanvasObject(const GameObject& object) {
  if (object.GetComponent<Canvas>() == nullptr) return false;
  for (const GameObject* parent = object.Parent(); parent != nullptr; parent = parent->Parent()) {
    if (parent->GetComponent<Canvas>() != nullptr) return false;
  }
  return true;
}

Canvas* Canvas::RootCanvasOf(const GameObject& object) {
  // Each canvas met on the way up replaces the last, so the outermost wins.
  Canvas* found = nullptr;
  for (const GameObject* o = &object; o != nullptr; o = o->Parent()) {
    if (auto* canvas = o->GetComponent<Canvas>()) found = canvas;
  }
  return found;
}

void Canvas::UpdateRoot() {
  GameObject& self = GetGameObject();
  auto* rect = self.GetComponent<RectTransform>();
  if (rect == nullptr) rect = &self.AddComponent<RectTransform>();
  // This is in canvas units; the local scale set below turns it back into pixels, so the rectangle
  // covers the whole screen.
  const Vector2 size = Size();
  rect->SetAnchorMin(Vector2{0.5f, 0.5f});
  rect->SetAnchorMax(Vector2{0.5f, 0.5f});
  rect->SetPivot(Vector2{0.5f, 0.5f});
  rect->SetSizeDelta(size);
  const float scale = ScaleFactor();
  self.SetLocalPosition(Vector3{0.f, 0.f, self.LocalPosition().z});
  self.SetLocalRotation(0.f);
  self.SetLocalScale(Vector3{scale, scale, 1.f});
}

void Canvas::Awake() {
  UISystem::Ensure();
  if (GetGameObject().GetComponent<RectTransform>() == nullptr) GetGameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() { UISystem::Get().AddCanvas(*this); }

void Canvas::OnDisable() {
  // With no system left there is nothing to unregister from, so null is accepted.
  if (auto* system = UISystem::Find()) system->RemoveCanvas(*this);
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
  std::vector<Canvas*> canvases;
  if (auto* system = UISystem::Find()) system->RootCanvases(canvases);
  return canvases;
}

}  // namespace Engine
