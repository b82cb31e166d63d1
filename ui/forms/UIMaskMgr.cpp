/*
 * Keeps one mask panel and the UI camera's depth in step with a list of shown pop-ups.
 * SetMaskWindow and CancelMaskWindow edit the list and then call Apply, which sets the whole state
 * from the last entry, so no earlier state has to be saved or undone. Apart from the pop-up
 * itself, Apply skips any object that Awake did not find.
 */
#include "ui/forms/UIMaskMgr.h"

#include <string>

#include "framework/core/Type.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Image.h"
#include "ui/forms/JsonAnlysisException.h"
#include "ui/forms/SysDefine.h"

namespace Qorvin::CommonUI {

namespace {
constexpr float CameraDepthStep = 50.0f;
}  // namespace

void UIMaskMgr::Awake() {
  _lucencyColor = {SysDefine::SYS_UIMASK_LUCENCY_COLOR_RGB, SysDefine::SYS_UIMASK_LUCENCY_COLOR_RGB,
                   SysDefine::SYS_UIMASK_LUCENCY_COLOR_RGB, SysDefine::SYS_UIMASK_LUCENCY_COLOR_RGB_A};
  _transLucence = {SysDefine::SYS_UIMASK_TRANS_LUCENCY_COLOR_RGB, SysDefine::SYS_UIMASK_TRANS_LUCENCY_COLOR_RGB,
                   SysDefine::SYS_UIMASK_TRANS_LUCENCY_COLOR_RGB, SysDefine::SYS_UIMASK_TRANS_LUCENCY_COLOR_RGB_A};
  _imPenetrable = {SysDefine::SYS_UIMASK_IMPENETRABLE_COLOR_RGB, SysDefine::SYS_UIMASK_IMPENETRABLE_COLOR_RGB,
                   SysDefine::SYS_UIMASK_IMPENETRABLE_COLOR_RGB, SysDefine::SYS_UIMASK_IMPENETRABLE_COLOR_RGB_A};

  Engine::GameObject* canvasRoot = Engine::GameObject::FindWithTag(SysDefine::SYS_TAG_CANVAS);
  _GoCanvasRoot = canvasRoot;
  _GoTopPanel = canvasRoot;
  if (canvasRoot != nullptr) {
    Engine::GameObject* scripts = canvasRoot->FindChild(SysDefine::SYS_SCRIPTMANAGER_NODE);
    _TraUIScriptsNode = scripts;
    if (scripts != nullptr) GetGameObject().SetParent(scripts, false);
    _GoMaskPanel = canvasRoot->FindChild(std::string(SysDefine::SYS_POPUP_NODE) + "/" +
                                         std::string(SysDefine::SYS_UIMASK_NODE));
  }
  Engine::GameObject* cameraObject = Engine::GameObject::FindWithTag(SysDefine::SYS_TAG_UICAMERA);
  Engine::Camera* camera = cameraObject != nullptr ? cameraObject->GetComponent<Engine::Camera>() : nullptr;
  // Tested last because it throws: the colours, the canvas handles and the move under the script
  // node are already in place, so the mask still works without a camera.
  if (camera == nullptr) {
    throw JsonAnlysisException(Type::Of<UIMaskMgr>().FullName() + "/Start()/UI_Camera is Null!,Please Check! ");
  }
  _UICamera = camera;
  _OriginalUICameralDepth = camera->depth;
}

void UIMaskMgr::SetMaskWindow(Engine::GameObject& goDisplayUIForms, UIFormLucenyType lucenyType) {
  // Removing the old entry first moves a redisplayed pop-up to the top instead of listing it
  // twice: A, B becomes B, A when A is shown again.
  Forget(goDisplayUIForms);
  _shownPopUps.push_back({goDisplayUIForms.Self(), lucenyType});
  Apply();
}

void UIMaskMgr::CancelMaskWindow(const Engine::GameObject& goHiddenUIForms) {
  // The pop-up need not be the top one. With A, B listed, cancelling A keeps the mask behind B,
  // while cancelling B moves it behind A with A's tint.
  Forget(goHiddenUIForms);
  Apply();
}

void UIMaskMgr::Forget(const Engine::GameObject& form) {
  std::erase_if(_shownPopUps, [&form](const ShownPopUp& shown) {
    const Engine::GameObject* object = shown.form.Get();
    return object == nullptr || object == &form;
  });
}

void UIMaskMgr::Apply() {
  // Must come first: the last entry's handle is dereferenced below without a null test.
  std::erase_if(_shownPopUps, [](const ShownPopUp& shown) { return !shown.form.IsAlive(); });
  Engine::GameObject* mask = _GoMaskPanel.Get();
  Engine::Camera* camera = _UICamera.Get();
  if (_shownPopUps.empty()) {
    if (Engine::GameObject* top = _GoTopPanel.Get()) top->SetAsFirstSibling();
    if (mask != nullptr && mask->ActiveSelf()) mask->SetActive(false);
    if (camera != nullptr) camera->depth = _OriginalUICameralDepth;
    return;
  }
  const ShownPopUp& top = _shownPopUps.back();
  if (Engine::GameObject* root = _GoTopPanel.Get()) root->SetAsLastSibling();
  if (mask != nullptr) {
    const Engine::Color* tint = nullptr;
    switch (top.lucenyType) {
      case UIFormLucenyType::Lucency: tint = &_lucencyColor; break;
      case UIFormLucenyType::Translucence: tint = &_transLucence; break;
      case UIFormLucenyType::ImPenetrable: tint = &_imPenetrable; break;
      case UIFormLucenyType::Pentrate: break;
    }
    if (tint != nullptr) {
      mask->SetActive(true);
      if (auto* image = mask->GetComponent<Engine::Image>()) image->color = *tint;
    } else if (mask->ActiveSelf()) {
      mask->SetActive(false);
    }
    // The order of the two moves matters. With A, B, mask under one parent and B on top, the mask
    // goes last and then B goes after it, giving A, mask, B.
    mask->SetAsLastSibling();
  }
  top.form.Get()->SetAsLastSibling();
  // Added to the stored depth, not the current one, so repeated calls do not add up: from 1 it is
  // 51 with one pop-up or with three.
  if (camera != nullptr) camera->depth = _OriginalUICameralDepth + CameraDepthStep;
}

}  // namespace Qorvin::CommonUI
