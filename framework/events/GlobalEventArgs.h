// The base of every global event's argument object; each subclass answers its GlobalEventConfig
// id. Argument objects come from the reference pool and go back to it when their throw returns.
#pragma once

#include "framework/events/GlobalEventConfig.h"
#include "framework/events/IReference.h"

namespace Qorvin {

class GlobalEventArgs : public IReference {
 public:
  virtual int Id() const = 0;
  void ClearRef() override {}
};

// Thrown by a UI form when it is hidden; carries nothing.
class UICloseEventArgs : public GlobalEventArgs {
 public:
  int Id() const override { return static_cast<int>(GlobalEventConfig::UIClose); }
};

}  // namespace Qorvin
