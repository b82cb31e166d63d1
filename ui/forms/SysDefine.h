// The form framework's fixed names (canvas template, tags, layer nodes) and mask colour
// components (0..1).
#pragma once

#include <string_view>

namespace Qorvin::CommonUI {

class SysDefine {
 public:
  static constexpr std::string_view SYS_PATH_CANVAS = "UICanvas";
  static constexpr std::string_view SYS_PATH_UIFORMS_CONFIG_INFO = "UIFormsConfigInfo";
  static constexpr std::string_view SYS_PATH_CONFIG_INFO = "SysConfigInfo";

  static constexpr std::string_view SYS_TAG_CANVAS = "_TagCanvas";
  // The tag of the UI camera's own scene object.
  static constexpr std::string_view SYS_TAG_UICAMERA = "_TagUICamera";

  static constexpr std::string_view SYS_UICAMERA_NODE = "UICamera";
  static constexpr std::string_view SYS_NORMAL_NODE = "Normal";
  static constexpr std::string_view SYS_FIXED_NODE = "Fixed";
  static constexpr std::string_view SYS_POPUP_NODE = "PopUp";
  static constexpr std::string_view SYS_SCRIPTMANAGER_NODE = "_ScriptMgr";
  // Below the "PopUp" node.
  static constexpr std::string_view SYS_UIMASK_NODE = "_UIMaskPanel";

  static constexpr float SYS_UIMASK_LUCENCY_COLOR_RGB = 255.0f / 255.0f;
  static constexpr float SYS_UIMASK_LUCENCY_COLOR_RGB_A = 0.0f / 255.0f;
  static constexpr float SYS_UIMASK_TRANS_LUCENCY_COLOR_RGB = 220.0f / 255.0f;
  static constexpr float SYS_UIMASK_TRANS_LUCENCY_COLOR_RGB_A = 50.0f / 255.0f;
  static constexpr float SYS_UIMASK_IMPENETRABLE_COLOR_RGB = 50.0f / 255.0f;
  static constexpr float SYS_UIMASK_IMPENETRABLE_COLOR_RGB_A = 200.0f / 255.0f;
};

}  // namespace Qorvin::CommonUI
