// The base component of every form. A form declares its UIType (layer, show mode, mask look) in
// its constructor or Awake; the form manager shows and hides it through the four virtual
// operations. Every Hiding() throws one global UIClose event with the form as sender. A form is
// known by its class name (the dotted full name after its last point, so "GameUIForm" whatever
// namespaces it sits in), which is also its template's name. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/events/EventManager.h"
#include "framework/events/GlobalEventArgs.h"
#include "platform/engine/Component.h"
#include "ui/forms/EventTriggerListener.h"
#include "ui/forms/UIType.h"

namespace Qorvin::CommonUI {

class BaseUIForm : public Engine::Component {
 public:
  UIType& CurrentUIType() { return _CurrentUIType; }
  const UIType& CurrentUIType() const { return _CurrentUIType; }

  // Activates the form; a pop-up also gets the mask behind it.
  virtual void Display();
  // Deactivates the form (a pop-up also hides the mask) and throws UIClose.
  virtual void Hiding();
  virtual void Redisplay();
  // Keeps the form visible under a new top of the form stack.
  virtual void Freeze();

  // The name this form is registered, loaded and closed under.
  std::string FormName() const;

 protected:
  // Sets the click callback of the named descendant (depth first: a direct child of that name
  // first, then each child's subtree in order), or of the form itself for "". Replaces an
  // earlier click callback; does nothing when there is no such descendant.
  void RigisterButtonObjectEvent(std::string_view buttonName, VoidDelegate delHandle);
  void OpenUIForm(std::string_view uiFormName);
  void CloseUIForm();
  void ThrowMessage(const void* sender, std::unique_ptr<GlobalEventArgs> args);
  void SubscribeMessage(GlobalEventConfig type, const GlobalEventHandler& handler);
  std::string FromIdGetText(std::string_view id);

  UIType _CurrentUIType;
};

}  // namespace Qorvin::CommonUI
