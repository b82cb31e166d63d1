// The base of a value a data node can hold. Values are recycled through the reference pool:
// a node releases the value it drops, which runs ClearRef. The framework ships no concrete
// value class; callers derive their own. Main thread only.
#pragma once

#include <any>
#include <string>

#include "framework/core/Type.h"
#include "framework/events/IReference.h"

namespace Qorvin {

class Variable : public IReference {
 public:
  // The class of the value held (for an int holder: int).
  virtual const Type& ValueType() const = 0;
  virtual std::any GetValue() const = 0;
  // Throws std::bad_any_cast when value does not hold ValueType().
  virtual void SetValue(const std::any& value) = 0;
  void ClearRef() override = 0;
  // The value's text, as a node's data string shows it.
  virtual std::string ToString() const = 0;
};

}  // namespace Qorvin
