// The base of a state of a machine owned by a T. Every callback does nothing by default; a state
// changes the machine's state through ChangeState from its own callbacks. Main thread only.
#pragma once

#include <string>

#include "framework/core/Type.h"
#include "framework/fsm/IFsm.h"
#include "platform/log/Log.h"

namespace Qorvin {

template <typename T>
class Fsm;

template <typename T>
class FsmState {
 public:
  virtual ~FsmState() = default;

  virtual void OnInit(IFsm<T>* fsm) { (void)fsm; }
  virtual void OnEnter(IFsm<T>* fsm) { (void)fsm; }
  virtual void OnUpdate(IFsm<T>* fsm, float elapseSeconds, float realElapseSeconds) {
    (void)fsm;
    (void)elapseSeconds;
    (void)realElapseSeconds;
  }
  virtual void OnFixedUpdate(IFsm<T>* fsm, float elapseSeconds, float realElapseSeconds) {
    (void)fsm;
    (void)elapseSeconds;
    (void)realElapseSeconds;
  }
  // isShutdown is true only when the machine is being shut down.
  virtual void OnLeave(IFsm<T>* fsm, bool isShutdown) {
    (void)fsm;
    (void)isShutdown;
  }
  virtual void OnDestroy(IFsm<T>* fsm) { (void)fsm; }

 protected:
  template <typename TState>
  void ChangeState(IFsm<T>* fsm) {
    ChangeState(fsm, &Type::Of<TState, FsmState<T>>());
  }
  void ChangeState(IFsm<T>* fsm, const Type* stateType);
};

}  // namespace Qorvin

#include "framework/fsm/Fsm.h"

namespace Qorvin {

template <typename T>
void FsmState<T>::ChangeState(IFsm<T>* fsm, const Type* stateType) {
  auto* machine = dynamic_cast<Fsm<T>*>(fsm);
  if (machine == nullptr) {
    Engine::Log::Error("FSM is invalid.");
    return;
  }
  if (stateType == nullptr) {
    Engine::Log::Error("State type is invalid.");
    return;
  }
  if (!stateType->IsA<FsmState<T>>()) {
    Engine::Log::Error("State type '" + stateType->FullName() + "' is invalid.");
    return;
  }
  machine->ChangeState(stateType);
}

}  // namespace Qorvin
