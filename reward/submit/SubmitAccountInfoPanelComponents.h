// Widget bindings of SubmitAccountInfoPanel by path below the panel root, written by
// noteswipe-panelgen from the panel's template (run it again when the widget tree changes):
// buttons when the panel is created, the other widgets on first use (looked up again while
// what they found is gone). Main thread only.
#pragma once

#include "platform/engine/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "ui/panels/IUIPanelComponents.h"
#include "ui/panels/UIPanel.h"

// Base class that ties the account form's C++ members to nodes of its widget tree. Buttons are
// bound eagerly in Awake because click handlers must be connected before the first click; images,
// labels and input fields are resolved by their accessors when asked for. An accessor can return
// null when its node or component is not found, so callers test the result. A path literal here
// must match the template's node names exactly, level by level from the panel root.
class SubmitAccountInfoPanelComponents : public Nubo::UIPanel, public Nubo::IUIPanelComponents {
 public:
  // Both handles are empty until Awake has bound them, and unlike the accessors below they are not
  // looked up again afterwards.
  Engine::Handle<Engine::Button> CloseBtnBtn;
  Engine::Handle<Engine::Button> SubmitBtnBtn;

  // The backdrop sits beside "Back", not under it, so scaling or moving the box leaves it alone.
  Engine::Image* BlackImg() { return LazyBind(_blackImg, "Black"); }
  Engine::Image* BackImg() { return LazyBind(_backImg, "Back"); }
  Engine::Image* TitleImageImg() { return LazyBind(_titleImageImg, "Back/TitleImage"); }
  Engine::Text* TitleText() { return LazyBind(_titleText, "Back/Title"); }
  Engine::Image* CloseBtnImg() { return LazyBind(_closeBtnImg, "Back/CloseBtn"); }
  Engine::Text* DesText() { return LazyBind(_desText, "Back/Des"); }
  Engine::Image* InputBackImg() { return LazyBind(_inputBackImg, "Back/InputBack"); }
  Engine::Text* AccountLabelText() { return LazyBind(_accountLabelText, "Back/AccountLabel"); }
  // This accessor and the next use the same path but ask for different components: the picture and
  // the input field share one node, and each has its own cached handle.
  Engine::Image* AccountInputImg() { return LazyBind(_accountInputImg, "Back/AccountInput"); }
  Engine::InputField* AccountInputInput() { return LazyBind(_accountInputInput, "Back/AccountInput"); }
  // Nodes inside the field need the field's name in their path, so renaming "AccountInput" affects
  // four accessors.
  Engine::Text* AccountPlaceholderText() { return LazyBind(_accountPlaceholderText, "Back/AccountInput/AccountPlaceholder"); }
  Engine::Text* AccountTextText() { return LazyBind(_accountTextText, "Back/AccountInput/AccountText"); }
  Engine::Text* EmailLabelText() { return LazyBind(_emailLabelText, "Back/EmailLabel"); }
  Engine::Image* EmailInputImg() { return LazyBind(_emailInputImg, "Back/EmailInput"); }
  Engine::InputField* EmailInputInput() { return LazyBind(_emailInputInput, "Back/EmailInput"); }
  Engine::Text* EmailPlaceholderText() { return LazyBind(_emailPlaceholderText, "Back/EmailInput/EmailPlaceholder"); }
  Engine::Text* EmailTextText() { return LazyBind(_emailTextText, "Back/EmailInput/EmailText"); }
  Engine::Text* NoteText() { return LazyBind(_noteText, "Back/Note"); }
  Engine::Image* SubmitBtnImg() { return LazyBind(_submitBtnImg, "Back/SubmitBtn"); }
  Engine::Text* SubmitTextText() { return LazyBind(_submitTextText, "Back/SubmitBtn/SubmitText"); }

 protected:
  // Runs as a chain: the engine-side base first, then the two button lookups, then
  // BindButtonEvent, which the derived panel overrides.
  void Awake() override {
    Nubo::UIPanel::Awake();
    CloseBtnBtn = BindPath<Engine::Button>("Back/CloseBtn");
    SubmitBtnBtn = BindPath<Engine::Button>("Back/SubmitBtn");
    // Must stay after both lookups, since the override reads CloseBtnBtn and SubmitBtnBtn and
    // skips any that is still empty, leaving that button without a handler.
    BindButtonEvent();
  }

 private:
  // Caches behind the accessors. They are empty before first use and may refer to a widget that is
  // gone, so code should go through the accessor instead of reading them.
  Engine::Handle<Engine::Image> _blackImg;
  Engine::Handle<Engine::Image> _backImg;
  Engine::Handle<Engine::Image> _titleImageImg;
  Engine::Handle<Engine::Text> _titleText;
  Engine::Handle<Engine::Image> _closeBtnImg;
  Engine::Handle<Engine::Text> _desText;
  Engine::Handle<Engine::Image> _inputBackImg;
  Engine::Handle<Engine::Text> _accountLabelText;
  Engine::Handle<Engine::Image> _accountInputImg;
  Engine::Handle<Engine::InputField> _accountInputInput;
  Engine::Handle<Engine::Text> _accountPlaceholderText;
  Engine::Handle<Engine::Text> _accountTextText;
  Engine::Handle<Engine::Text> _emailLabelText;
  Engine::Handle<Engine::Image> _emailInputImg;
  Engine::Handle<Engine::InputField> _emailInputInput;
  Engine::Handle<Engine::Text> _emailPlaceholderText;
  Engine::Handle<Engine::Text> _emailTextText;
  Engine::Handle<Engine::Text> _noteText;
  Engine::Handle<Engine::Image> _submitBtnImg;
  Engine::Handle<Engine::Text> _submitTextText;
};
