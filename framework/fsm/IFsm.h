// The view of a state machine that its states and callers get. Changing state is not part of it:
// states do that through FsmState<T>::ChangeState. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/core/Type.h"

namespace Qorvin {

template <typename T>
class FsmState;

template <typename T>
class IFsm {
 public:
  virtual ~IFsm() = default;

  virtual const std::string& Name() const = 0;
  virtual std::string FullName() const = 0;
  virtual T* Owner() const = 0;
  virtual int FsmStateCount() const = 0;
  virtual bool IsRunning() const = 0;
  virtual bool IsDestroyed() const = 0;
  virtual FsmState<T>* CurrentState() const = 0;
  virtual float CurrentStateTime() const = 0;

  template <typename TState>
  void Start() {
    Start(&Type::Of<TState, FsmState<T>>());
  }
  virtual void Start(const Type* stateType) = 0;
  template <typename TState>
  bool HasState() const {
    return FindState(Type::Of<TState, FsmState<T>>()) != nullptr;
  }
  // The state of exactly that class, or null.
  template <typename TState>
  TState* GetState() const {
    return dynamic_cast<TState*>(FindState(Type::Of<TState, FsmState<T>>()));
  }
  virtual FsmState<T>* GetState(const Type* stateType) const = 0;
  virtual std::vector<FsmState<T>*> GetAllStates() const = 0;
  // Empties results, then appends every state in creation order.
  virtual void GetAllStates(std::vector<FsmState<T>*>* results) const = 0;

 protected:
  virtual FsmState<T>* FindState(const Type& stateType) const = 0;
};

}  // namespace Qorvin
