// Writes a panel's components class (<Name>PanelComponents, a C++ header) from the panel's
// template JSON, by the binding rules of the panel framework: one member per button, image, text
// label and input field below the root (a rectangle member for objects with none of those),
// named after the object plus Btn/Img/Text/Input/Rect and bound by its path. An object carrying
// UIPanelIgnoreComponent is left out with its subtree; UIPanelScriptNameSet.scriptName on the root
// names the panel class (else the root object's name). Pure function of its input; any thread.
#pragma once

#include <string>
#include <string_view>

namespace Tools {

struct PanelComponentsResult {
  std::string className;  // the components class
  std::string header;     // empty on error
  std::string error;      // what is wrong with the template, naming the object's path
};

PanelComponentsResult GeneratePanelComponents(std::string_view templateJson);

}  // namespace Tools
