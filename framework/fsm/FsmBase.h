// The owner-type-independent view of a state machine, as the FSM manager drives it. Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "framework/core/Type.h"
#include "framework/events/IReference.h"

namespace Qorvin {

class FsmBase : public IReference {
 public:
  virtual const std::string& Name() const = 0;
  // The text form of the machine's key: the owner type's full name, ".name" when named.
  virtual std::string FullName() const = 0;
  virtual const Type& OwnerType() const = 0;
  virtual int FsmStateCount() const = 0;
  virtual bool IsRunning() const = 0;
  virtual bool IsDestroyed() const = 0;
  // The current state's full class name; empty when not running.
  virtual std::string_view CurrentStateName() const = 0;
  virtual float CurrentStateTime() const = 0;
  virtual void Update(float elapseSeconds, float realElapseSeconds) = 0;
  virtual void FixedUpdate(float elapseSeconds, float realElapseSeconds) = 0;
  // Leaves the current state (as a shutdown), destroys every state and clears the machine; the
  // manager that owns it then gives it back to the reference pool.
  virtual void Shutdown() = 0;
};

}  // namespace Qorvin
