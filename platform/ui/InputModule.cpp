/*
 * Runs each pointer transition through Step, which raycasts, updates hover, then handles press,
 * drag and release in that order, and finally notifies the selected object. One PointerEventData
 * is shared by these steps and handed to the receivers, so it carries the press and drag state
 * from one transition to the next. Receivers may destroy objects while being called, which is why
 * targets are kept as handles and fetched again between sends.
 */
#include "platform/ui/InputModule.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/UIEventHandler.h"
#include "platform/ui/UISystem.h"

namespace Engine {

InputModule::InputModule(World& world) : _world(world) {}

InputModule& InputModule::Current() {
  UISystem::Ensure();
  return World::Current().Service<InputModule>();
}

// Walks the root canvases from last to first so that the first result is the top-most one. Results
// are appended, so a caller wanting only this point's hits clears the vector first. Canvases
// without a GraphicRaycaster add nothing.
void InputModule::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) {
  static std::vector<Canvas*> canvases;
  UISystem::Ensure().RootCanvases(canvases);
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    if (auto* raycaster = (*it)->GetGameObject().GetComponent<GraphicRaycaster>()) raycaster->Raycast(screenPoint, results);
  }
}

// `events` is a mask and one matching bit is enough. Inactive objects are passed over but their
// parents are still searched; a null start gives null.
GameObject* InputModule::FindReceiver(GameObject* start, std::uint32_t events) {
  for (GameObject* object = start; object != nullptr; object = object->Parent()) {
    if (!object->ActiveInHierarchy()) continue;
    for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
      Component* component = object->GetComponentAt(i);
      auto* handler = ComponentCast<UIEventHandler>(component);
      if (handler != nullptr && component->IsActiveAndEnabled() && (handler->HandledEvents() & events) != 0) return object;
    }
  }
  return nullptr;
}

// The count and the handle are checked again on each round because a receiver may remove
// components or destroy the target. A std::exception from one receiver is logged and the remaining
// ones still get the event; the one that threw still counts as a receiver.
bool InputModule::Send(GameObject& target, UIEvent event, PointerEventData& data) {
  const Handle<GameObject> alive(&target);
  bool any = false;
  for (std::size_t i = 0; alive.IsAlive() && i < target.ComponentCount(); ++i) {
    Component* component = target.GetComponentAt(i);
    auto* handler = ComponentCast<UIEventHandler>(component);
    if (handler == nullptr || !component->IsActiveAndEnabled() || !Has(handler->HandledEvents(), event)) continue;
    any = true;
    const Handle<Component> receiver(component);
    try {
      handler->OnUIEvent(event, data);
    } catch (const std::exception& e) {
      Log::Error(std::string("ui: event receiver on '") + (alive ? target.Name() : std::string("?")) + "' threw: " + e.what());
    }
    if (!receiver.IsAlive()) continue;
  }
  return any;
}

// The new selection is stored before Deselect goes out, so receivers already see it. Calls made
// from within either event are logged and dropped, which keeps Deselect and Select paired.
void InputModule::SetSelectedGameObject(GameObject* object) {
  if (_selecting) {
    Log::Error("ui: selection changed while a selection change was being sent; ignored");
    return;
  }
  GameObject* old = _selected.Get();
  if (old == object) return;
  _selecting = true;
  _selected = object;
  if (old != nullptr) Send(*old, UIEvent::Deselect, _pointer);
  // The Deselect receivers may have destroyed the new object, so it is looked up again.
  if (GameObject* now = _selected.Get(); now != nullptr && now == object) Send(*now, UIEvent::Select, _pointer);
  _selecting = false;
}

// Compares the old and new ancestor chains, both stored from the hit upwards. Moving from a button
// to an image in the same panel sends Exit to the button and Enter to the image, nothing to the
// panel. Exits run from the deepest object up, enters from the root down; a null hit exits
// everything.
void InputModule::UpdateHover(GameObject* hit) {
  _chain.clear();
  for (GameObject* o = hit; o != nullptr; o = o->Parent()) _chain.emplace_back(o);
  auto contains = [](const std::vector<Handle<GameObject>>& list, const Handle<GameObject>& h) {
    return std::find(list.begin(), list.end(), h) != list.end();
  };
  for (const auto& old : _hovered) {
    if (GameObject* object = old.Get(); object != nullptr && !contains(_chain, old)) Send(*object, UIEvent::PointerExit, _pointer);
  }
  for (auto it = _chain.rbegin(); it != _chain.rend(); ++it) {
    if (GameObject* object = it->Get(); object != nullptr && !contains(_hovered, *it)) Send(*object, UIEvent::PointerEnter, _pointer);
  }
  _hovered.swap(_chain);
  _pointer.pointerEnter = hit;
}

void InputModule::Press(GameObject* hit) {
  _down = true;
  _pointer.pressPosition = _pointer.position;
  _pointer.pointerPressRaycast = _pointer.pointerCurrentRaycast;
  _pointer.eligibleForClick = true;
  _pointer.dragging = false;
  _pointer.used = false;
  _pointer.delta = Vector2{};

  // Pressing where nothing can be selected yields null, which clears the selection.
  GameObject* selectable = FindReceiver(hit, static_cast<std::uint32_t>(UIEvent::Select));
  if (selectable != _selected.Get()) SetSelectedGameObject(selectable);

  GameObject* press = FindReceiver(hit, static_cast<std::uint32_t>(UIEvent::PointerDown));
  const Handle<GameObject> pressHandle(press);
  if (press != nullptr) Send(*press, UIEvent::PointerDown, _pointer);
  press = pressHandle.Get();
  // With no PointerDown receiver, or one destroyed by that event, the click receiver is remembered
  // instead, so an object handling only clicks can still be clicked.
  if (press == nullptr) press = FindReceiver(hit, static_cast<std::uint32_t>(UIEvent::PointerClick));
  _pointer.pointerPress = press;
  _pointer.rawPointerPress = hit;
  ++_pointer.clickCount;

  GameObject* drag = FindReceiver(hit, UIEvent::BeginDrag | UIEvent::Drag | UIEvent::EndDrag);
  _pointer.pointerDrag = drag;
  if (drag != nullptr) Send(*drag, UIEvent::InitializePotentialDrag, _pointer);
}

void InputModule::DragStep() {
  GameObject* drag = _pointer.pointerDrag.Get();
  if (drag == nullptr) return;
  // Distance counts from the press point, not the last step: with a threshold of 10, an offset of
  // (6, 7) is about 9.2 and waits, while (6, 8) is exactly 10 and begins the drag.
  if (!_pointer.dragging && Vector2::Distance(_pointer.position, _pointer.pressPosition) >= dragThreshold) {
    _pointer.dragging = true;
    Send(*drag, UIEvent::BeginDrag, _pointer);
    GameObject* press = _pointer.pointerPress.Get();
    // When the pressed object is also the drag receiver it keeps its press, so it can still get a
    // click on release.
    if (press != nullptr && press != _pointer.pointerDrag.Get()) {
      Send(*press, UIEvent::PointerUp, _pointer);
      _pointer.eligibleForClick = false;
      _pointer.pointerPress.Reset();
      _pointer.rawPointerPress.Reset();
    }
  }
  // Fetched again because BeginDrag may have destroyed the receiver. The first Drag follows
  // BeginDrag in the same step.
  if (_pointer.dragging && (drag = _pointer.pointerDrag.Get()) != nullptr) Send(*drag, UIEvent::Drag, _pointer);
}

void InputModule::Release(GameObject* hit) {
  _down = false;
  if (GameObject* press = _pointer.pointerPress.Get()) Send(*press, UIEvent::PointerUp, _pointer);
  GameObject* click = FindReceiver(hit, static_cast<std::uint32_t>(UIEvent::PointerClick));
  // PointerUp may have destroyed the pressed object, so it is read again before the click.
  GameObject* press = _pointer.pointerPress.Get();
  if (press != nullptr && press == click && _pointer.eligibleForClick) Send(*press, UIEvent::PointerClick, _pointer);
  if (_pointer.dragging) {
    if (GameObject* drag = _pointer.pointerDrag.Get()) Send(*drag, UIEvent::EndDrag, _pointer);
  }
  // Cleared only after all the sends, so PointerUp, PointerClick and EndDrag receivers can still
  // see that a drag was under way.
  _pointer.dragging = false;
  _pointer.eligibleForClick = false;
  _pointer.pointerPress.Reset();
  _pointer.rawPointerPress.Reset();
  _pointer.pointerDrag.Reset();
}

void InputModule::Step(const PointerTransition& transition) {
  const PointerTransitionKind kind = transition.kind;
  const Vector2 position = transition.position;
  _pointer.delta = position - _pointer.position;
  _pointer.position = position;
  _results.clear();
  RaycastAll(position, _results);
  _pointer.pointerCurrentRaycast = _results.empty() ? RaycastResult{} : _results.front();
  GameObject* hit = _pointer.pointerCurrentRaycast.Object();
  UpdateHover(hit);
  // The hit is read again from the raycast because hover receivers may have destroyed it.
  if (kind == PointerTransitionKind::Down) Press(_pointer.pointerCurrentRaycast.Object());
  // Runs before the release, so a release far from the press point still gets BeginDrag and Drag
  // before EndDrag.
  if (_down) DragStep();
  if (kind == PointerTransitionKind::Up) {
    Release(_pointer.pointerCurrentRaycast.Object());
    if (!transition.hovers) UpdateHover(nullptr);  // a lifted finger is over nothing
  }
}

void InputModule::Process() {
  const PointerInput& input = _world.Service<PointerInput>();
  for (const PointerTransition& transition : input.FrameTransitions()) Step(transition);
  // Sent after the transitions, so an object selected by this frame's press is updated in the same
  // frame. An inactive selection is skipped but stays selected.
  if (GameObject* selected = _selected.Get(); selected != nullptr && selected->ActiveInHierarchy()) {
    Send(*selected, UIEvent::UpdateSelected, _pointer);
  }
}

}  // namespace Engine
