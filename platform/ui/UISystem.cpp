/*
 * Runs the UI of one world from two frame hooks. The Input hook prepares the pointer state, lets
 * the input module process it and then drops leftover typing. The Render hook sorts the enabled
 * root canvases, walks each one and turns its graphics into screen-space quads for the backend, or
 * only refreshes the layout when nothing is to be drawn. Canvases join and leave through AddCanvas
 * and RemoveCanvas, and their order is worked out anew for each pass.
 */
#include "platform/ui/UISystem.h"

#include <algorithm>
#include <tuple>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/RenderBackend.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasWalk.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GreyTextures.h"
#include "platform/ui/InputModule.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/UIScreen.h"

namespace Engine {

UISystem::UISystem(World& world) : _world(world) {
  _inputHook = world.AddFrameHook(FramePhase::Input, [this] { OnInput(); });
  _renderHook = world.AddFrameHook(FramePhase::Render, [this] {
    // The backend is tested every frame, so attaching or detaching one needs no change to the
    // hooks.
    if (_backend) RenderNow();
    else UpdateLayout();
  });
}

UISystem& UISystem::Ensure() { return World::Current().Service<UISystem>(); }

UISystem* UISystem::Find() {
  World* world = World::TryCurrent();
  return world != nullptr ? world->FindService<UISystem>() : nullptr;
}

void UISystem::OnInput() {
  // BeginFrame has to come first, so that Process works on this frame's pointer state.
  _world.Service<PointerInput>().BeginFrame();
  _world.Service<InputModule>().Process();
  // Typing that no focused field took this frame must not land in the next field focused.
  _world.Service<TextInput>().Clear();
}

void UISystem::AttachBackend(std::shared_ptr<RenderBackend> backend) {
  _backend = std::move(backend);
  if (!_backend) return;
  const PixelSize picture = _backend->PictureSize();
  UIScreen::SetSize(Vector2{static_cast<float>(picture.width), static_cast<float>(picture.height)});
  // The callbacks hold the backend weakly so that the pointer input does not keep it alive. Once
  // it is gone, window points pass through unmapped.
  std::weak_ptr<RenderBackend> weak = _backend;
  _world.Service<PointerInput>().SetWindowMapping([weak](Vector2 window) {
    const auto backend = weak.lock();
    return backend ? backend->WindowToPicture(window) : window;
  });
  _world.Service<PointerInput>().SetWindowSize([weak] {
    const auto backend = weak.lock();
    const PixelSize size = backend ? backend->WindowSize() : PixelSize{};
    return Vector2{static_cast<float>(size.width), static_cast<float>(size.height)};
  });
}

void UISystem::AddCanvas(Canvas& canvas) {
  // A canvas that is enabled again gets a higher number, so it moves behind its equals in the list
  // and is drawn over them.
  canvas._enableOrder = ++_nextEnableOrder;
  _canvases.emplace_back(&canvas);
}

void UISystem::RemoveCanvas(Canvas& canvas) {
  const Handle<Canvas> handle(&canvas);
  // Entries whose canvas has died are dropped in the same pass.
  std::erase_if(_canvases, [&](const Handle<Canvas>& h) { return h == handle || !h.IsAlive(); });
}

void UISystem::RootCanvases(std::vector<Canvas*>& out) {
  out.clear();
  for (const auto& handle : _canvases) {
    Canvas* canvas = handle.Get();
    if (canvas != nullptr && canvas->IsActiveAndEnabled() && canvas->IsRootCanvas()) out.push_back(canvas);
  }
  auto key = [](const Canvas* c) {
    const Camera* camera = c->RenderCamera();
    // Keys compare from left to right and later canvases draw on top. Canvases without a camera
    // start with 1 and so follow all those with one. Among the latter, depth outranks
    // sortingOrder: depth 0 with order 9 comes before depth 1 with order 0.
    return std::make_tuple(camera == nullptr ? 1 : 0, camera != nullptr ? camera->depth : 0.f, c->sortingOrder, c->_enableOrder);
  };
  // The enable order makes the key unique, so a plain sort is stable enough and allocates nothing.
  std::sort(out.begin(), out.end(), [&](const Canvas* a, const Canvas* b) { return key(a) < key(b); });
}

namespace {

struct FillContext {
  DrawList* list;
  std::vector<DrawQuad>* scratch;
  GreyTextures* grey;
};

void FillNode(FillContext& fill, const UINode& node) {
  Graphic* graphic = node.graphic;
  if (graphic == nullptr) return;
  // Leaves out this node's own graphic only; the walk itself carries on.
  if (node.mask != nullptr && !node.mask->showMaskGraphic) return;
  if (node.group.alpha <= 0.f) return;
  if (node.clip && node.clip->IsEmpty()) return;
  auto& quads = *fill.scratch;
  quads.clear();
  graphic->PopulateMesh(quads, node.localRect);
  const Color tint = graphic->Tint();
  const Material* material = graphic->material.get();
  const bool grey = graphic->IsGrey();
  for (DrawQuad& quad : quads) {
    for (Vector2& corner : quad.corners) corner = Camera::WorldToScreen(node.toWorld.Apply(corner));
    Color color = quad.color * tint;
    if (material != nullptr) color = color * material->GetColor();
    // Group alpha scales the result: 0.8 under a group of 0.5 gives 0.4. Quads that end up at zero
    // are not added.
    color.a *= node.group.alpha;
    if (color.a <= 0.f) continue;
    // Greying comes after tint and material so that it covers them too. The texture is swapped as
    // well, since a grey colour alone would leave its hues visible.
    if (grey) {
      const float luminance = GreyTextures::Luminance(color);
      color = Color{luminance, luminance, luminance, color.a};
      if (quad.texture) quad.texture = fill.grey->GreyOf(quad.texture);
    }
    quad.color = color;
    quad.clip = node.clip;
    fill.list->Add(std::move(quad));
  }
}

}  // namespace

void UISystem::UpdateLayout() {
  // Static to keep its capacity between frames, which relies on main-thread use and on no nested
  // call during the loop.
  static std::vector<Canvas*> canvases;
  RootCanvases(canvases);
  for (Canvas* canvas : canvases) RefreshCanvas(*canvas);
}

void UISystem::FillDrawList(DrawList& list) {
  static std::vector<Canvas*> canvases;
  static std::vector<DrawQuad> scratch;
  RootCanvases(canvases);
  FillContext fill{&list, &scratch, &_world.Service<GreyTextures>()};
  for (Canvas* canvas : canvases) {
    WalkCanvas(*canvas, [&fill](const UINode& node) { FillNode(fill, node); });
  }
}

void UISystem::RenderNow() {
  if (!_backend) return;
  const PixelSize picture = _backend->PictureSize();
  // The size is refreshed before any layout, so a resized picture takes effect in the same frame.
  UIScreen::SetSize(Vector2{static_cast<float>(picture.width), static_cast<float>(picture.height)});
  // This path leaves the draw list untouched, so LastDrawList still returns the earlier one.
  if (!_backend->WantsDrawList()) {
    UpdateLayout();
    return;
  }
  _drawList.Clear();
  FillDrawList(_drawList);
  Color clear = Color::Black();
  static std::vector<Canvas*> canvases;
  RootCanvases(canvases);
  for (const Canvas* canvas : canvases) {
    // The first camera in draw order, the one with the lowest depth, sets the clear colour;
    // without one it stays black.
    if (const Camera* camera = canvas->RenderCamera()) {
      clear = camera->backgroundColor;
      break;
    }
  }
  _backend->BeginFrame(clear);
  _backend->Submit(_drawList);
  _backend->EndFrame();
}

}  // namespace Engine
