/*
 * Gives forms their default show and hide behaviour and short ways to the shared managers. The
 * form switches its own object and, for a pop-up, the mask, while opening and closing by name go
 * through UIManager. Messages and the close event use the one EventManager of the framework.
 */
#include "ui/forms/BaseUIForm.h"

#include "framework/core/FrameworkEntry.h"
#include "framework/core/Type.h"
#include "framework/events/ReferencePool.h"
#include "framework/util/TransformExtension.h"
#include "platform/engine/GameObject.h"
#include "ui/forms/LauguageMgr.h"
#include "ui/forms/UIManager.h"
#include "ui/forms/UIMaskMgr.h"

namespace Qorvin::CommonUI {

namespace {
EventManager& Events() { return FrameworkEntry::Instance().GetManager<EventManager>(); }
}  // namespace

void BaseUIForm::Display() {
  GetGameObject().SetActive(true);
  if (_CurrentUIType.UIForms_Type == UIFormType::PopUp) {
    UIMaskMgr::Instance().SetMaskWindow(GetGameObject(), _CurrentUIType.UIForm_LucencyType);
  }
}

void BaseUIForm::Hiding() {
  GetGameObject().SetActive(false);
  if (_CurrentUIType.UIForms_Type == UIFormType::PopUp) UIMaskMgr::Instance().CancelMaskWindow(GetGameObject());
  // Thrown last, so receivers find the form already inactive and a pop-up's mask already
  // cancelled.
  Events().Throw(this, ReferencePool::Acquire<UICloseEventArgs>());
}

// Calls the virtual Display, so a form that overrides it gets its own version here too, and a
// pop-up has its mask set again.
void BaseUIForm::Redisplay() { Display(); }

void BaseUIForm::Freeze() { GetGameObject().SetActive(true); }

// typeid looks at the object's real class, so a derived form gets its own name. Inside a base
// constructor it would still give the base's.
std::string BaseUIForm::FormName() const {
  // The class's own name, after the last point: a form in a nested namespace keeps none of it.
  return Type::Of(typeid(*this)).Name();
}

void BaseUIForm::RigisterButtonObjectEvent(std::string_view buttonName, VoidDelegate delHandle) {
  Engine::GameObject* target =
      buttonName.empty() ? &GetGameObject() : TransformExtension::FindTheChildNode(GetGameObject(), buttonName);
  if (target == nullptr) return;
  EventTriggerListener::Get(*target).onClick = std::move(delHandle);
}

void BaseUIForm::OpenUIForm(std::string_view uiFormName) { UIManager::Instance().ShowUIForms(uiFormName); }

// Goes through the manager by name and does not call Hiding directly, so the manager decides what
// closing involves.
void BaseUIForm::CloseUIForm() { UIManager::Instance().CloseUIForms(FormName()); }

void BaseUIForm::ThrowMessage(const void* sender, std::unique_ptr<GlobalEventArgs> args) {
  Events().Throw(sender, std::move(args));
}

void BaseUIForm::SubscribeMessage(GlobalEventConfig type, const GlobalEventHandler& handler) {
  Events().Subscribe(type, handler);
}

std::string BaseUIForm::FromIdGetText(std::string_view id) { return LauguageMgr::Instance().FromIdGetText(id); }

}  // namespace Qorvin::CommonUI
