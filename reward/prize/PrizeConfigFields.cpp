/*
 * Turns scene or asset JSON into PrizeConfig records, strictly. A list is read entry by entry; an
 * entry is either followed to its data asset or read in place, and both routes end in the same
 * object reader. That reader checks the member names before it converts values, so a record is
 * returned whole or not at all. Errors travel outwards as FieldError, and each level puts its own
 * context in front of the text.
 */
#include "reward/prize/PrizeConfigFields.h"

#include "platform/engine/FieldCodec.h"
#include "reward/common/RdmSolutionExtend.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

// The complete set of accepted members, used both to reject unknown keys and to find missing ones.
// A new member must be added here as well as read in ReadPrizeObject.
constexpr std::array<std::string_view, 6> Members = {"itemId",  "prizeName",   "currencyName",
                                                     "eventName", "prizeSprite", "puzzleSprite"};

// An enumeration by its exact name or its number.
template <class E>
E ReadEnum(const nlohmann::json& value, int valueCount, std::string_view member) {
  if (value.is_string()) {
    try {
      // ToEnumType reports an unknown name as std::invalid_argument; it is turned into a
      // FieldError here because the callers above catch only that type.
      return RdmSolutionExtend::ToEnumType<E>(value.get<std::string>());
    } catch (const std::invalid_argument& error) {
      throw Engine::FieldError(std::string(member) + ": " + error.what());
    }
  }
  if (value.is_number_integer()) {
    const auto number = value.get<long long>();
    // valueCount is an exclusive upper bound: with 3 for the currency, 0 to 2 are accepted and 3
    // falls through to the error below. Checking before the cast keeps out numbers that match no
    // enumerator.
    if (number >= 0 && number < valueCount) return static_cast<E>(number);
  }
  throw Engine::FieldError(std::string(member) + ": expected a value name or number, got " + value.dump());
}

std::shared_ptr<const Engine::Texture> ReadPicture(const nlohmann::json& value, std::string_view member,
                                                   Engine::FieldContext& context) {
  std::shared_ptr<const Engine::Texture> picture;
  try {
    Engine::ReadField(value, picture, context);
  } catch (const Engine::FieldError& error) {
    throw Engine::FieldError(std::string(member) + ": " + error.what());
  }
  // A read can end without an exception and still leave no picture, so null is turned into an
  // error too. A returned picture is therefore never null.
  if (picture == nullptr) throw Engine::FieldError(std::string(member) + ": no picture " + value.dump());
  return picture;
}

PrizeConfig ReadPrizeObject(const nlohmann::json& value, Engine::FieldContext& context) {
  // Unknown keys are looked for before missing ones, so a misspelt member is reported under the
  // spelling in the data rather than as the absence of the right one.
  for (const auto& [key, field] : value.items()) {
    if (std::find(Members.begin(), Members.end(), key) == Members.end()) {
      throw Engine::FieldError("unknown member '" + key + "'");
    }
  }
  for (const std::string_view member : Members) {
    if (!value.contains(member)) throw Engine::FieldError(std::string(member) + " is missing");
  }
  PrizeConfig config;
  const nlohmann::json& itemId = value.at("itemId");
  if (!itemId.is_number_integer()) throw Engine::FieldError("itemId: expected an integer, got " + itemId.dump());
  config.itemId = itemId.get<std::int32_t>();
  const nlohmann::json& name = value.at("prizeName");
  if (!name.is_string() || name.get<std::string>().empty()) {
    throw Engine::FieldError("prizeName: expected a non-empty text, got " + name.dump());
  }
  config.prizeName = name.get<std::string>();
  // The counts 3 and 19 bound the numeric form only and must follow the enumerations when values
  // are added; names are resolved by ToEnumType.
  config.currencyName = ReadEnum<CurrencyName>(value.at("currencyName"), 3, "currencyName");
  config.eventName = ReadEnum<RdmEventName>(value.at("eventName"), 19, "eventName");
  config.prizeSprite = ReadPicture(value.at("prizeSprite"), "prizeSprite", context);
  config.puzzleSprite = ReadPicture(value.at("puzzleSprite"), "puzzleSprite", context);
  return config;
}

// {"asset": "Config/Prizes/X"} alone names a prize's data asset.
bool IsAssetReference(const nlohmann::json& value) {
  // The size test matters: an object with "asset" and further members is not a reference, and is
  // then rejected as a prize with an unknown member.
  return value.is_object() && value.size() == 1 && value.contains("asset") && value.at("asset").is_string();
}

}  // namespace

PrizeConfig ReadPrizeConfig(const nlohmann::json& value, Engine::FieldContext& context) {
  if (IsAssetReference(value)) {
    const std::string path = value.at("asset").get<std::string>();
    const auto asset = context.LoadAsset(path, Engine::AssetType::Text);
    const auto* text = dynamic_cast<const Engine::TextAsset*>(asset.get());
    if (text == nullptr) throw Engine::FieldError("no prize data asset '" + path + "'");
    // With exceptions turned off, malformed text gives a discarded value, which is not an object,
    // so the next line reports bad syntax and a wrong top-level type alike.
    const nlohmann::json data = nlohmann::json::parse(text->Text(), nullptr, false);
    if (!data.is_object()) throw Engine::FieldError("prize data asset '" + path + "' is not a JSON object");
    try {
      // The asset's content goes straight to the object reader, so an asset can't refer to another
      // asset and no chain or cycle can form.
      return ReadPrizeObject(data, context);
    } catch (const Engine::FieldError& error) {
      throw Engine::FieldError("prize data asset '" + path + "': " + error.what());
    }
  }
  if (!value.is_object()) throw Engine::FieldError("expected a prize object or {\"asset\": path}, got " + value.dump());
  return ReadPrizeObject(value, context);
}

std::vector<PrizeConfig> ReadPrizeConfigs(const nlohmann::json& value, Engine::FieldContext& context) {
  if (!value.is_array()) throw Engine::FieldError("expected a list of prizes, got " + value.dump());
  std::vector<PrizeConfig> configs;
  configs.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    try {
      configs.push_back(ReadPrizeConfig(value[i], context));
    } catch (const Engine::FieldError& error) {
      // The index counts from 0. A bad currency in the third entry's asset reads "prize 2: prize
      // data asset '...': currencyName: ...". One bad entry fails the whole list.
      throw Engine::FieldError("prize " + std::to_string(i) + ": " + error.what());
    }
  }
  return configs;
}
