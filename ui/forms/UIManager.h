// The form manager: loads forms by name (their template "Prefabs/UI/<name>" through the asset
// module) on first show or preload, keeps every loaded form for the run, and shows and closes
// them by their show mode with one map of shown forms (Normal and HideOther) and one stack
// (ReverseChange). A scene singleton component, made on the first Instance(): it copies the
// canvas template "UICanvas" into the scene, keeps it across scene loads and moves itself under
// its "_ScriptMgr" node. Unknown and empty names are ignored; load failures are logged as
// information and show nothing. Main thread only.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/SceneSingleton.h"
#include "platform/engine/Handle.h"

namespace Engine {
class Camera;
class EventSystem;
class GameObject;
class GraphicRaycaster;
}

namespace Qorvin::CommonUI {

class BaseUIForm;

class UIManager : public SceneSingleton<UIManager> {
 public:
  Engine::Handle<Engine::Camera> uiCamera;
  Engine::Handle<Engine::EventSystem> eventSystem;
  Engine::Handle<Engine::GraphicRaycaster> graphicRaycaster;

  void ShowUIForms(std::string_view uiFormName);
  void CloseUIForms(std::string_view uiFormName);
  // Loads the form hidden, without showing it; a loaded form is left as it is.
  void PreLoadUIForm(std::string_view uiFormName);
  // The form if it is listed as shown in Normal or HideOther mode, else null.
  BaseUIForm* GetUiForm(std::string_view uiFormName) const;

  // Every loaded form by name (null when its object has been destroyed elsewhere).
  BaseUIForm* LoadedForm(std::string_view uiFormName) const;
  // The names listed as shown (map, then the stack from the bottom), for state dumps.
  std::vector<std::string> ShownFormNames() const;
  std::size_t StackCount() const { return _StaCurrentUIForms.size(); }
  Engine::GameObject* CanvasRoot() const { return _TraCanvasTransfrom.Get(); }

 protected:
  void Awake() override;

 private:
  using FormMap = std::map<std::string, Engine::Handle<BaseUIForm>, std::less<>>;

  BaseUIForm* LoadUIForm(std::string_view uiFormName);
  Engine::GameObject* LayerNodeFor(const BaseUIForm& form) const;
  void LoadUIToCurrentCache(std::string_view uiFormName, BaseUIForm& form);
  void PushUIFormToStack(std::string_view uiFormName);
  void EnterUIFormsAndHideOther(std::string_view uiFormName, BaseUIForm& form);
  void ExitUIForms(std::string_view uiFormName);
  void PopUIFroms();
  void ExitUIFormsAndDisplayOther(std::string_view uiFormName);
  void ClearStackArray() { _StaCurrentUIForms.clear(); }

  FormMap _DicALLUIForms;
  FormMap _DicCurrentShowUIForms;
  std::vector<Engine::Handle<BaseUIForm>> _StaCurrentUIForms;  // top is the back
  Engine::Handle<Engine::GameObject> _TraCanvasTransfrom;
  Engine::Handle<Engine::GameObject> _TraNormal;
  Engine::Handle<Engine::GameObject> _TraFixed;
  Engine::Handle<Engine::GameObject> _TraPopUp;
  Engine::Handle<Engine::GameObject> _TraUIScripts;
};

}  // namespace Qorvin::CommonUI
