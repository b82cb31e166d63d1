/*
 * Walks a class table in its order, builds each concrete marked class as a table, lets it load its
 * own text, then files it under its record type, where the header's lookups find it.
 */
#include "framework/config/ConfigManager.h"

#include <utility>

#include "framework/config/ConfigAttribute.h"
#include "framework/core/FrameworkEntry.h"
#include "framework/core/QorvinException.h"

namespace Qorvin {

void ConfigManager::InitModule() { LoadTables(FrameworkEntry::Instance().types); }

void ConfigManager::LoadTables(const TypeTable& types) {
  for (const GameClass* gameClass : types) {
    const Type& type = gameClass->GetType();
    if (type.IsAbstract() || !gameClass->HasMarker<ConfigAttribute>()) continue;
    std::unique_ptr<IConfigTable> table = type.CreateAs<IConfigTable>();
    if (!table) {
      throw QorvinException("Config table '" + type.FullName() +
                            "' is not registered as a buildable IConfigTable.");
    }
    table->InitConfigTable();
    const Type& recordType = table->ConfigType();
    if (configs.contains(recordType.Id())) {
      throw QorvinException("Config table '" + type.FullName() + "': record class '" +
                            recordType.FullName() + "' already has a table.");
    }
    // Filing comes after loading, so a table whose load throws is destroyed during unwinding and
    // does not answer lookups.
    configs.emplace(recordType.Id(), std::move(table));
  }
}

}  // namespace Qorvin
