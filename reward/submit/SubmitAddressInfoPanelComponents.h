// Widget bindings of SubmitAddressInfoPanel by path below the panel root, written by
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

// Base class that ties the address form's C++ members to nodes of its widget tree. The two buttons
// are bound in Awake, ahead of the event hookup; everything else is resolved by an accessor that
// fills its private handle and returns a plain pointer. That pointer can be null when the node or
// component is not found, so callers test it. Each of the six inputs follows one pattern: picture
// and input field on the same node, placeholder and text labels one level below.
class SubmitAddressInfoPanelComponents : public Nubo::UIPanel, public Nubo::IUIPanelComponents {
 public:
  // Empty until Awake binds them. They are set once, with no repeated lookup as in the accessors,
  // and BindButtonEvent depends on them.
  Engine::Handle<Engine::Button> CloseBtnBtn;
  Engine::Handle<Engine::Button> SubmitBtnBtn;

  Engine::Image* BlackImg() { return LazyBind(_blackImg, "Black"); }
  // Parent node of every path below it in this list. Renaming "Back" in the template breaks them
  // all, and the derived panel scales this node on squat screens.
  Engine::Image* BackImg() { return LazyBind(_backImg, "Back"); }
  Engine::Image* IconImg() { return LazyBind(_iconImg, "Back/Icon"); }
  Engine::Text* TitleText() { return LazyBind(_titleText, "Back/Title"); }
  Engine::Image* CloseBtnImg() { return LazyBind(_closeBtnImg, "Back/CloseBtn"); }
  Engine::Text* DesText() { return LazyBind(_desText, "Back/Des"); }
  Engine::Image* NameInputImg() { return LazyBind(_nameInputImg, "Back/NameInput"); }
  // Same path as NameInputImg but a different component type, hence the separate handle. The form
  // fills and reads the name through this accessor, not through the labels beneath it.
  Engine::InputField* NameInputInput() { return LazyBind(_nameInputInput, "Back/NameInput"); }
  // Label one level below the field; its path repeats the field's node name, so the two must be
  // renamed together.
  Engine::Text* NamePlaceholderText() { return LazyBind(_namePlaceholderText, "Back/NameInput/NamePlaceholder"); }
  Engine::Text* NameTextText() { return LazyBind(_nameTextText, "Back/NameInput/NameText"); }
  Engine::Image* PhoneNumberInputImg() { return LazyBind(_phoneNumberInputImg, "Back/PhoneNumberInput"); }
  // The form hands this text on exactly as typed, so nothing about its format may be assumed from
  // this binding.
  Engine::InputField* PhoneNumberInputInput() { return LazyBind(_phoneNumberInputInput, "Back/PhoneNumberInput"); }
  Engine::Text* PhoneNumberPlaceholderText() { return LazyBind(_phoneNumberPlaceholderText, "Back/PhoneNumberInput/PhoneNumberPlaceholder"); }
  Engine::Text* PhoneNumberTextText() { return LazyBind(_phoneNumberTextText, "Back/PhoneNumberInput/PhoneNumberText"); }
  Engine::Image* EmailInputImg() { return LazyBind(_emailInputImg, "Back/EmailInput"); }
  // Unlike the account form, which sets its e-mail field as an editor reference, this form reaches
  // the field by path.
  Engine::InputField* EmailInputInput() { return LazyBind(_emailInputInput, "Back/EmailInput"); }
  Engine::Text* EmailPlaceholderText() { return LazyBind(_emailPlaceholderText, "Back/EmailInput/EmailPlaceholder"); }
  Engine::Text* EmailTextText() { return LazyBind(_emailTextText, "Back/EmailInput/EmailText"); }
  Engine::Image* AddressLine1InputImg() { return LazyBind(_addressLine1InputImg, "Back/AddressLine1Input"); }
  Engine::InputField* AddressLine1InputInput() { return LazyBind(_addressLine1InputInput, "Back/AddressLine1Input"); }
  Engine::Text* AddressLine1PlaceholderText() { return LazyBind(_addressLine1PlaceholderText, "Back/AddressLine1Input/AddressLine1Placeholder"); }
  Engine::Text* AddressLine1TextText() { return LazyBind(_addressLine1TextText, "Back/AddressLine1Input/AddressLine1Text"); }
  Engine::Image* AddressLine2InputImg() { return LazyBind(_addressLine2InputImg, "Back/AddressLine2Input"); }
  // The second line is as mandatory as the first: the submit scan makes no exception for it.
  Engine::InputField* AddressLine2InputInput() { return LazyBind(_addressLine2InputInput, "Back/AddressLine2Input"); }
  Engine::Text* AddressLine2PlaceholderText() { return LazyBind(_addressLine2PlaceholderText, "Back/AddressLine2Input/AddressLine2Placeholder"); }
  Engine::Text* AddressLine2TextText() { return LazyBind(_addressLine2TextText, "Back/AddressLine2Input/AddressLine2Text"); }
  Engine::Image* CityInputImg() { return LazyBind(_cityInputImg, "Back/CityInput"); }
  // Last of the six fields, both when the form is filled and when the address is stored.
  Engine::InputField* CityInputInput() { return LazyBind(_cityInputInput, "Back/CityInput"); }
  Engine::Text* CityPlaceholderText() { return LazyBind(_cityPlaceholderText, "Back/CityInput/CityPlaceholder"); }
  Engine::Text* CityTextText() { return LazyBind(_cityTextText, "Back/CityInput/CityText"); }
  Engine::Text* NoteText() { return LazyBind(_noteText, "Back/Note"); }
  // Picture on the same node as the SubmitBtnBtn button, fetched lazily although the button itself
  // is bound in Awake.
  Engine::Image* SubmitBtnImg() { return LazyBind(_submitBtnImg, "Back/SubmitBtn"); }
  Engine::Text* SubmitTextText() { return LazyBind(_submitTextText, "Back/SubmitBtn/SubmitText"); }

 protected:
  // Derived panels that override Awake must call this version first: until it has run, the button
  // handles are empty and no click is connected.
  void Awake() override {
    Nubo::UIPanel::Awake();
    CloseBtnBtn = BindPath<Engine::Button>("Back/CloseBtn");
    SubmitBtnBtn = BindPath<Engine::Button>("Back/SubmitBtn");
    // Virtual call into the derived panel, made only once both handles are set. Placed earlier, it
    // would find empty handles and connect nothing.
    BindButtonEvent();
  }

 private:
  // One cache for each accessor above, of the same component type. Read them through the
  // accessors, which repeat the lookup when a widget is gone; a handle read directly may still be
  // empty.
  Engine::Handle<Engine::Image> _blackImg;
  Engine::Handle<Engine::Image> _backImg;
  Engine::Handle<Engine::Image> _iconImg;
  Engine::Handle<Engine::Text> _titleText;
  Engine::Handle<Engine::Image> _closeBtnImg;
  Engine::Handle<Engine::Text> _desText;
  Engine::Handle<Engine::Image> _nameInputImg;
  // Shares its node with _nameInputImg; the pair exists because a handle holds one component type.
  Engine::Handle<Engine::InputField> _nameInputInput;
  Engine::Handle<Engine::Text> _namePlaceholderText;
  Engine::Handle<Engine::Text> _nameTextText;
  Engine::Handle<Engine::Image> _phoneNumberInputImg;
  Engine::Handle<Engine::InputField> _phoneNumberInputInput;
  Engine::Handle<Engine::Text> _phoneNumberPlaceholderText;
  Engine::Handle<Engine::Text> _phoneNumberTextText;
  Engine::Handle<Engine::Image> _emailInputImg;
  Engine::Handle<Engine::InputField> _emailInputInput;
  Engine::Handle<Engine::Text> _emailPlaceholderText;
  Engine::Handle<Engine::Text> _emailTextText;
  Engine::Handle<Engine::Image> _addressLine1InputImg;
  Engine::Handle<Engine::InputField> _addressLine1InputInput;
  Engine::Handle<Engine::Text> _addressLine1PlaceholderText;
  Engine::Handle<Engine::Text> _addressLine1TextText;
  Engine::Handle<Engine::Image> _addressLine2InputImg;
  Engine::Handle<Engine::InputField> _addressLine2InputInput;
  Engine::Handle<Engine::Text> _addressLine2PlaceholderText;
  Engine::Handle<Engine::Text> _addressLine2TextText;
  Engine::Handle<Engine::Image> _cityInputImg;
  Engine::Handle<Engine::InputField> _cityInputInput;
  Engine::Handle<Engine::Text> _cityPlaceholderText;
  Engine::Handle<Engine::Text> _cityTextText;
  Engine::Handle<Engine::Text> _noteText;
  Engine::Handle<Engine::Image> _submitBtnImg;
  Engine::Handle<Engine::Text> _submitTextText;
};
