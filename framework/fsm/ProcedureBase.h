// The base of the game's procedures (phases): a state of the procedure machine, whose owner is
// the procedure manager. Procedures switch with their inherited ChangeState<Next>(fsm).
#pragma once

#include "framework/fsm/FsmState.h"
#include "framework/fsm/IProcedureManager.h"

namespace Qorvin {

class ProcedureBase : public FsmState<IProcedureManager> {};

template <typename T>
const Type& IProcedureManager::ProcedureType() {
  static_assert(std::is_base_of_v<ProcedureBase, T>, "a procedure derives from ProcedureBase");
  return Type::Of<T, FsmState<IProcedureManager>, ProcedureBase>();
}

}  // namespace Qorvin
