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

float Canvas::ScaleFactor() const {
  const Vector2 screen = UIScreen::Size();
  if (referenceResolution.x <= 0.f || referenceResolution.y <= 0.f) return 1.f;
  if (screen.x == _scaleScreen.x && screen.y == _scaleScreen.y && referenceResolution.x == _scaleReference.x &&
      referenceResolution.y == _scaleReference.y && matchWidthOrHeight == _scaleMatch) {
    return _scale;
  }
  const float match = Mathf::Clamp01(matchWidthOrHeight);
  const float logWidth = std::log2(screen.x / referenceResolution.x);
  const float logHeight = std::log2(screen.y / referenceResolution.y);
  _scale = std::exp2(Mathf::Lerp(logWidth, logHeight, match));
  _scaleScreen = screen;
  _scaleReference = referenceResolution;
  _scaleMatch = matchWidthOrHeight;
  return _scale;
}

Vector2 Canvas::Size() const {
  const float scale = ScaleFactor();
  const Vector2 screen = UIScreen::Size();
  return Vector2{screen.x / scale, screen.y / scale};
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
  const Vector2 size = Size();
  rect->anchorMin = rect->anchorMax = rect->pivot = Vector2{0.5f, 0.5f};
  rect->sizeDelta = size;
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
  if (auto* system = UISystem::Find()) system->RemoveCanvas(*this);
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
  std::vector<Canvas*> canvases;
  if (auto* system = UISystem::Find()) system->RootCanvases(canvases);
  return canvases;
}

}  // namespace Engine
