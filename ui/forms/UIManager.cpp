/*
 * Loads UI forms from templates and takes them through being shown, frozen, hidden and
 * redisplayed. ShowUIForms finds or loads a form and passes it to one of three routines chosen by
 * its show mode; CloseUIForms picks the matching exit routine. _DicALLUIForms holds what is
 * loaded, while _DicCurrentShowUIForms and the stack hold what is listed as shown. They store
 * handles, which give null once a form is destroyed, so each use tests the result. Awake has to
 * find the canvas before any form can load.
 */
#include "ui/forms/UIManager.h"

#include "framework/assets/AssetManager.h"
#include "framework/assets/AssetsConfigs.h"
#include "framework/core/FrameworkEntry.h"
#include "framework/util/TransformExtension.h"
#include "platform/engine/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/ui/Camera.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "ui/forms/BaseUIForm.h"
#include "ui/forms/SysDefine.h"

namespace Qorvin::CommonUI {

namespace {

std::shared_ptr<const Engine::TemplateAsset> LoadUITemplate(std::string_view name) {
  return FrameworkEntry::Instance().GetManager<AssetManager>().LoadAsset<Engine::TemplateAsset>(
      AssetsConfigs::GetUIPath(name));
}

Engine::GameObject* Node(Engine::GameObject& canvasRoot, std::string_view name) {
  return TransformExtension::FindTheChildNode(canvasRoot, name);
}

// The live form a listing holds under name, or null; a listing whose form is gone is dropped.
template <class Map>
BaseUIForm* Listed(Map& map, std::string_view name) {
  const auto found = map.find(name);
  if (found == map.end()) return nullptr;
  if (BaseUIForm* form = found->second.Get()) return form;
  map.erase(found);
  return nullptr;
}

// The forms to tell, taken before any is told: a UIClose handler may show or close forms.
template <class Map, class Stack>
std::vector<Engine::Handle<BaseUIForm>> Snapshot(const Map& map, const Stack& stack) {
  std::vector<Engine::Handle<BaseUIForm>> forms;
  forms.reserve(map.size() + stack.size());
  for (const auto& [name, form] : map) forms.push_back(form);
  // Stack entries follow the map entries from the bottom up, so the top of the stack is told last.
  forms.insert(forms.end(), stack.begin(), stack.end());
  return forms;
}

}  // namespace

void UIManager::Awake() {
  if (const auto canvas = LoadUITemplate(SysDefine::SYS_PATH_CANVAS)) {
    Engine::GameObject::Instantiate(*canvas);
  } else {
    Engine::Log::Error("UIManager: the canvas template '" + std::string(SysDefine::SYS_PATH_CANVAS) +
                       "' cannot be loaded; no form can be shown");
  }
  // Looked up by tag rather than taken from the copy above, so a tagged canvas already in the
  // scene serves even when the template failed to load.
  Engine::GameObject* canvasRoot = Engine::GameObject::FindWithTag(SysDefine::SYS_TAG_CANVAS);
  _TraCanvasTransfrom = canvasRoot;
  // The layer, camera and event handles stay empty in this case, and LoadUIForm refuses each load
  // because it tests the canvas handle first.
  if (canvasRoot == nullptr) return;
  _TraNormal = Node(*canvasRoot, SysDefine::SYS_NORMAL_NODE);
  _TraFixed = Node(*canvasRoot, SysDefine::SYS_FIXED_NODE);
  _TraPopUp = Node(*canvasRoot, SysDefine::SYS_POPUP_NODE);
  _TraUIScripts = Node(*canvasRoot, SysDefine::SYS_SCRIPTMANAGER_NODE);
  if (Engine::GameObject* cameraNode = Node(*canvasRoot, SysDefine::SYS_UICAMERA_NODE)) {
    uiCamera = cameraNode->GetComponent<Engine::Camera>();
  }
  if (Engine::GameObject* scripts = _TraUIScripts.Get()) GetGameObject().SetParent(scripts, false);
  Engine::GameObject::KeepAcrossLoads(canvasRoot->Self());
  eventSystem = canvasRoot->GetComponent<Engine::EventSystem>();
  graphicRaycaster = canvasRoot->GetComponent<Engine::GraphicRaycaster>();
}

// Being const, this leaves the entry of a destroyed form in the map and just returns null; Listed
// is what removes such entries.
BaseUIForm* UIManager::LoadedForm(std::string_view uiFormName) const {
  const auto found = _DicALLUIForms.find(uiFormName);
  return found == _DicALLUIForms.end() ? nullptr : found->second.Get();
}

BaseUIForm* UIManager::GetUiForm(std::string_view uiFormName) const {
  const auto found = _DicCurrentShowUIForms.find(uiFormName);
  return found == _DicCurrentShowUIForms.end() ? nullptr : found->second.Get();
}

std::vector<std::string> UIManager::ShownFormNames() const {
  std::vector<std::string> names;
  for (const auto& [name, form] : _DicCurrentShowUIForms) {
    if (form.Get() != nullptr) names.push_back(name);
  }
  for (const auto& form : _StaCurrentUIForms) {
    if (form.Get() == nullptr) continue;
    // The stack stores handles without names, so the name is found by searching the loaded forms
    // for an equal handle. A form pushed twice is named twice.
    for (const auto& [name, loaded] : _DicALLUIForms) {
      if (loaded == form) {
        names.push_back(name);
        break;
      }
    }
  }
  return names;
}

// Gives null when the canvas lacks the layer node; LoadUIForm then leaves the copy where
// Instantiate put it.
Engine::GameObject* UIManager::LayerNodeFor(const BaseUIForm& form) const {
  switch (form.CurrentUIType().UIForms_Type) {
    case UIFormType::Normal: return _TraNormal.Get();
    case UIFormType::Fixed: return _TraFixed.Get();
    case UIFormType::PopUp: return _TraPopUp.Get();
  }
  return nullptr;
}

// Makes a hidden copy of the form's template and registers it under its name. Each failure returns
// null before the registration, so a later request for the same name tries again.
BaseUIForm* UIManager::LoadUIForm(std::string_view uiFormName) {
  const std::string name(uiFormName);
  // Checked before copying, so a missing canvas leaves no stray copy in the scene.
  if (_TraCanvasTransfrom.Get() == nullptr) {
    Engine::Log::Info("UIManager/LoadUIForm()/the canvas root is missing: " + name + " 出现错误，请检查，参数 uiFormName=" +
                      name);
    return nullptr;
  }
  const auto formTemplate = LoadUITemplate(uiFormName);
  Engine::GameObject* copy = formTemplate ? Engine::GameObject::Instantiate(*formTemplate) : nullptr;
  if (copy == nullptr) {
    Engine::Log::Info("UIManager/LoadUIForm()/no copy of the form's template could be made: " + name +
                      " 出现错误，请检查，参数 uiFormName=" + name);
    return nullptr;
  }
  // A template saved inactive is woken here, so its form has set its UIType before it is placed.
  copy->SetActive(true);
  BaseUIForm* form = copy->GetComponent<BaseUIForm>();
  if (form == nullptr) {
    Engine::Log::Info("baseUiForm==null! ,请先确认窗体预设对象上是否加载了baseUIForm的子类脚本！ 参数 uiFormName=" + name);
    // Not registered, so the next show loads it again: the unusable copy must not pile up.
    Engine::GameObject::DestroyImmediate(copy->Self());
    return nullptr;
  }
  if (Engine::GameObject* layer = LayerNodeFor(*form)) copy->SetParent(layer, false);
  // Loading ends with the form hidden, and showing it is left to the callers. That lets
  // PreLoadUIForm and ShowUIForms share this method.
  copy->SetActive(false);
  _DicALLUIForms.insert_or_assign(name, Engine::Handle<BaseUIForm>(form));
  return form;
}

void UIManager::PreLoadUIForm(std::string_view uiFormName) {
  // Listed also drops the entry of a destroyed form, so preloading that name makes a new copy.
  if (uiFormName.empty() || Listed(_DicALLUIForms, uiFormName) != nullptr) return;
  LoadUIForm(uiFormName);
}

void UIManager::ShowUIForms(std::string_view uiFormName) {
  if (uiFormName.empty()) return;
  BaseUIForm* form = Listed(_DicALLUIForms, uiFormName);
  if (form == nullptr) form = LoadUIForm(uiFormName);
  if (form == nullptr) return;
  // Done before the mode is handled, so a ReverseChange form with this flag ends up as the only
  // stack entry: with A and B stacked, showing C leaves just C.
  if (form->CurrentUIType().IsClearStack) ClearStackArray();
  switch (form->CurrentUIType().UIForms_ShowMode) {
    case UIFormShowMode::Normal: LoadUIToCurrentCache(uiFormName, *form); break;
    case UIFormShowMode::ReverseChange: PushUIFormToStack(uiFormName); break;
    case UIFormShowMode::HideOther: EnterUIFormsAndHideOther(uiFormName, *form); break;
  }
}

void UIManager::CloseUIForms(std::string_view uiFormName) {
  if (uiFormName.empty()) return;
  BaseUIForm* form = Listed(_DicALLUIForms, uiFormName);
  if (form == nullptr) return;
  // The mode is read at closing time, so a form must keep the show mode it was shown with;
  // otherwise the exit routine would look in the wrong list.
  switch (form->CurrentUIType().UIForms_ShowMode) {
    case UIFormShowMode::Normal: ExitUIForms(uiFormName); break;
    case UIFormShowMode::ReverseChange: PopUIFroms(); break;
    case UIFormShowMode::HideOther: ExitUIFormsAndDisplayOther(uiFormName); break;
  }
}

void UIManager::LoadUIToCurrentCache(std::string_view uiFormName, BaseUIForm& form) {
  if (Listed(_DicCurrentShowUIForms, uiFormName) != nullptr) return;
  // Listed before Display runs, so a nested request to show the same name stops at the check above
  // instead of displaying it twice.
  _DicCurrentShowUIForms.insert_or_assign(std::string(uiFormName), Engine::Handle<BaseUIForm>(&form));
  form.Display();
}

void UIManager::PushUIFormToStack(std::string_view uiFormName) {
  if (!_StaCurrentUIForms.empty()) {
    if (BaseUIForm* top = _StaCurrentUIForms.back().Get()) top->Freeze();
  }
  // Looked up by name after Freeze has run, so a form destroyed in the meantime gives null here
  // instead of a dangling pointer.
  BaseUIForm* form = Listed(_DicALLUIForms, uiFormName);
  if (form == nullptr) {
    Engine::Log::Info("baseUIForm==null,Please Check, 参数 uiFormName=" + std::string(uiFormName));
    return;
  }
  form->Display();
  _StaCurrentUIForms.emplace_back(form);
}

void UIManager::EnterUIFormsAndHideOther(std::string_view uiFormName, BaseUIForm& form) {
  if (Listed(_DicCurrentShowUIForms, uiFormName) != nullptr) return;
  // Held as a handle because hiding the others may run handlers that destroy this form; the
  // reference is not used again after the loop.
  const Engine::Handle<BaseUIForm> shown(&form);
  // The hidden forms stay in the map and on the stack, which is how ExitUIFormsAndDisplayOther
  // later knows what to bring back. This form is added to the map only after the loop, so the map
  // part of the snapshot does not include it.
  for (const auto& other : Snapshot(_DicCurrentShowUIForms, _StaCurrentUIForms)) {
    if (BaseUIForm* live = other.Get()) live->Hiding();
  }
  if (BaseUIForm* live = shown.Get()) {
    _DicCurrentShowUIForms.insert_or_assign(std::string(uiFormName), shown);
    live->Display();
  }
}

void UIManager::ExitUIForms(std::string_view uiFormName) {
  BaseUIForm* form = Listed(_DicCurrentShowUIForms, uiFormName);
  if (form == nullptr) return;
  // Unlisted before it is told, so a UIClose handler that shows it again is not undone.
  _DicCurrentShowUIForms.erase(_DicCurrentShowUIForms.find(uiFormName));
  // Only the shown entry was erased. The form stays loaded in _DicALLUIForms, so the next show
  // reuses it.
  form->Hiding();
}

void UIManager::PopUIFroms() {
  if (_StaCurrentUIForms.empty()) return;
  const Engine::Handle<BaseUIForm> top = _StaCurrentUIForms.back();
  // Taken off before Hiding, so code run from there already sees the shorter stack. The form
  // redisplayed is whichever is on top afterwards: with A below B, B is hidden and A redisplayed.
  _StaCurrentUIForms.pop_back();
  if (BaseUIForm* form = top.Get()) form->Hiding();
  if (!_StaCurrentUIForms.empty()) {
    if (BaseUIForm* next = _StaCurrentUIForms.back().Get()) next->Redisplay();
  }
}

void UIManager::ExitUIFormsAndDisplayOther(std::string_view uiFormName) {
  BaseUIForm* form = Listed(_DicCurrentShowUIForms, uiFormName);
  if (form == nullptr) return;
  _DicCurrentShowUIForms.erase(_DicCurrentShowUIForms.find(uiFormName));
  form->Hiding();
  // The closed form was erased first, so the map part of the snapshot no longer holds it. The
  // remaining forms are redisplayed in name order from the map, then from the bottom of the stack.
  for (const auto& other : Snapshot(_DicCurrentShowUIForms, _StaCurrentUIForms)) {
    if (BaseUIForm* live = other.Get()) live->Redisplay();
  }
}

}  // namespace Qorvin::CommonUI
