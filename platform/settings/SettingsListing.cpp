// Listing and checking the effective settings.
#include <algorithm>
#include <sstream>

#include "platform/log/Log.h"
#include "platform/settings/Settings.h"

namespace Engine {

// Environment variables add no names here, because they cannot be turned back into one: "a.b" and
// "a_b" share the same variable. Such a variable shows up only through a name that another layer
// holds.
std::set<std::string, std::less<>> Settings::KnownNames() const {
  std::set<std::string, std::less<>> names;
  for (const auto& [name, registration] : _registered) names.insert(name);
  for (const auto& [name, value] : _file) names.insert(name);
  for (const auto& [name, value] : _commandLine) names.insert(name);
  return names;
}

SettingsResult Settings::Validate() const {
  SettingsResult result;
  const auto report = [&](std::string text) {
    Log::Warning(text);
    result.errors.push_back(std::move(text));
  };
  // Both passes use this one set: the first checks the value of each name, the second looks for
  // variables that none of the names accounts for.
  const auto names = KnownNames();
  for (const auto& name : names) {
    const Effective effective = Lookup(name);
    const auto registered = _registered.find(name);
    // Without a registration there is no type or range to check against, so the value is reported
    // as unknown and left alone.
    if (registered == _registered.end()) {
      report("setting " + name + " from " + Origin(name, effective.source) + " is not a known setting (kept)");
      continue;
    }
    // A registered name has no value when its default was rejected and no other layer sets it.
    if (effective.value == nullptr) continue;
    if (const auto problem = CheckValue(registered->second.type, *effective.value, registered->second.range)) {
      const auto fallback = registered->second.defaultValue;
      report("setting " + name + ": " + Display(name, *effective.value) + " from " + Origin(name, effective.source) +
             " " + *problem + "; the default " + (fallback ? Display(name, *fallback) : std::string("(none)")) +
             " is used");
    }
  }
  for (const auto& [variable, value] : _environment) {
    // Compares in the direction that is unambiguous, from name to variable.
    const bool matches = std::any_of(names.begin(), names.end(), [&variable = variable](const std::string& name) {
      return EnvironmentName(name) == variable;
    });
    if (!matches) report("environment variable " + variable + " matches no known setting (ignored)");
  }
  return result;
}

std::vector<SettingInfo> Settings::List() const {
  std::vector<SettingInfo> list;
  for (const auto& name : KnownNames()) {
    const Effective effective = Lookup(name);
    SettingInfo info;
    info.name = name;
    info.source = effective.source;
    if (effective.value != nullptr) info.displayValue = Display(name, *effective.value);
    if (const auto it = _registered.find(name); it != _registered.end()) {
      info.registered = true;
      info.type = it->second.type;
      info.description = it->second.description;
      info.rangeDisplay = it->second.range.Describe();
      // The default goes through Display as the value does, so a secret's default is masked too.
      if (it->second.defaultValue) info.defaultDisplay = Display(name, *it->second.defaultValue);
    }
    list.push_back(std::move(info));
  }
  return list;
}

std::string Settings::Describe() const {
  const auto list = List();
  // The starting widths are the lengths of the headings "name" and "value", so the columns stay
  // aligned when all entries are shorter or the list is empty.
  std::size_t nameWidth = 4;
  std::size_t valueWidth = 5;
  for (const auto& info : list) {
    nameWidth = std::max(nameWidth, info.name.size());
    valueWidth = std::max(valueWidth, info.displayValue.size());
  }
  std::ostringstream out;
  const auto pad = [](const std::string& text, std::size_t width) {
    // The comparison comes first because the sizes are unsigned: a text longer than width would
    // wrap the subtraction to a huge count.
    return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
  };
  // The fixed spacing matches the rows: "source" and 8 spaces fill 12 + 2 columns, "type" and 5
  // spaces fill 7 + 2. Change these together with the pad widths below.
  out << pad("name", nameWidth) << "  " << pad("value", valueWidth) << "  source        type     description\n";
  for (const auto& info : list) {
    out << pad(info.name, nameWidth) << "  " << pad(info.displayValue, valueWidth) << "  "
        << pad(std::string(ToString(info.source)), 12) << "  " << pad(std::string(ToString(info.type)), 7) << "  "
        << (info.registered ? info.description : std::string("(not a known setting)"));
    if (!info.rangeDisplay.empty()) out << " [range " << info.rangeDisplay << "]";
    // When the default is in effect the value column already shows it.
    if (!info.defaultDisplay.empty() && info.source != SettingSource::Default) {
      out << " [default " << info.defaultDisplay << "]";
    }
    out << "\n";
  }
  return out.str();
}

}  // namespace Engine
