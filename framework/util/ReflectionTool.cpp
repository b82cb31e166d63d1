/*
 * Scans the registered classes in order on each call, for one full name or for those a filter
 * accepts.
 */
#include "framework/util/ReflectionTool.h"

#include "framework/core/GameClasses.h"

namespace Qorvin {

const Type* ReflectionTool::GetTypeInRunTimeAssemblies(std::string_view typeName) {
  for (const GameClass* gameClass : GameClasses::All()) {
    if (gameClass->GetType().FullName() == typeName) return &gameClass->GetType();
  }
  return nullptr;
}

std::vector<const Type*> ReflectionTool::GetTypesInRunTimeAssemblies(
    const std::function<bool(const Type&)>& filter) {
  std::vector<const Type*> types;
  for (const GameClass* gameClass : GameClasses::All()) {
    // Calling an empty std::function throws, so a missing filter is tested first and accepts every
    // class.
    if (!filter || filter(gameClass->GetType())) types.push_back(&gameClass->GetType());
  }
  return types;
}

}  // namespace Qorvin
