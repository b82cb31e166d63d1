// The procedure machine's owner interface: the game's phases (procedures) are the states of one
// machine owned by the procedure manager. Its full name, "Qorvin.IProcedureManager", is the
// machine's name in messages. Main thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>

#include "framework/core/Type.h"

namespace Qorvin {

class IFsmManager;
class ProcedureBase;

class IProcedureManager {
 public:
  virtual ~IProcedureManager() = default;

  virtual ProcedureBase* CurrentProcedure() const = 0;
  // Registers the procedure machine with the given procedures (a braced array), not started.
  template <std::size_t N>
  void Initialize(IFsmManager* fsmManager, std::unique_ptr<ProcedureBase> (&&procedures)[N]) {
    Initialize(fsmManager, std::span(procedures));
  }
  virtual void Initialize(IFsmManager* fsmManager, std::span<std::unique_ptr<ProcedureBase>> procedures) = 0;

  template <typename T>
  void StartProcedure() {
    StartProcedure(&ProcedureType<T>());
  }
  virtual void StartProcedure(const Type* procedure) = 0;
  template <typename T>
  bool HasProcedure() const {
    return FindProcedure(ProcedureType<T>()) != nullptr;
  }
  template <typename T>
  T* GetProcedure() const {
    return dynamic_cast<T*>(FindProcedure(ProcedureType<T>()));
  }

 protected:
  // Null (after the "not initialised" error) when there is no procedure machine.
  virtual ProcedureBase* FindProcedure(const Type& procedure) const = 0;

 private:
  template <typename T>
  static const Type& ProcedureType();
};

}  // namespace Qorvin
