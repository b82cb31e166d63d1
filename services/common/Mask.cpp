/*
 * Hides personal values in two ways: MaskText replaces the inner characters of one text, and
 * MaskedIdentifiers walks a JSON body and masks the strings under the listed names. The walk
 * changes the JSON in place, working on the by-value parameter of the public function.
 */
#include "services/common/Mask.h"

#include "platform/log/Log.h"

#include <algorithm>
#include <array>
#include <vector>

namespace Services {

namespace {

// Start offsets of the code points; a continuation byte (10xxxxxx) never starts one.
std::vector<std::size_t> CodePointStarts(std::string_view text) {
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
  }
  return starts;
}

// "sessionId" starts with the device id.
constexpr std::array<std::string_view, 5> IdentifierNames = {"deviceId", "idfa", "androidId", "attrid", "sessionId"};

void MaskIdentifiersIn(nlohmann::ordered_json& json) {
  if (json.is_array()) {
    for (auto& element : json) MaskIdentifiersIn(element);
    return;
  }
  if (!json.is_object()) return;
  for (auto& [key, value] : json.items()) {
    const bool identifier =
        std::find(IdentifierNames.begin(), IdentifierNames.end(), key) != IdentifierNames.end();
    // A listed name whose value is not a string is walked like any other, so identifiers nested in
    // it are still masked.
    if (identifier && value.is_string()) {
      value = Engine::Log::MaskId(value.get<std::string>());
    } else {
      MaskIdentifiersIn(value);
    }
  }
}

}  // namespace

std::string MaskText(std::string_view text) {
  const std::vector<std::size_t> starts = CodePointStarts(text);
  const std::size_t count = starts.size();
  if (count <= 2) return std::string(count, '*');
  // The second character begins at starts[1], which exists because count is above 2 here: "añb"
  // has starts 0, 1 and 3 and gives "a*b".
  std::string masked(text.substr(0, starts[1]));
  masked.append(count - 2, '*');
  masked.append(text.substr(starts.back()));
  return masked;
}

nlohmann::ordered_json MaskedIdentifiers(nlohmann::ordered_json body) {
  MaskIdentifiersIn(body);
  return body;
}

}  // namespace Services
