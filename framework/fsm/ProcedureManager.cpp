#include "framework/fsm/ProcedureManager.h"

#include <vector>

#include "platform/log/Log.h"

namespace Qorvin {

IFsm<IProcedureManager>* ProcedureManager::ProcedureFsm() const {
  if (m_FsmManager == nullptr || m_ProcedureFsm == nullptr ||
      m_FsmManager->GetFsm<IProcedureManager>() != m_ProcedureFsm) {
    Engine::Log::Error("You must initialize procedure first.");
    return nullptr;
  }
  return m_ProcedureFsm;
}

void ProcedureManager::Initialize(IFsmManager* fsmManager, std::span<std::unique_ptr<ProcedureBase>> procedures) {
  if (fsmManager == nullptr) {
    Engine::Log::Error("FSM manager is invalid.");
    return;
  }
  // The running machine stays reachable: a second machine would leave it driven but unreachable.
  if (m_ProcedureFsm != nullptr && m_FsmManager != nullptr &&
      m_FsmManager->GetFsm<IProcedureManager>() == m_ProcedureFsm) {
    Engine::Log::Error("Procedure is already initialized.");
    return;
  }
  std::vector<std::unique_ptr<FsmState<IProcedureManager>>> states;
  states.reserve(procedures.size());
  for (auto& procedure : procedures) states.emplace_back(std::move(procedure));
  IFsm<IProcedureManager>* created = fsmManager->CreateFsmFrom<IProcedureManager>({}, this, std::span(states), true);
  if (created == nullptr) {
    // A refused machine leaves its states with us: hand them back to the caller.
    for (std::size_t i = 0; i < states.size(); ++i) {
      procedures[i].reset(static_cast<ProcedureBase*>(states[i].release()));
    }
    return;
  }
  m_FsmManager = fsmManager;
  m_ProcedureFsm = created;
}

ProcedureBase* ProcedureManager::CurrentProcedure() const {
  IFsm<IProcedureManager>* fsm = ProcedureFsm();
  return fsm != nullptr ? static_cast<ProcedureBase*>(fsm->CurrentState()) : nullptr;
}

void ProcedureManager::StartProcedure(const Type* procedure) {
  if (IFsm<IProcedureManager>* fsm = ProcedureFsm()) fsm->Start(procedure);
}

ProcedureBase* ProcedureManager::FindProcedure(const Type& procedure) const {
  IFsm<IProcedureManager>* fsm = ProcedureFsm();
  return fsm != nullptr ? dynamic_cast<ProcedureBase*>(fsm->GetState(&procedure)) : nullptr;
}

void ProcedureManager::ShutDownModule() {
  if (m_FsmManager != nullptr && m_ProcedureFsm != nullptr) {
    // By key, not through the pointer: the FSM manager (shut down first) may have released it.
    m_FsmManager->DestroyFsm<IProcedureManager>(std::string());
  }
  m_FsmManager = nullptr;
  m_ProcedureFsm = nullptr;
}

}  // namespace Qorvin
