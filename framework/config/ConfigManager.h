// The configuration-table module (priority 0). When it is made it loads every registered class
// that carries the Config marker itself and is no abstract class (see ConfigAttribute.h), and
// answers lookups by record class and id. A table that cannot be built or read, or a second
// table for one record class, ends InitModule with a QorvinException; the tables loaded before
// it stay. Lookups for a record class without a table log "Config不存在<name>" through KitLog
// and return null. Main thread only.
#pragma once

#include <map>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "framework/config/ConfigTable.h"
#include "framework/config/IConfigTable.h"
#include "framework/core/GameClasses.h"
#include "framework/core/KitLog.h"
#include "framework/core/ManagerBase.h"
#include "framework/core/Type.h"

namespace Qorvin {

class ConfigManager : public ManagerBase {
 public:
  template <typename T>
  const T* GetConfig(int id) const {
    const ConfigTable<T>* table = Find<T>();
    return table == nullptr ? nullptr : table->GetConfig(id);
  }
  template <typename T>
  const typename ConfigTable<T>::Records* GetConfigs() const {
    const ConfigTable<T>* table = Find<T>();
    return table == nullptr ? nullptr : &table->GetConfigs();
  }

  // Discovers and loads the tables of the framework entry's class table.
  void InitModule() override;
  // The same over any class table (InitModule passes the entry's).
  void LoadTables(const TypeTable& types);
  void UpdateModule(float, float) override {}
  void ShutDownModule() override { configs.clear(); }

 private:
  template <typename T>
  const ConfigTable<T>* Find() const {
    const auto it = configs.find(Type::Of<T>().Id());
    if (it == configs.end()) {
      KitLog::Log("Config不存在" + Type::Of<T>().Name());
      return nullptr;
    }
    return dynamic_cast<const ConfigTable<T>*>(it->second.get());
  }

  std::unordered_map<std::type_index, std::unique_ptr<IConfigTable>> configs;
};

}  // namespace Qorvin
