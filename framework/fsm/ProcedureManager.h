// The procedure module (priority 10): owns the game's procedure machine, which the FSM manager
// drives like any other machine. Every operation before Initialize logs "You must initialize
// procedure first." and does nothing. Initialize while the machine is registered is refused with
// an error and leaves it running; a refused or failed Initialize leaves the procedures with the
// caller. Main thread only.
#pragma once

#include <memory>
#include <span>

#include "framework/core/ManagerBase.h"
#include "framework/fsm/IFsmManager.h"
#include "framework/fsm/IProcedureManager.h"
#include "framework/fsm/ProcedureBase.h"

namespace Qorvin {

class ProcedureManager : public ManagerBase, public IProcedureManager {
 public:
  int Priority() const override { return 10; }

  ProcedureBase* CurrentProcedure() const override;
  using IProcedureManager::Initialize;
  void Initialize(IFsmManager* fsmManager, std::span<std::unique_ptr<ProcedureBase>> procedures) override;
  using IProcedureManager::StartProcedure;
  void StartProcedure(const Type* procedure) override;

  void InitModule() override {}
  void UpdateModule(float elapseSeconds, float realElapseSeconds) override {
    (void)elapseSeconds;
    (void)realElapseSeconds;
  }
  void ShutDownModule() override;

 protected:
  ProcedureBase* FindProcedure(const Type& procedure) const override;

 private:
  // The procedure machine while it is registered with the FSM manager, else null: a machine that
  // was destroyed elsewhere is never used again.
  IFsm<IProcedureManager>* ProcedureFsm() const;

  IFsmManager* m_FsmManager = nullptr;
  IFsm<IProcedureManager>* m_ProcedureFsm = nullptr;
};

}  // namespace Qorvin
