// Class lookup by name over the game's registered classes (GameClasses), the stand-in for
// searching the loaded code modules: C++ has no run-time list of classes, so only classes that
// were registered at start can be found. Main thread only.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "framework/core/Type.h"

namespace Qorvin {

class ReflectionTool {
 public:
  // The first registered class whose dotted full name is typeName ("Game.PlayerInfo"), or null.
  static const Type* GetTypeInRunTimeAssemblies(std::string_view typeName);
  // Every registered class for which filter answers true, in registration order.
  static std::vector<const Type*> GetTypesInRunTimeAssemblies(
      const std::function<bool(const Type&)>& filter);
};

}  // namespace Qorvin
