// Marker for the components-class generator: on a panel's root it names the panel class
// (scriptName, e.g. "RedeemCashNotEnoughPanel"; the components class adds "Components"), in place
// of the root object's name. Nothing reads it at run time.
#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace Nubo {

class UIPanelScriptNameSet : public Engine::Component {
 public:
  std::string scriptName;
};

}  // namespace Nubo
