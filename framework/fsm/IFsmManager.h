// The registry of state machines, keyed by owner type and name. The templates are the calling
// forms; a manager implements the few primitives below them. CreateFsm takes the states either as
// a braced array ({std::make_unique<A>(), ...}) or as the caller's list, whose states move into the
// machine (the list is left empty) when creation succeeds. Main thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/Type.h"
#include "framework/fsm/Fsm.h"
#include "framework/fsm/FsmBase.h"
#include "framework/fsm/IFsm.h"
#include "framework/fsm/TypeNamePair.h"
#include "platform/log/Log.h"

namespace Qorvin {

class IFsmManager {
 public:
  virtual ~IFsmManager() = default;

  virtual std::size_t Count() const = 0;
  // Every machine in registration order.
  virtual std::vector<FsmBase*> GetAllFsms() const = 0;
  virtual void GetAllFsms(std::vector<FsmBase*>* results) const = 0;

  template <typename T>
  bool HasFsm(std::string name = {}) const {
    return Find(TypeNamePair(&Type::Of<T>(), std::move(name))) != nullptr;
  }
  template <typename T>
  IFsm<T>* GetFsm(std::string name = {}) const {
    return dynamic_cast<Fsm<T>*>(Find(TypeNamePair(&Type::Of<T>(), std::move(name))));
  }

  template <typename T, std::size_t N>
  IFsm<T>* CreateFsm(T* owner, std::unique_ptr<FsmState<T>> (&&states)[N]) {
    return CreateFsmFrom<T>({}, owner, std::span(states), true);
  }
  template <typename T, std::size_t N>
  IFsm<T>* CreateFsm(std::string name, T* owner, std::unique_ptr<FsmState<T>> (&&states)[N]) {
    return CreateFsmFrom<T>(std::move(name), owner, std::span(states), true);
  }
  template <typename T>
  IFsm<T>* CreateFsm(T* owner, FsmStateList<T>& states) {
    return CreateFsm<T>(std::string(), owner, states);
  }
  template <typename T>
  IFsm<T>* CreateFsm(std::string name, T* owner, FsmStateList<T>& states) {
    IFsm<T>* created = CreateFsmFrom<T>(std::move(name), owner, std::span(states), false);
    if (created != nullptr) states.clear();
    return created;
  }
  // The array form for states gathered at run time (what procedure set-up uses).
  template <typename T>
  IFsm<T>* CreateFsmFrom(std::string name, T* owner, std::span<std::unique_ptr<FsmState<T>>> states, bool arrayForm) {
    TypeNamePair key(&Type::Of<T>(), name);
    if (Find(key) != nullptr) {
      Engine::Log::Error((arrayForm ? "已存在 FSM '" : "Already exist FSM '") + key.ToString() + "'.");
      return nullptr;
    }
    std::unique_ptr<Fsm<T>> fsm = Fsm<T>::Create(std::move(name), owner, states);
    if (!fsm) return nullptr;
    Fsm<T>* created = fsm.get();
    Register(std::move(key), std::move(fsm));
    return created;
  }

  template <typename T>
  bool DestroyFsm(std::string name = {}) {
    return DestroyKey(TypeNamePair(&Type::Of<T>(), std::move(name)));
  }
  template <typename T>
  bool DestroyFsm(IFsm<T>* fsm) {
    if (fsm == nullptr) {
      Engine::Log::Error("FSM is invalid.");
      return false;
    }
    return DestroyKey(TypeNamePair(&Type::Of<T>(), fsm->Name()));
  }
  bool DestroyFsm(FsmBase* fsm) {
    if (fsm == nullptr) {
      Engine::Log::Error("FSM is invalid.");
      return false;
    }
    return DestroyKey(TypeNamePair(&fsm->OwnerType(), fsm->Name()));
  }

 protected:
  virtual FsmBase* Find(const TypeNamePair& key) const = 0;
  virtual void Register(TypeNamePair key, std::unique_ptr<FsmBase> fsm) = 0;
  // Shuts the machine down and forgets it; false when the key is not registered.
  virtual bool DestroyKey(const TypeNamePair& key) = 0;
};

}  // namespace Qorvin
