// A configuration table as the table module sees it: the record class it holds and the load.
// InitConfigTable throws QorvinException when its text is missing or malformed.
#pragma once

#include "framework/core/Type.h"

namespace Qorvin {

class IConfigTable {
 public:
  virtual ~IConfigTable() = default;
  virtual const Type& ConfigType() const = 0;
  virtual void InitConfigTable() = 0;
};

}  // namespace Qorvin
