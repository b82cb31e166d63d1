/*
 * Converts a fault between its command-line text, its JSON form and the Fault struct. Both readers
 * start from a default Fault, set the members that are named, stop with an error at the first
 * unknown or ill-typed one, and finish in Checked, so the two forms obey the same ranges. A result
 * holds either a fault or an error text. Writing to JSON uses the names the JSON reader accepts,
 * so the output can be read back.
 */
#include "services/common/Fault.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <utility>

namespace Services {

namespace {

// The whole text has to be the number: "5x", "+5" and an empty text all give nullopt, as does a
// value outside T.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The shared range checks of both forms.
std::string CheckRanges(const Fault& fault) {
  if (fault.delayMs < 0 || fault.delayMs > 600000) return "delay must be 0 to 600000 ms";
  // 0 is let through because it means that no status is forced.
  if (fault.status != 0 && (fault.status < 100 || fault.status > 599)) return "status must be 100 to 599";
  if (fault.times < 0) return "times must not be negative";
  if (fault.oversizedBytes > 1024u * 1024u * 1024u) return "oversized body must be at most 1 GiB";
  // The cast matters because isalnum is undefined for negative char values. An empty name passes,
  // since all_of is true for an empty range.
  const auto isNameCharacter = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  if (!std::all_of(fault.omit.begin(), fault.omit.end(), isNameCharacter))
    return "omit names a member: letters, digits and '_'";
  return {};
}

FaultParse Checked(Fault fault) {
  std::string error = CheckRanges(fault);
  if (!error.empty()) return {std::nullopt, std::move(error)};
  return {fault, {}};
}

FaultParse Failed(std::string error) { return {std::nullopt, std::move(error)}; }

}  // namespace

// times is left out on purpose of the test: it has no effect to show by itself, so a fault with
// only times=3 still counts as none.
bool Fault::IsNone() const {
  return delayMs == 0 && status == 0 && !notBase64 && !wrongKey && !drop && oversizedBytes == 0 && omit.empty();
}

FaultParse ParseFault(std::string_view text) {
  Fault fault;
  // "none" is recognised only as the complete text; in "none,drop" it is refused as an unknown
  // switch.
  if (text == "none") return {fault, {}};
  // Runs once more after each comma, so an empty text or a trailing comma, as in "drop,", produces
  // an empty part that is refused as an unknown switch.
  for (bool more = true; more;) {
    const std::size_t comma = text.find(',');
    more = comma != std::string_view::npos;
    const std::string_view part = text.substr(0, comma);
    text = more ? text.substr(comma + 1) : std::string_view();
    const std::size_t equals = part.find('=');
    const std::string_view name = part.substr(0, equals);
    // Keeps "drop" (no value) apart from "drop=" (an empty value); the latter is refused.
    const std::optional<std::string_view> value =
        equals == std::string_view::npos ? std::nullopt : std::optional(part.substr(equals + 1));
    // The member's own type selects the parser and so the accepted range. The member is written
    // only on success, and a switch without a value counts as a failure.
    const auto number = [&](auto& target) {
      using T = std::remove_reference_t<decltype(target)>;
      const std::optional<T> parsed = value ? ParseNumber<T>(*value) : std::nullopt;
      if (parsed) target = *parsed;
      return parsed.has_value();
    };
    bool ok = true;
    if (name == "delay") {
      ok = number(fault.delayMs);
    } else if (name == "status") {
      ok = number(fault.status);
    } else if (name == "times") {
      ok = number(fault.times);
    } else if (name == "oversized") {
      // The default goes in first: "oversized" alone keeps it, while "oversized=4096" overwrites
      // it with 4096.
      fault.oversizedBytes = DefaultOversizedBytes;
      ok = !value || number(fault.oversizedBytes);
    } else if (name == "omit" && value && !value->empty()) {
      fault.omit = std::string(*value);
    } else if (name == "notbase64" && !value) {
      fault.notBase64 = true;
    } else if (name == "wrongkey" && !value) {
      fault.wrongKey = true;
    } else if (name == "drop" && !value) {
      fault.drop = true;
    } else {
      return Failed("unknown fault switch \"" + std::string(part) + "\"");
    }
    if (!ok) return Failed("fault switch \"" + std::string(part) + "\" needs a whole number");
  }
  return Checked(fault);
}

FaultParse FaultFromJson(const nlohmann::json& json) {
  if (!json.is_object()) return Failed("a fault is a JSON object");
  Fault fault;
  // Members that are absent keep their defaults, so {} gives the same fault as the text "none".
  for (const auto& item : json.items()) {
    const std::string& name = item.key();
    const nlohmann::json& value = item.value();
    const auto integer = [&](auto& target) {
      using T = std::remove_reference_t<decltype(target)>;
      // Strict on type: 5 is accepted, while 5.0 and "5" are refused.
      if (!value.is_number_integer()) return false;
      const auto wide = value.get<long long>();
      // Read wide and checked before narrowing, so a number too large for the member is refused
      // instead of being cut to a different value.
      if (!std::in_range<T>(wide)) return false;
      target = static_cast<T>(wide);
      return true;
    };
    const auto boolean = [&](bool& target) {
      if (!value.is_boolean()) return false;
      target = value.get<bool>();
      return true;
    };
    bool ok = true;
    if (name == "delayMs") {
      ok = integer(fault.delayMs);
    } else if (name == "status") {
      ok = integer(fault.status);
    } else if (name == "times") {
      ok = integer(fault.times);
    } else if (name == "oversizedBytes") {
      ok = integer(fault.oversizedBytes);
    } else if (name == "notBase64") {
      ok = boolean(fault.notBase64);
    } else if (name == "wrongKey") {
      ok = boolean(fault.wrongKey);
    } else if (name == "drop") {
      ok = boolean(fault.drop);
    } else if (name == "omit") {
      // The type is tested before get, which would throw on a value that is not a string.
      ok = value.is_string();
      if (ok) fault.omit = value.get<std::string>();
    } else {
      return Failed("unknown fault member \"" + name + "\"");
    }
    if (!ok) return Failed("fault member \"" + name + "\" has the wrong type or range");
  }
  return Checked(fault);
}

// Writes each member even when it is unset. A member renamed here must be renamed in FaultFromJson
// too, which rejects names it does not know.
nlohmann::json FaultToJson(const Fault& fault) {
  return {{"delayMs", fault.delayMs},   {"status", fault.status},
          {"notBase64", fault.notBase64}, {"wrongKey", fault.wrongKey},
          {"drop", fault.drop},         {"oversizedBytes", fault.oversizedBytes},
          {"omit", fault.omit},         {"times", fault.times}};
}

}  // namespace Services
