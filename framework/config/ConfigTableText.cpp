/*
 * Turns a table's JSON text into record callbacks and checks numbers before they are mapped to
 * integers. Read settles syntax, top level and repeated names before the first callback, but
 * parses each id only when its record is delivered. ConfigTable's callback then passes the record
 * to CheckIntegerRanges, which walks it side by side with a default record's JSON.
 */
#include "framework/config/ConfigTableText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <unordered_set>
#include <vector>

#include "framework/core/QorvinException.h"

namespace Qorvin {

namespace {

int ParseId(const std::string& name, const std::string& tableName) {
  int id = 0;
  const char* end = name.data() + name.size();
  // from_chars takes no leading space or plus sign and stops at the first foreign character, so
  // "12a" leaves stop short of end and is refused. "07" gives 7: Read sees "7" and "07" as
  // different names, and ConfigTable's emplace catches the repeated id.
  const auto [stop, error] = std::from_chars(name.data(), end, id);
  if (name.empty() || error != std::errc() || stop != end) {
    throw QorvinException("Config table '" + tableName + "': member name '" + name +
                          "' is not a decimal id.");
  }
  return id;
}

bool FitsInt(const nlohmann::json& number) {
  constexpr auto low = std::numeric_limits<std::int32_t>::min();
  constexpr auto high = std::numeric_limits<std::int32_t>::max();
  // This test must come first, because is_number_integer is also true for unsigned values, and
  // 18446744073709551615 read as int64 would wrap to -1 and pass.
  if (number.is_number_unsigned()) return number.get<std::uint64_t>() <= static_cast<std::uint64_t>(high);
  if (number.is_number_integer()) {
    const auto value = number.get<std::int64_t>();
    return value >= low && value <= high;
  }
  // Any fraction is dropped by the conversion; only the whole part has to fit.
  const double value = number.get<double>();
  // The open bounds lie one outside the range: 2147483647.9 becomes 2147483647 and passes, while
  // 2147483648.0 is refused.
  return std::isfinite(value) && value > static_cast<double>(low) - 1.0 && value < static_cast<double>(high) + 1.0;
}

void CheckMembers(const nlohmann::json& value, const nlohmann::json& shape, const std::string& where,
                  const std::string& tableName, int id) {
  if (value.is_number() && (shape.is_number_integer() || shape.is_number_unsigned())) {
    if (!FitsInt(value)) {
      throw QorvinException("Config table '" + tableName + "': record " + std::to_string(id) + " member '" +
                            where + "': " + value.dump() + " is out of range for an integer.");
    }
  } else if (value.is_object() && shape.is_object()) {
    for (const auto& [name, member] : value.items()) {
      if (const auto found = shape.find(name); found != shape.end()) {
        CheckMembers(member, *found, where.empty() ? name : where + "." + name, tableName, id);
      }
    }
  } else if (value.is_array() && shape.is_array() && !shape.empty()) {
    // The default's first element serves as the shape for each element, and the index goes into
    // the reported path, as in "drops[2].count".
    for (std::size_t i = 0; i < value.size(); ++i) {
      CheckMembers(value[i], shape.front(), where + "[" + std::to_string(i) + "]", tableName, id);
    }
  }
}

}  // namespace

void ConfigTableText::CheckIntegerRanges(const nlohmann::json& record, const nlohmann::json& shape,
                                         const std::string& tableName, int id) {
  CheckMembers(record, shape, "", tableName, id);
}

void ConfigTableText::Read(std::string_view text, const std::string& tableName,
                           const std::function<void(int, const nlohmann::json&)>& onRecord) {
  // The parsed object keeps its members sorted; the callback sees them in document order and
  // sees repeated names, which the parsed object would silently merge.
  std::vector<std::string> order;
  std::unordered_set<std::string> seen;
  std::string repeated;
  const nlohmann::json::parser_callback_t watchNames =
      [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        // Depth 1 holds the record names; member names inside a record arrive deeper and may recur
        // from record to record.
        if (depth == 1 && event == nlohmann::json::parse_event_t::key) {
          std::string name = parsed.get<std::string>();
          if (!seen.insert(name).second && repeated.empty()) repeated = name;
          order.push_back(std::move(name));
        }
        // Returning false would drop the value from the document, and the lookup by name below
        // would then fail.
        return true;
      };
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(text.begin(), text.end(), watchNames);
  } catch (const nlohmann::json::exception& e) {
    throw QorvinException("Config table '" + tableName + "' is not valid JSON: " + e.what(),
                          std::current_exception());
  }
  if (!document.is_object()) {
    throw QorvinException("Config table '" + tableName + "' is not a JSON object.");
  }
  if (!repeated.empty()) {
    throw QorvinException("Config table '" + tableName + "': member '" + repeated +
                          "' is given twice.");
  }
  // A bad id or a throwing callback ends the loop with the earlier records already delivered.
  for (const std::string& name : order) onRecord(ParseId(name, tableName), document.at(name));
}

}  // namespace Qorvin
