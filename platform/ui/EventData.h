// What UI event receivers are told: the pointer's state for pointer events, and the raycast
// hits. Positions are screen pixels, origin top left. The data belongs to the event system and
// is valid during the call only; copy what you keep. Main thread only.
#pragma once

#include <cstdint>

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"

namespace Engine {

class Graphic;
class Canvas;

enum class UIEvent : std::uint32_t {
  PointerEnter = 1u << 0,
  PointerExit = 1u << 1,
  PointerDown = 1u << 2,
  PointerUp = 1u << 3,
  PointerClick = 1u << 4,
  InitializePotentialDrag = 1u << 5,
  BeginDrag = 1u << 6,
  Drag = 1u << 7,
  EndDrag = 1u << 8,
  Select = 1u << 9,
  Deselect = 1u << 10,
  UpdateSelected = 1u << 11,
};

constexpr std::uint32_t operator|(UIEvent a, UIEvent b) { return static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b); }
constexpr std::uint32_t operator|(std::uint32_t a, UIEvent b) { return a | static_cast<std::uint32_t>(b); }
constexpr bool Has(std::uint32_t mask, UIEvent event) { return (mask & static_cast<std::uint32_t>(event)) != 0; }

struct RaycastResult {
  Handle<GameObject> gameObject;
  Handle<Graphic> graphic;
  Handle<Canvas> canvas;
  Vector2 screenPosition{};
  int drawOrder = 0;  // position in its canvas's draw order
  GameObject* Object() const { return gameObject.Get(); }
};

struct PointerEventData {
  Vector2 position{};
  Vector2 delta{};
  Vector2 pressPosition{};
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  // The object under the pointer; the receiver of the press; the object pressed; the drag
  // receiver; the receiver being dragged.
  Handle<GameObject> pointerEnter;
  Handle<GameObject> pointerPress;
  Handle<GameObject> rawPointerPress;
  Handle<GameObject> pointerDrag;
  bool eligibleForClick = false;
  bool dragging = false;
  int clickCount = 0;
  // Set by a receiver to stop a drag from being taken over (not used by the built-in ones).
  bool used = false;
};

}  // namespace Engine
