// The framework's driver: a kept scene component that owns the framework modules, keeps them in
// ascending Priority (equal priorities in creation order), runs every module's frame pass and
// physics-step pass in that order and shuts them down in reverse order when it is destroyed. It
// also holds the class table `types` (simple name -> registered game class), filled from
// GameClasses when the component is created. A module is made on its first GetManager<T>().
// Main thread only. An exception from a module ends that pass (the engine logs it); so does a
// change of the module list during a pass, which is logged as an error.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "framework/core/GameClasses.h"
#include "framework/core/ManagerBase.h"
#include "framework/core/SceneSingleton.h"
#include "framework/core/Type.h"

namespace Qorvin {

class FrameworkEntry : public SceneSingleton<FrameworkEntry> {
 public:
  // Every registered game class by simple name; the first registered of a name wins.
  TypeTable types;

  // The module whose class is exactly T (not a subclass), made and initialised on first request.
  template <typename T>
  T& GetManager() {
    static_assert(std::is_base_of_v<ManagerBase, T>, "GetManager needs a ManagerBase type");
    for (const auto& manager : m_Managers) {
      if (typeid(*manager) == typeid(T)) return static_cast<T&>(*manager);
    }
    return static_cast<T&>(*CreateManager(Type::Of<T, ManagerBase>()));
  }
  // Builds a module of that type, places it by priority and runs its InitModule. Null (and a
  // logged error) when the type was not declared buildable as a ManagerBase.
  ManagerBase* CreateManager(const Type& managerType);

  // The modules in pass order.
  const std::list<std::unique_ptr<ManagerBase>>& Managers() const { return m_Managers; }

 protected:
  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  template <typename Pass>
  void RunPass(Pass&& pass);

  std::list<std::unique_ptr<ManagerBase>> m_Managers;
  // Bumped whenever the list changes, so a pass can tell that it was changed under it.
  std::uint64_t _listVersion = 0;
  // Modules shut down while a pass runs (the entry destroyed from inside a module) are freed
  // only when the pass has unwound.
  std::list<std::unique_ptr<ManagerBase>> _retired;
  int _passDepth = 0;
};

}  // namespace Qorvin
