// The one modal mask of the form canvas ("PopUp/_UIMaskPanel"): SetMaskWindow puts it, tinted
// for the lucency type, directly behind a pop-up and raises the UI camera's depth by 50;
// CancelMaskWindow hides it and puts the depth back to what it was when the manager was made.
// A scene singleton component, made on the first pop-up display; it moves itself under the
// canvas's "_ScriptMgr" node. Made without a tagged UI camera ("_TagUICamera") it throws
// JsonAnlysisException from Awake (logged by the engine) and then works without the camera.
// Main thread only.
#pragma once

#include "framework/core/SceneSingleton.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Camera.h"
#include "ui/forms/UIType.h"

namespace Qorvin::CommonUI {

class UIMaskMgr : public SceneSingleton<UIMaskMgr> {
 public:
  void SetMaskWindow(Engine::GameObject& goDisplayUIForms, UIFormLucenyType lucenyType);
  void CancelMaskWindow();

  Engine::GameObject* MaskPanel() const { return _GoMaskPanel.Get(); }
  Engine::Camera* UICamera() const { return _UICamera.Get(); }
  float OriginalUICameralDepth() const { return _OriginalUICameralDepth; }

 protected:
  void Awake() override;

 private:
  Engine::Handle<Engine::GameObject> _GoCanvasRoot;
  Engine::Handle<Engine::GameObject> _GoTopPanel;
  Engine::Handle<Engine::GameObject> _TraUIScriptsNode;
  Engine::Handle<Engine::GameObject> _GoMaskPanel;
  Engine::Handle<Engine::Camera> _UICamera;
  float _OriginalUICameralDepth = 0.0f;
  Engine::Color _lucencyColor{};
  Engine::Color _transLucence{};
  Engine::Color _imPenetrable{};
};

}  // namespace Qorvin::CommonUI
