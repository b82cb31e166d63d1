// A form's settings: which layer node it lives under, how showing it treats the forms already
// shown, and how the modal mask behind a pop-up looks. Plain values, set by the form itself when
// its component is made (constructor or Awake).
#pragma once

#include <cstdint>

namespace Qorvin::CommonUI {

// The layer node a form is parented under: "Normal", "Fixed" or "PopUp".
enum class UIFormType : std::int32_t { Normal = 0, Fixed = 1, PopUp = 2 };

enum class UIFormShowMode : std::int32_t {
  Normal = 0,         // shown beside the other shown forms
  ReverseChange = 1,  // pushed on the form stack; closing it returns to the form below
  HideOther = 2,      // hides every other shown form while it is shown
};

enum class UIFormLucenyType : std::int32_t {
  Lucency = 0,       // mask shown, fully transparent white (blocks input, invisible)
  Translucence = 1,  // mask shown, light grey at low opacity
  ImPenetrable = 2,  // mask shown, dark grey at high opacity
  Pentrate = 3,      // no mask: input passes through
};

class UIType {
 public:
  bool IsClearStack = false;
  UIFormType UIForms_Type = UIFormType::Normal;
  UIFormShowMode UIForms_ShowMode = UIFormShowMode::Normal;
  UIFormLucenyType UIForm_LucencyType = UIFormLucenyType::Lucency;
};

}  // namespace Qorvin::CommonUI
