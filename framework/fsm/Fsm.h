// A state machine owned by a T: one state object per state class, exactly one current while it
// runs. Made by Create (from the reference pool, so machines are recycled) and driven by the FSM
// manager. The machine owns its states; shutting it down leaves the current state, destroys every
// state in creation order and clears it. Misuse is logged as an error and skipped. Main thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_set>
#include <utility>
#include <vector>

#include "framework/core/Type.h"
#include "framework/events/ReferencePool.h"
#include "framework/fsm/FsmBase.h"
#include "framework/fsm/FsmState.h"
#include "framework/fsm/IFsm.h"
#include "framework/fsm/TypeNamePair.h"
#include "platform/log/Log.h"

namespace Qorvin {

template <typename T>
using FsmStateList = std::vector<std::unique_ptr<FsmState<T>>>;

template <typename T>
class Fsm final : public FsmBase, public IFsm<T> {
 public:
  // A new (or recycled) machine holding the given states, each initialised in order, not started.
  // Null when an entry is empty or a state class is given twice; the states then stay with the
  // caller. On success the states are moved out of the span.
  static std::unique_ptr<Fsm> Create(std::string name, T* owner, std::span<std::unique_ptr<FsmState<T>>> states);

  const std::string& Name() const override { return m_Name; }
  std::string FullName() const override { return TypeNamePair(&OwnerType(), m_Name).ToString(); }
  const Type& OwnerType() const override { return Type::Of<T>(); }
  T* Owner() const override { return _owner; }
  int FsmStateCount() const override { return static_cast<int>(m_States.size()); }
  bool IsRunning() const override { return _currentState != nullptr; }
  bool IsDestroyed() const override { return m_IsDestroyed; }
  FsmState<T>* CurrentState() const override { return _currentState; }
  std::string_view CurrentStateName() const override {
    return _currentState != nullptr ? std::string_view(StateType(*_currentState).FullName()) : std::string_view();
  }
  float CurrentStateTime() const override { return m_CurrentStateTime; }

  using IFsm<T>::Start;
  using IFsm<T>::GetState;
  void Start(const Type* stateType) override;
  FsmState<T>* GetState(const Type* stateType) const override;
  std::vector<FsmState<T>*> GetAllStates() const override;
  void GetAllStates(std::vector<FsmState<T>*>* results) const override;

  template <typename TState>
  void ChangeState() {
    ChangeState(&Type::Of<TState, FsmState<T>>());
  }
  void ChangeState(const Type* stateType);

  void Update(float elapseSeconds, float realElapseSeconds) override;
  void FixedUpdate(float elapseSeconds, float realElapseSeconds) override;
  void Shutdown() override { ClearRef(); }
  void ClearRef() override;

 protected:
  FsmState<T>* FindState(const Type& stateType) const override;

 private:
  static const Type& StateType(const FsmState<T>& state) { return Type::Of(typeid(state)); }

  // Held around every state callback: states dropped by a shutdown from inside a callback (a state
  // destroying its own machine) are freed only once the callbacks have returned.
  struct CallbackScope {
    Fsm& fsm;
    explicit CallbackScope(Fsm& f) : fsm(f) { ++fsm._callbackDepth; }
    ~CallbackScope() {
      if (--fsm._callbackDepth == 0) fsm._retiredStates.clear();
    }
  };

  std::string m_Name;
  T* _owner = nullptr;
  FsmStateList<T> m_States;
  FsmState<T>* _currentState = nullptr;
  float m_CurrentStateTime = 0.0f;
  bool m_IsDestroyed = true;
  int _callbackDepth = 0;
  FsmStateList<T> _retiredStates;
};

template <typename T>
std::unique_ptr<Fsm<T>> Fsm<T>::Create(std::string name, T* owner, std::span<std::unique_ptr<FsmState<T>>> states) {
  if (owner == nullptr) Engine::Log::Error("FSM owner is invalid.");
  if (states.empty()) Engine::Log::Error("FSM states is invalid.");
  // Every entry is checked before anything is built.
  std::unordered_set<std::type_index> seen;
  for (const auto& state : states) {
    if (!state) {
      Engine::Log::Error("FSM states is invalid.");
      return nullptr;
    }
    const Type& stateType = StateType(*state);
    if (!seen.insert(stateType.Id()).second) {
      Engine::Log::Error("FSM '" + TypeNamePair(&Type::Of<T>(), name).ToString() + "' state '" + stateType.FullName() +
                         "' is already exist.");
      return nullptr;
    }
  }
  std::unique_ptr<Fsm> fsm = ReferencePool::Acquire<Fsm>();
  if (!fsm) fsm = std::make_unique<Fsm>();
  fsm->m_Name = std::move(name);
  fsm->_owner = owner;
  fsm->m_IsDestroyed = false;
  for (auto& state : states) {
    StateType(*state).template DeclareBase<FsmState<T>>();
    FsmState<T>& added = *fsm->m_States.emplace_back(std::move(state));
    added.OnInit(fsm.get());
  }
  return fsm;
}

template <typename T>
FsmState<T>* Fsm<T>::FindState(const Type& stateType) const {
  for (const auto& state : m_States) {
    if (StateType(*state) == stateType) return state.get();
  }
  return nullptr;
}

template <typename T>
void Fsm<T>::Start(const Type* stateType) {
  if (IsRunning()) {
    Engine::Log::Error("FSM is running, can not start again.");
    return;
  }
  if (stateType == nullptr) {
    Engine::Log::Error("State type is invalid.");
    return;
  }
  FsmState<T>* state = FindState(*stateType);
  if (state == nullptr) {
    Engine::Log::Error("FSM '" + FullName() + "' can not start state '" + stateType->FullName() + "' which is not exist.");
    return;
  }
  m_CurrentStateTime = 0.0f;
  _currentState = state;
  const CallbackScope scope(*this);
  _currentState->OnEnter(this);
}

template <typename T>
FsmState<T>* Fsm<T>::GetState(const Type* stateType) const {
  if (stateType == nullptr) {
    Engine::Log::Error("State type is invalid.");
    return nullptr;
  }
  if (!stateType->IsA<FsmState<T>>()) {
    Engine::Log::Error("State type '" + stateType->FullName() + "' is invalid.");
  }
  return FindState(*stateType);
}

template <typename T>
std::vector<FsmState<T>*> Fsm<T>::GetAllStates() const {
  std::vector<FsmState<T>*> results;
  GetAllStates(&results);
  return results;
}

template <typename T>
void Fsm<T>::GetAllStates(std::vector<FsmState<T>*>* results) const {
  if (results == nullptr) {
    Engine::Log::Error("Results is invalid.");
    return;
  }
  results->clear();
  for (const auto& state : m_States) results->push_back(state.get());
}

template <typename T>
void Fsm<T>::ChangeState(const Type* stateType) {
  if (_currentState == nullptr) {
    Engine::Log::Error("Current state is invalid.");
    return;
  }
  if (stateType == nullptr) {
    Engine::Log::Error("State type is invalid.");
    return;
  }
  FsmState<T>* state = FindState(*stateType);
  if (state == nullptr) {
    Engine::Log::Error("FSM '" + FullName() + "' can not change state to '" + stateType->FullName() +
                       "' which is not exist.");
    return;
  }
  const CallbackScope scope(*this);
  _currentState->OnLeave(this, false);
  // OnLeave may have shut the machine down.
  if (m_IsDestroyed) return;
  m_CurrentStateTime = 0.0f;
  _currentState = state;
  _currentState->OnEnter(this);
}

template <typename T>
void Fsm<T>::Update(float elapseSeconds, float realElapseSeconds) {
  if (_currentState == nullptr) return;
  m_CurrentStateTime += elapseSeconds;
  const CallbackScope scope(*this);
  _currentState->OnUpdate(this, elapseSeconds, realElapseSeconds);
}

template <typename T>
void Fsm<T>::FixedUpdate(float elapseSeconds, float realElapseSeconds) {
  if (_currentState == nullptr) return;
  const CallbackScope scope(*this);
  _currentState->OnFixedUpdate(this, elapseSeconds, realElapseSeconds);
}

template <typename T>
void Fsm<T>::ClearRef() {
  {
    const CallbackScope scope(*this);
    if (_currentState != nullptr) _currentState->OnLeave(this, true);
    for (std::size_t i = 0; i < m_States.size(); ++i) m_States[i]->OnDestroy(this);
    if (_callbackDepth > 1) {
      for (auto& state : m_States) _retiredStates.push_back(std::move(state));
    }
  }
  m_Name.clear();
  _owner = nullptr;
  // clear() keeps the vector's storage for the machine's next use.
  m_States.clear();
  _currentState = nullptr;
  m_CurrentStateTime = 0.0f;
  m_IsDestroyed = true;
}

}  // namespace Qorvin
