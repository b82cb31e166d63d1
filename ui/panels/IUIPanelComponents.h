// Marks a class as the mechanical binding code of one panel (its <Name>PanelComponents class);
// it has no members.
#pragma once

namespace Nubo {

class IUIPanelComponents {
 public:
  virtual ~IUIPanelComponents() = default;
};

}  // namespace Nubo
