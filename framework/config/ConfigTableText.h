// Reading the text of a configuration table: one JSON object whose member names are record ids
// in decimal ("1", "-4") and whose values are the records. Each member is handed on in document
// order. Malformed JSON, a top level that is no object, a name that is no 32-bit decimal
// integer and a name given twice throw QorvinException naming the table. Safe on any thread.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Qorvin {

class ConfigTableText {
 public:
  static void Read(std::string_view text, const std::string& tableName,
                   const std::function<void(int id, const nlohmann::json& record)>& onRecord);
  // The text of the table of that record class, loaded through the asset module from
  // AssetsConfigs::GetConfigPath(recordName); throws QorvinException when there is none.
  static std::string Load(const std::string& recordName);
  // Throws QorvinException naming the table, the record and the member when a number sits where
  // the record class holds an integer (an integer in shape, the JSON of a default record) but lies
  // outside the 32-bit range: the mapper would convert a float like 1e55 with undefined behaviour
  // and wrap a large integer. Members the shape lacks are left to the mapper.
  static void CheckIntegerRanges(const nlohmann::json& record, const nlohmann::json& shape,
                                 const std::string& tableName, int id);
};

}  // namespace Qorvin
