// Turns the frame's pointer transitions into UI events, one transition at a time in order, to
// the top-most raycast hit over all canvases (deepest camera and highest sort order first).
// Per transition: enter/exit follow the hit and its ancestors; a press sends PointerDown to the
// first receiver up from the hit, moves the selection (Select/Deselect) and remembers the click
// and drag receivers; moving at least dragThreshold pixels while pressed begins a drag, and a
// drag taken by another receiver than the pressed one (a scroll area around a button) sends the
// pressed one PointerUp and cancels its click; a release sends PointerUp, then PointerClick only
// when the receiver under the pointer is the one pressed, then EndDrag; a lifted finger (or a
// script's release) then exits whatever it was over, a mouse keeps hovering. After the transitions
// the selected object gets UpdateSelected. Dispatch runs whether or not an EventSystem
// component exists. Main thread only; one per world.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/ui/EventData.h"
#include "platform/ui/PointerInput.h"

namespace Engine {

class GameObject;
class World;

class InputModule {
 public:
  explicit InputModule(World& world);
  static InputModule& Current();

  float dragThreshold = 10.f;  // screen pixels

  // Called by the Input frame hook after the pointer's state was updated.
  void Process();

  // Every hit under the point over all canvases, top-most first (appended).
  void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results);

  GameObject* CurrentSelectedGameObject() const { return _selected.Get(); }
  // Sends Deselect to the old and Select to the new selection (either may be null).
  void SetSelectedGameObject(GameObject* object);
  const PointerEventData& Pointer() const { return _pointer; }
  // Whether the last dispatched pointer position was over a raycast target.
  bool IsPointerOverGameObject() const { return _pointer.pointerCurrentRaycast.gameObject.IsAlive(); }

  // The first object from start upwards with an active receiver for any of these events.
  static GameObject* FindReceiver(GameObject* start, std::uint32_t events);
  // Calls every active receiver of the event on the object; false when there was none.
  static bool Send(GameObject& target, UIEvent event, PointerEventData& data);

 private:
  void Step(const PointerTransition& transition);
  void UpdateHover(GameObject* hit);
  void Press(GameObject* hit);
  void DragStep();
  void Release(GameObject* hit);

  World& _world;
  PointerEventData _pointer;
  Handle<GameObject> _selected;
  std::vector<Handle<GameObject>> _hovered;
  std::vector<Handle<GameObject>> _chain;
  std::vector<RaycastResult> _results;
  bool _down = false;
  bool _selecting = false;
};

}  // namespace Engine
