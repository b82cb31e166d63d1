// A world with one camera canvas on a 1080 x 1920 screen and helpers to place UI objects by
// their centre in canvas units (origin at the screen centre, y up) and to tap by screen pixels.
#pragma once

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIScreen.h"

namespace Engine::Testing {

struct UIScene {
  World world;
  Camera* camera = nullptr;
  Canvas* canvas = nullptr;

  explicit UIScene(Vector2 screen = {1080.f, 1920.f}) {
    UIScreen::SetSize(screen);
    camera = &GameObject::Create("UICamera").AddComponent<Camera>();
    canvas = &AddCanvas("Canvas", camera, 0);
  }

  Canvas& AddCanvas(const std::string& name, Camera* cam, int sortingOrder) {
    GameObject& object = GameObject::Create(name);
    Canvas& c = object.AddComponent<Canvas>();
    c.worldCamera = cam;
    c.sortingOrder = sortingOrder;
    object.AddComponent<GraphicRaycaster>();
    return c;
  }

  GameObject& Root() const { return canvas->GetGameObject(); }

  static GameObject& Place(GameObject& object, Vector2 center, Vector2 size) {
    RectTransform* rect = object.GetComponent<RectTransform>();
    if (rect == nullptr) rect = &object.AddComponent<RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(center);
    return object;
  }

  static Image& AddImage(const std::string& name, GameObject& parent, Vector2 center, Vector2 size,
                         Color color = Color::White()) {
    GameObject& object = GameObject::Create(name, &parent);
    Place(object, center, size);
    Image& image = object.AddComponent<Image>();
    image.color = color;
    return image;
  }

  void Frame() { world.RunFrame(1.f / 60.f); }

  // Screen pixels of a canvas point at scale 1 (canvas centre = screen centre).
  static Vector2 Screen(Vector2 canvasPoint) { return Vector2{540.f + canvasPoint.x, 960.f - canvasPoint.y}; }

  void Press(Vector2 canvasPoint) {
    const Vector2 p = Screen(canvasPoint);
    PointerInput::Current().PressAt(p.x, p.y);
  }
  void Release(Vector2 canvasPoint) {
    const Vector2 p = Screen(canvasPoint);
    PointerInput::Current().ReleaseAt(p.x, p.y);
  }
  void Move(Vector2 canvasPoint) {
    const Vector2 p = Screen(canvasPoint);
    PointerInput::Current().MoveTo(p.x, p.y);
  }
  void Tap(Vector2 canvasPoint) {
    Press(canvasPoint);
    Frame();
    Release(canvasPoint);
    Frame();
  }
};

}  // namespace Engine::Testing
