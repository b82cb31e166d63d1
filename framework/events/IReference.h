// What the reference pool can hold: an object that can be reset for reuse.
#pragma once

namespace Qorvin {

class IReference {
 public:
  virtual ~IReference() = default;
  // Resets the object before it waits in the pool for its next use.
  virtual void ClearRef() = 0;
};

}  // namespace Qorvin
