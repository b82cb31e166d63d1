/*
 * Turns a JSON list into task or task-group configurations, or stops with an error that says where
 * reading failed. ReadList hands each item to a reader, which first refuses unknown members
 * through CheckMembers and then takes its fields one by one through small typed helpers. The field
 * helpers name the member in their error, and ReadList puts the item's index in front as the error
 * passes through. No state is kept between calls, and one bad item fails the whole list.
 */
#include "reward/tasks/TaskConfigFields.h"

#include "platform/engine/FieldContext.h"
#include "reward/common/RdmSolutionExtend.h"

#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>

namespace {

using Engine::FieldError;

const nlohmann::json& Member(const nlohmann::json& object, const char* name) {
  const auto it = object.find(name);
  if (it == object.end()) throw FieldError(std::string("\"") + name + "\" is missing");
  return *it;
}

// The caller has already looked the value up; the name serves the error text alone, so a list's
// elements can be reported under the list's name.
std::string Text(const nlohmann::json& value, const char* name) {
  if (!value.is_string()) throw FieldError(std::string("\"") + name + "\" is not a text");
  return value.get<std::string>();
}

std::string NonEmptyText(const nlohmann::json& object, const char* name) {
  std::string text = Text(Member(object, name), name);
  if (text.empty()) throw FieldError(std::string("\"") + name + "\" is empty");
  return text;
}

// Runs before a reader takes its fields: on a value that is no object, find would return end and
// the error would wrongly speak of a missing member. A member added to a reader must be added to
// its known list too, optional ones included, or data using it is refused.
void CheckMembers(const nlohmann::json& object, std::initializer_list<std::string_view> known) {
  if (!object.is_object()) throw FieldError("expected an object");
  for (const auto& item : object.items()) {
    bool isKnown = false;
    for (std::string_view name : known) isKnown = isKnown || item.key() == name;
    if (!isKnown) throw FieldError("\"" + item.key() + "\" is no member of this configuration");
  }
}

template <class T, class FromName>
T Named(const nlohmann::json& object, const char* name, FromName fromName) {
  const std::string text = Text(Member(object, name), name);
  const auto value = fromName(text);
  if (!value) throw FieldError(std::string("\"") + name + "\": \"" + text + "\" names no value");
  return *value;
}

// The reward layer's own names for currencies and occasions (RdmSolutionExtend), optional.
template <class T>
T OptionalNamed(const nlohmann::json& object, const char* name, T fallback) {
  // Only an absent member gives the fallback; one that is present but null or a number still
  // throws in Text.
  const auto it = object.find(name);
  if (it == object.end()) return fallback;
  const std::string text = Text(*it, name);
  try {
    return RdmSolutionExtend::ToEnumType<T>(text);
  } catch (const std::invalid_argument&) {
    // ReadList adds the item index to a FieldError alone, so the conversion's own exception is
    // turned into one here.
    throw FieldError(std::string("\"") + name + "\": \"" + text + "\" names no value");
  }
}

std::int32_t Target(const nlohmann::json& object) {
  const nlohmann::json& value = Member(object, "targetCount");
  constexpr std::int64_t Lowest = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t Highest = std::numeric_limits<std::int32_t>::max();
  // The unsigned test must come first, because is_number_integer is true for unsigned values as
  // well: 18446744073709551615 read as a signed number would become -1 and pass the range check. A
  // value such as 3.0 is stored as floating point, matches neither branch and reaches the throw.
  if (value.is_number_unsigned()) {
    if (value.get<std::uint64_t>() <= static_cast<std::uint64_t>(Highest)) {
      return static_cast<std::int32_t>(value.get<std::uint64_t>());
    }
  } else if (value.is_number_integer()) {
    const std::int64_t number = value.get<std::int64_t>();
    if (number >= Lowest && number <= Highest) return static_cast<std::int32_t>(number);
  }
  throw FieldError("\"targetCount\" is not a 32-bit integer");
}

RdmTaskConfig ReadTaskConfig(const nlohmann::json& object) {
  CheckMembers(object, {"id", "type", "targetCount", "affiliation", "currencyName", "eventName"});
  RdmTaskConfig config;
  config.id = NonEmptyText(object, "id");
  config.type = Named<RdmTaskType>(object, "type", RdmTaskTypeFromName);
  config.targetCount = Target(object);
  config.affiliation = Named<RdmTaskAffiliation>(object, "affiliation", RdmTaskAffiliationFromName);
  // The fallback is the field's own default, so leaving the member out keeps what a fresh
  // RdmTaskConfig holds.
  config.currencyName = OptionalNamed(object, "currencyName", config.currencyName);
  config.eventName = OptionalNamed(object, "eventName", config.eventName);
  return config;
}

RdmTaskGroupConfig ReadTaskGroupConfig(const nlohmann::json& object) {
  CheckMembers(object, {"id", "subTaskConfigs"});
  RdmTaskGroupConfig config;
  config.id = NonEmptyText(object, "id");
  const nlohmann::json& ids = Member(object, "subTaskConfigs");
  if (!ids.is_array()) throw FieldError("\"subTaskConfigs\" is not a list of task ids");
  for (const nlohmann::json& id : ids) {
    // Only the id is filled in; the other fields keep their defaults, and the id is not looked up
    // among the task configurations here.
    RdmTaskConfig sub;
    sub.id = Text(id, "subTaskConfigs");
    config.subTaskConfigs.push_back(std::move(sub));
  }
  return config;
}

template <class T, class ReadOne>
std::vector<T> ReadList(const nlohmann::json& value, ReadOne readOne) {
  if (!value.is_array()) throw FieldError("expected a list");
  std::vector<T> list;
  for (std::size_t i = 0; i < value.size(); ++i) {
    try {
      list.push_back(readOne(value[i]));
    } catch (const FieldError& error) {
      // Indexes count from zero: a third item without an id is reported as item 2: "id" is
      // missing.
      throw FieldError("item " + std::to_string(i) + ": " + error.what());
    }
  }
  return list;
}

}  // namespace

std::vector<RdmTaskConfig> TaskConfigFields::ReadTaskConfigs(const nlohmann::json& value) {
  return ReadList<RdmTaskConfig>(value, ReadTaskConfig);
}

std::vector<RdmTaskGroupConfig> TaskConfigFields::ReadTaskGroupConfigs(const nlohmann::json& value) {
  return ReadList<RdmTaskGroupConfig>(value, ReadTaskGroupConfig);
}
