// The UI's per-world hub: the list of enabled canvases and the frame hooks that drive the UI.
// Input phase: the pointer's queued transitions become the frame's state and the event system
// dispatches them. Render phase: with a backend attached the screen size follows the backend's
// picture, every canvas fills the draw list, and the backend draws and presents it; without one
// the canvases are only laid out.
// Made on first use of any canvas or of the pointer input; lives as long as the world. Main
// thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/Signal.h"
#include "platform/render/DrawList.h"

namespace Engine {

class Canvas;
class RenderBackend;
class World;

class UISystem {
 public:
  explicit UISystem(World& world);

  static UISystem& Ensure();  // made for the current world if need be
  static UISystem& Get() { return Ensure(); }
  static UISystem* Find();    // nullptr when no world or not made yet

  // Draws every frame to this backend (window or offscreen); nullptr stops drawing. The pointer
  // input maps window coordinates through it.
  void AttachBackend(std::shared_ptr<RenderBackend> backend);
  RenderBackend* Backend() const { return _backend.get(); }
  // The draw list of the last rendered frame (tests and tools read it).
  const DrawList& LastDrawList() const { return _drawList; }
  // Fills `list` with every canvas, as the Render phase does, without drawing.
  void FillDrawList(DrawList& list);
  // Applies layouts and anchors of every canvas without drawing (the Render phase does this
  // when no backend is attached, so placement stays current in logic-only runs); re-walks only
  // what changed since the last walk, which also leaves the next raycasts nothing to walk.
  void UpdateLayout();
  // Renders one frame now (BeginFrame, Submit, EndFrame) if a backend is attached; lays it out only
  // when the backend wants no draw list.
  void RenderNow();

  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);
  // Enabled root canvases in draw order.
  void RootCanvases(std::vector<Canvas*>& out);

 private:
  void OnInput();

  World& _world;
  std::vector<Handle<Canvas>> _canvases;
  std::uint64_t _nextEnableOrder = 0;
  std::shared_ptr<RenderBackend> _backend;
  DrawList _drawList;
  Connection _inputHook;
  Connection _renderHook;
};

}  // namespace Engine
