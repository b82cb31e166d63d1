// The one modal mask of the form canvas ("PopUp/_UIMaskPanel"), shared by the shown pop-ups: it
// keeps them in the order they were (re)displayed and puts the mask, tinted for the top one's
// lucency type, directly behind the top one, with the UI camera's depth at its value from the
// manager's creation plus 50. Cancelling a pop-up takes it off that stack; the mask and the depth
// go back to rest only when no pop-up is left. Pop-ups destroyed without being hidden drop out.
// A scene singleton component, made on the first pop-up display; it moves itself under the
// canvas's "_ScriptMgr" node. Made without a tagged UI camera ("_TagUICamera") it throws
// JsonAnlysisException from Awake (logged by the engine) and then works without the camera.
// Main thread only.
#pragma once

#include <vector>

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
  void CancelMaskWindow(const Engine::GameObject& goHiddenUIForms);

  Engine::GameObject* MaskPanel() const { return _GoMaskPanel.Get(); }
  Engine::Camera* UICamera() const { return _UICamera.Get(); }
  float OriginalUICameralDepth() const { return _OriginalUICameralDepth; }

 protected:
  void Awake() override;

 private:
  struct ShownPopUp {
    Engine::Handle<Engine::GameObject> form;
    UIFormLucenyType lucenyType;
  };
  void Forget(const Engine::GameObject& form);
  // The mask behind the top pop-up, or at rest when none is shown.
  void Apply();

  std::vector<ShownPopUp> _shownPopUps;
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
