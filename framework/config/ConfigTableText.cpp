#include "framework/config/ConfigTableText.h"

#include <charconv>
#include <exception>
#include <unordered_set>
#include <vector>

#include "framework/core/QorvinException.h"

namespace Qorvin {

namespace {

int ParseId(const std::string& name, const std::string& tableName) {
  int id = 0;
  const char* end = name.data() + name.size();
  const auto [stop, error] = std::from_chars(name.data(), end, id);
  if (name.empty() || error != std::errc() || stop != end) {
    throw QorvinException("Config table '" + tableName + "': member name '" + name +
                          "' is not a decimal id.");
  }
  return id;
}

}  // namespace

void ConfigTableText::Read(std::string_view text, const std::string& tableName,
                           const std::function<void(int, const nlohmann::json&)>& onRecord) {
  // The parsed object keeps its members sorted; the callback sees them in document order and
  // sees repeated names, which the parsed object would silently merge.
  std::vector<std::string> order;
  std::unordered_set<std::string> seen;
  std::string repeated;
  const nlohmann::json::parser_callback_t watchNames =
      [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        if (depth == 1 && event == nlohmann::json::parse_event_t::key) {
          std::string name = parsed.get<std::string>();
          if (!seen.insert(name).second && repeated.empty()) repeated = name;
          order.push_back(std::move(name));
        }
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
  for (const std::string& name : order) onRecord(ParseId(name, tableName), document.at(name));
}

}  // namespace Qorvin
