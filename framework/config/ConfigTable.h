// An id-keyed table of records of class T, read from the text asset named after T's simple
// name (see ConfigTableText for the format). A record that the JSON object mapper cannot read,
// a number out of the range of the integer member it is for, and a repeated id throw
// QorvinException; the table then holds the records read before.
// Main thread only.
#pragma once

#include <exception>
#include <map>
#include <string>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "framework/config/ConfigTableText.h"
#include "framework/config/IConfig.h"
#include "framework/config/IConfigTable.h"
#include "framework/core/QorvinException.h"
#include "framework/core/Type.h"

namespace Qorvin {

template <typename T>
class ConfigTable : public IConfigTable {
  static_assert(std::is_base_of_v<IConfig, T>, "a table's records are IConfig records");

 public:
  using Records = std::map<int, T>;

  const Type& ConfigType() const override { return Type::Of<T>(); }

  void InitConfigTable() override { LoadText(ConfigTableText::Load(Type::Of<T>().Name())); }

  // Adds the records of one table text; InitConfigTable reads the table's asset through it.
  void LoadText(std::string_view text) {
    const std::string& name = Type::Of<T>().Name();
    // Which members are integers, from a default record's JSON.
    const nlohmann::json shape = T{};
    ConfigTableText::Read(text, name, [&](int id, const nlohmann::json& record) {
      ConfigTableText::CheckIntegerRanges(record, shape, name, id);
      T value{};
      try {
        value = record.get<T>();
      } catch (const nlohmann::json::exception& e) {
        throw QorvinException("Config table '" + name + "': record " + std::to_string(id) +
                                  " cannot be read: " + e.what(),
                              std::current_exception());
      }
      if (!configDict.emplace(id, std::move(value)).second) {
        throw QorvinException("Config table '" + name + "': id " + std::to_string(id) +
                              " is given twice.");
      }
    });
  }

  // The record with that id, or null.
  const T* GetConfig(int id) const {
    const auto it = configDict.find(id);
    return it == configDict.end() ? nullptr : &it->second;
  }
  const Records& GetConfigs() const { return configDict; }

 private:
  Records configDict;
};

}  // namespace Qorvin
