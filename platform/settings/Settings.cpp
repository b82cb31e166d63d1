/*
 * Resolves named settings from four sources and converts them to types when they are read. Lookup
 * picks the winning text in the order command line, environment, file, registered default; the
 * numeric getters then parse it and check it against the registered range. Text that fails does
 * not give way to the next source: the getter returns the registered default, or the caller's when
 * there is none, and ReportBadValue warns. Register checks a default before keeping it, so a
 * stored default always fits its registered type and range.
 */
#include "platform/settings/Settings.h"

#include "platform/log/Log.h"
#include "platform/settings/SettingText.h"

#include <charconv>

extern char** environ;

namespace Engine {

std::string_view ToString(SettingSource source) {
  switch (source) {
    case SettingSource::Default: return "default";
    case SettingSource::File: return "file";
    case SettingSource::Environment: return "environment";
    case SettingSource::CommandLine: return "command line";
    case SettingSource::None: break;
  }
  return "unset";
}

std::string_view ToString(SettingType type) {
  switch (type) {
    case SettingType::Text: return "text";
    case SettingType::Int: return "integer";
    case SettingType::Float: return "number";
    case SettingType::Bool: return "boolean";
  }
  return "text";
}

namespace {

// The shortest text that reads back as the same number: "0.1", "600", "2147483647".
std::string NumberText(double value) {
  // 32 characters are enough: the longest shortest form of a double, such as
  // -2.2250738585072014e-308, takes 24. std::to_chars adds no terminator, so the string is built
  // up to end.
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return error == std::errc() ? std::string(text, end) : std::to_string(value);
}

}  // namespace

std::string SettingRange::Describe() const {
  if (min && max) return NumberText(*min) + " to " + NumberText(*max);
  if (min) return "at least " + NumberText(*min);
  if (max) return "at most " + NumberText(*max);
  return {};
}

// partStart is true while the current part has no character yet. A dot in that state rejects ".a"
// and "a..b", and the final test rejects "a." and the empty name.
bool Settings::IsValidName(std::string_view name) {
  bool partStart = true;
  for (const char c : name) {
    if (c == '.') {
      if (partStart) return false;
      partStart = true;
      continue;
    }
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    partStart = false;
  }
  return !partStart;
}

// Display relies on this suffix to keep values out of the log, so a setting that holds a secret
// needs a name ending in ".key".
bool Settings::IsSecret(std::string_view name) { return name.ends_with(".key"); }

// For example, redeem.url becomes the prefix plus REDEEM_URL. Dots and underscores both come out
// as underscores, so the step cannot be reversed; Lookup therefore converts the requested name,
// not the variables.
std::string Settings::EnvironmentName(std::string_view name) {
  std::string result(EnvironmentPrefix);
  for (const char c : name) result += c == '.' ? '_' : (c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
  return result;
}

void Settings::Register(std::string name, SettingType type, std::string defaultValue, std::string description,
                        SettingRange range) {
  if (!IsValidName(name)) {
    Log::Error("setting name \"" + name + "\" is not a dotted lower-case name; not registered");
    return;
  }
  if (!range.IsOpen() && type != SettingType::Int && type != SettingType::Float) {
    Log::Error("setting " + name + ": a range only applies to numbers; ignored");
    range = {};
  }
  Registration registration{type, std::move(defaultValue), std::move(description), range};
  if (const auto problem = CheckValue(type, *registration.defaultValue, range)) {
    Log::Error("setting " + name + ": the registered default " + Display(name, *registration.defaultValue) + " " +
               *problem);
    // The setting stays registered with its type and range, but Lookup finds no default in it and
    // the getters use the caller's.
    registration.defaultValue.reset();
  }
  // Registering a name again replaces the earlier entry.
  _registered.insert_or_assign(std::move(name), std::move(registration));
}

void Settings::LoadEnvironment() {
  std::map<std::string, std::string> variables;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    const std::string_view text(*entry);
    const auto equals = text.find('=');
    if (equals == std::string_view::npos || !text.starts_with(EnvironmentPrefix)) continue;
    variables.emplace(std::string(text.substr(0, equals)), std::string(text.substr(equals + 1)));
  }
  LoadEnvironment(std::move(variables));
}

void Settings::LoadEnvironment(std::map<std::string, std::string> variables) {
  // Each load replaces the former snapshot; variables changed in the process afterwards are not
  // seen until the next load.
  _environment.clear();
  for (auto& [name, value] : variables) {
    if (name.starts_with(EnvironmentPrefix)) _environment.emplace(name, std::move(value));
  }
}

SettingsResult Settings::ApplyAssignment(std::string_view assignment) {
  // The first equals sign splits, so "a.b=c=d" sets a.b to "c=d". The name is trimmed, but the
  // value keeps its blanks, which count for text settings.
  const auto equals = assignment.find('=');
  if (equals == std::string_view::npos) {
    SettingsResult result{{"--set needs NAME=VALUE, got \"" + std::string(SettingText::Trim(assignment)) + "\""}};
    Log::Warning(result.errors.front());
    return result;
  }
  return SetCommandLine(SettingText::Trim(assignment.substr(0, equals)), assignment.substr(equals + 1));
}

SettingsResult Settings::SetCommandLine(std::string_view name, std::string_view value) {
  if (!IsValidName(name)) {
    SettingsResult result{{"--set: \"" + std::string(name) + "\" is not a setting name (dotted lower case, e.g. redeem.url)"}};
    Log::Warning(result.errors.front());
    return result;
  }
  // Neither registration nor type is checked here, so assignments may come before the Register
  // calls; a bad value shows up when a typed getter reads it.
  _commandLine.insert_or_assign(std::string(name), std::string(value));
  return {};
}

// The returned pointer refers to a map entry, so it holds only until that entry is changed or
// removed. A null pointer means unset; an empty text counts as a value and still hides the lower
// sources.
Settings::Effective Settings::Lookup(std::string_view name) const {
  if (const auto it = _commandLine.find(name); it != _commandLine.end()) return {&it->second, SettingSource::CommandLine};
  // Saves building the variable name when there is nothing to find.
  if (!_environment.empty()) {
    if (const auto it = _environment.find(EnvironmentName(name)); it != _environment.end()) {
      return {&it->second, SettingSource::Environment};
    }
  }
  if (const auto it = _file.find(name); it != _file.end()) return {&it->second, SettingSource::File};
  if (const auto it = _registered.find(name); it != _registered.end() && it->second.defaultValue) {
    return {&*it->second.defaultValue, SettingSource::Default};
  }
  return {};
}

std::optional<std::string> Settings::Find(std::string_view name) const {
  const Effective effective = Lookup(name);
  if (effective.value == nullptr) return std::nullopt;
  return *effective.value;
}

SettingSource Settings::SourceOf(std::string_view name) const { return Lookup(name).source; }

std::string Settings::RangeProblem(const SettingRange& range) { return "is outside the range " + range.Describe(); }

SettingRange Settings::RangeOf(std::string_view name) const {
  if (const auto it = _registered.find(name); it != _registered.end()) return it->second.range;
  return {};
}

// An empty result means the value fits. Otherwise the text is a phrase that the callers put after
// the value, as in: setting x: "abc" from --set is not an integer.
std::optional<std::string> Settings::CheckValue(SettingType type, std::string_view value, const SettingRange& range) {
  switch (type) {
    case SettingType::Text: return std::nullopt;
    case SettingType::Int: {
      const auto number = SettingText::ParseInt(value);
      if (!number) return "is not an integer";
      if (!range.Contains(static_cast<double>(*number))) return RangeProblem(range);
      return std::nullopt;
    }
    case SettingType::Float: {
      const auto number = SettingText::ParseFloat(value);
      if (!number) return "is not a finite number";
      if (!range.Contains(*number)) return RangeProblem(range);
      return std::nullopt;
    }
    case SettingType::Bool:
      if (SettingText::ParseBool(value)) return std::nullopt;
      return "is not a boolean (true/false, 1/0, yes/no, on/off)";
  }
  return std::nullopt;
}

std::string Settings::Display(std::string_view name, std::string_view value) {
  if (IsSecret(name)) return "(secret, " + std::to_string(value.size()) + " characters)";
  return "\"" + std::string(value) + "\"";
}

std::string Settings::Origin(std::string_view name, SettingSource source) const {
  switch (source) {
    case SettingSource::Environment: return "environment " + EnvironmentName(name);
    case SettingSource::File:
      if (const auto it = _fileOrigins.find(name); it != _fileOrigins.end()) return it->second;
      return "settings file";
    case SettingSource::CommandLine: return "--set";
    case SettingSource::Default: return "registered default";
    case SettingSource::None: break;
  }
  return "nowhere";
}

std::optional<std::string> Settings::ValidDefault(std::string_view name) const {
  if (const auto it = _registered.find(name); it != _registered.end()) return it->second.defaultValue;
  return std::nullopt;
}

std::string Settings::FallbackText(std::string_view name, std::string_view callerDefault) const {
  if (const auto registered = ValidDefault(name)) return *registered;
  return std::string(callerDefault);
}

void Settings::ReportBadValue(std::string_view name, const Effective& effective, std::string_view problem,
                              std::string_view fallback) const {
  // Each pair of name and value is reported once per Settings object, so a getter called every
  // frame does not flood the log, while a different bad value warns again. A valid name cannot
  // contain a newline, so two pairs cannot run together.
  const std::string key = std::string(name) + '\n' + *effective.value;
  {
    // The lock covers only the set and is released before logging.
    const std::lock_guard lock(_reportedMutex);
    if (!_reported.insert(key).second) return;
  }
  Log::Warning("setting " + std::string(name) + ": " + Display(name, *effective.value) + " from " +
               Origin(name, effective.source) + " " + std::string(problem) + "; using the default " +
               Display(name, fallback));
}

// The caller's default serves only when no source has the name; a value set to empty text is
// returned as it is.
std::string Settings::GetString(std::string_view name, std::string_view defaultValue) const {
  const Effective effective = Lookup(name);
  return effective.value != nullptr ? *effective.value : std::string(defaultValue);
}

// With a range of 0 to 10, a registered default of 5 and --set giving 50, the text parses but lies
// outside, so 5 is returned with a warning. The caller's default applies when the name is unset,
// or when the registered default is absent or not an integer; it is not checked against the range.
std::int64_t Settings::GetInt(std::string_view name, std::int64_t defaultValue) const {
  const Effective effective = Lookup(name);
  if (effective.value == nullptr) return defaultValue;
  const auto value = SettingText::ParseInt(*effective.value);
  const SettingRange range = RangeOf(name);
  if (value && range.Contains(static_cast<double>(*value))) return *value;
  const auto registered = ValidDefault(name);
  const auto fallback = registered ? SettingText::ParseInt(*registered) : std::nullopt;
  const std::int64_t result = fallback.value_or(defaultValue);
  ReportBadValue(name, effective, value ? RangeProblem(range) : "is not an integer",
                 FallbackText(name, std::to_string(result)));
  return result;
}

// Falls back as GetInt does. Integer text is accepted too, so a registered default of "2" reads as
// 2.0.
double Settings::GetFloat(std::string_view name, double defaultValue) const {
  const Effective effective = Lookup(name);
  if (effective.value == nullptr) return defaultValue;
  const auto value = SettingText::ParseFloat(*effective.value);
  const SettingRange range = RangeOf(name);
  if (value && range.Contains(*value)) return *value;
  const auto registered = ValidDefault(name);
  const auto fallback = registered ? SettingText::ParseFloat(*registered) : std::nullopt;
  const double result = fallback.value_or(defaultValue);
  ReportBadValue(name, effective, value ? RangeProblem(range) : "is not a finite number",
                 FallbackText(name, std::to_string(result)));
  return result;
}

// Booleans have no range, so a failed parse is the one reason to reject a set value; "On" and "1"
// both read as true.
bool Settings::GetBool(std::string_view name, bool defaultValue) const {
  const Effective effective = Lookup(name);
  if (effective.value == nullptr) return defaultValue;
  if (const auto value = SettingText::ParseBool(*effective.value)) return *value;
  const auto registered = ValidDefault(name);
  const auto fallback = registered ? SettingText::ParseBool(*registered) : std::nullopt;
  const bool result = fallback.value_or(defaultValue);
  ReportBadValue(name, effective, "is not a boolean (true/false, 1/0, yes/no, on/off)",
                 FallbackText(name, result ? "true" : "false"));
  return result;
}

}  // namespace Engine
