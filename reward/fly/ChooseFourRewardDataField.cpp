/*
 * Turns a JSON list into reward definitions, keeping the list's order and refusing the whole list
 * at the first bad item. Messages grow from the inside out: Named puts the member's name in front,
 * then the list reader adds the item's index, counted from 0, so a bad event in the second object
 * reads as item 1, "eventName" and the reason.
 */
#include "reward/fly/ChooseFourRewardDataField.h"

#include "platform/engine/FieldContext.h"
#include "reward/common/RdmSolutionExtend.h"

#include <stdexcept>
#include <string>

namespace {

template <class T>
T Named(const nlohmann::json& object, const char* member) {
  const auto it = object.find(member);
  if (it == object.end()) throw Engine::FieldError(std::string("\"") + member + "\" is missing");
  if (!it->is_string()) throw Engine::FieldError(std::string("\"") + member + "\" is not a text: " + it->dump());
  try {
    // An unknown name arrives as std::invalid_argument; it is changed to FieldError because the
    // list reader catches that type to add the index.
    return RdmSolutionExtend::ToEnumType<T>(it->get<std::string>());
  } catch (const std::invalid_argument& error) {
    throw Engine::FieldError(std::string("\"") + member + "\": " + error.what());
  }
}

ChooseFourRewardData ReadOne(const nlohmann::json& object) {
  if (!object.is_object()) throw Engine::FieldError("expected an object, got " + object.dump());
  // Runs before the members are read, so a misspelled eventName is reported under its wrong
  // spelling and not as missing.
  for (const auto& item : object.items()) {
    if (item.key() != "currencyName" && item.key() != "eventName") {
      throw Engine::FieldError("\"" + item.key() + "\" is no member of a reward definition");
    }
  }
  return {Named<CurrencyName>(object, "currencyName"), Named<RdmEventName>(object, "eventName")};
}

}  // namespace

std::vector<ChooseFourRewardData> ReadChooseFourRewardDataList(const nlohmann::json& value) {
  if (!value.is_array()) throw Engine::FieldError("expected a list of reward definitions, got " + value.dump());
  std::vector<ChooseFourRewardData> list;
  list.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    try {
      list.push_back(ReadOne(value[i]));
    } catch (const Engine::FieldError& error) {
      throw Engine::FieldError("item " + std::to_string(i) + ": " + error.what());
    }
  }
  return list;
}
