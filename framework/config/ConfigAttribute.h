// The Config marker: a configuration table class carries it on its registration, as in
//   GameClasses::Register<ItemTable, IConfigTable>().Mark<ConfigAttribute>();
// The table module loads only classes that carry it themselves.
#pragma once

namespace Qorvin {

struct ConfigAttribute {};

}  // namespace Qorvin
