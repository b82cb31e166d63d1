/*
 * Owns the registered machines in a vector and steps them through one shared routine, RunPass, for
 * both frame and physics updates. Lookup is a linear scan by key. Destruction shuts a machine
 * down, takes it out of the list and hands it to Retire, which either releases it to the reference
 * pool at once or parks it while a pass is under way. _passDepth links the two sides: RunPass
 * counts it, Retire reads it.
 */
#include "framework/fsm/FsmManager.h"

#include <algorithm>

#include "framework/events/ReferencePool.h"

namespace Qorvin {

std::vector<FsmBase*> FsmManager::GetAllFsms() const {
  std::vector<FsmBase*> results;
  GetAllFsms(&results);
  return results;
}

void FsmManager::GetAllFsms(std::vector<FsmBase*>* results) const {
  if (results == nullptr) {
    Engine::Log::Error("Results is invalid.");
    return;
  }
  results->clear();
  for (const auto& [key, fsm] : m_Fsms) results->push_back(fsm.get());
}

void FsmManager::InitModule() {
  m_Fsms.clear();
  m_TempFsms.clear();
}

FsmBase* FsmManager::Find(const TypeNamePair& key) const {
  for (const auto& [registered, fsm] : m_Fsms) {
    if (registered == key) return fsm.get();
  }
  return nullptr;
}

void FsmManager::Register(TypeNamePair key, std::unique_ptr<FsmBase> fsm) {
  m_Fsms.emplace_back(std::move(key), std::move(fsm));
}

void FsmManager::Retire(std::unique_ptr<FsmBase> fsm) {
  if (_passDepth > 0) {
    _retired.push_back(std::move(fsm));
  } else {
    ReferencePool::Release(std::move(fsm));
  }
}

bool FsmManager::DestroyKey(const TypeNamePair& key) {
  FsmBase* fsm = Find(key);
  if (fsm == nullptr) return false;
  fsm->Shutdown();
  // The state callbacks of the shutdown may have changed the list: look the machine up again.
  const auto found = std::find_if(m_Fsms.begin(), m_Fsms.end(), [fsm](const auto& entry) { return entry.second.get() == fsm; });
  if (found != m_Fsms.end()) {
    // Ownership moves out before the erase, which would otherwise delete the machine instead of
    // leaving it for the reference pool.
    std::unique_ptr<FsmBase> owned = std::move(found->second);
    m_Fsms.erase(found);
    Retire(std::move(owned));
  }
  return true;
}

template <typename Step>
void FsmManager::RunPass(Step&& step) {
  m_TempFsms.clear();
  if (m_Fsms.empty()) return;
  for (const auto& [key, fsm] : m_Fsms) m_TempFsms.push_back(fsm.get());
  struct Depth {
    FsmManager& manager;
    explicit Depth(FsmManager& m) : manager(m) { ++manager._passDepth; }
    // Being a destructor, this lowers the count even when a step throws; a count stuck above zero
    // would make Retire park every later machine.
    ~Depth() {
      if (--manager._passDepth == 0) {
        for (auto& retired : manager._retired) ReferencePool::Release(std::move(retired));
        manager._retired.clear();
      }
    }
  } depth(*this);
  for (FsmBase* fsm : m_TempFsms) {
    if (!fsm->IsDestroyed()) step(*fsm);
  }
}

void FsmManager::UpdateModule(float elapseSeconds, float realElapseSeconds) {
  RunPass([=](FsmBase& fsm) { fsm.Update(elapseSeconds, realElapseSeconds); });
}

void FsmManager::FixedUpdateModule(float elapseSeconds, float realElapseSeconds) {
  RunPass([=](FsmBase& fsm) { fsm.FixedUpdate(elapseSeconds, realElapseSeconds); });
}

void FsmManager::ShutDownModule() {
  // By index: a state's callback may destroy another machine meanwhile.
  for (std::size_t i = 0; i < m_Fsms.size(); ++i) m_Fsms[i].second->Shutdown();
  auto machines = std::move(m_Fsms);
  m_Fsms.clear();
  for (auto& [key, fsm] : machines) Retire(std::move(fsm));
  // Called from inside a pass, this must leave the copy alone, because RunPass is still iterating
  // it; the next pass clears it first anyway.
  if (_passDepth == 0) m_TempFsms.clear();
}

}  // namespace Qorvin
