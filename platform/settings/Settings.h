// Every address, key and switch of the game by dotted name ("redeem.url"), as text, with typed
// getters. Four layers, the highest that has a name wins: defaults registered by code < the
// settings file ("name = value" lines) < the environment (NOTESWIPE_ + the name upper-cased with
// '_' for '.') < the command line ("--set name=value"). Bad input never throws: malformed lines
// and assignments are reported and skipped; a value that does not parse as its type is reported
// once, naming the setting, and the getter falls back to the default; so is a number outside the
// range its registration gives (SettingRange). Values of secret settings
// (names ending in ".key") never appear in logs or listings. Load on one thread before use;
// after that the const getters may be called from any thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class SettingSource { Default, File, Environment, CommandLine, None };
enum class SettingType { Text, Int, Float, Bool };

std::string_view ToString(SettingSource source);
std::string_view ToString(SettingType type);

// Inclusive bounds of a numeric setting; a missing bound is open. Integers are compared as
// doubles, exact for every bound below 2^53.
struct SettingRange {
  std::optional<double> min;
  std::optional<double> max;

  bool IsOpen() const { return !min && !max; }
  bool Contains(double value) const { return (!min || value >= *min) && (!max || value <= *max); }
  // "0.1 to 600", "at least 0", "at most 1"; empty when open.
  std::string Describe() const;
};

// One effective setting as listed for people: secrets are masked in displayValue.
struct SettingInfo {
  std::string name;
  std::string displayValue;
  SettingSource source = SettingSource::None;
  SettingType type = SettingType::Text;
  std::string defaultDisplay;
  std::string description;
  std::string rangeDisplay;  // SettingRange::Describe(); empty when open
  bool registered = false;
};

// What a load or assignment found wrong; each error is also logged as a warning.
struct SettingsResult {
  std::vector<std::string> errors;
  bool Ok() const { return errors.empty(); }
  explicit operator bool() const { return Ok(); }
};

class Settings {
 public:
  static constexpr std::string_view EnvironmentPrefix = "NOTESWIPE_";

  // Lower-case letters, digits and '_' in one or more non-empty parts joined by '.'.
  static bool IsValidName(std::string_view name);
  static bool IsSecret(std::string_view name);
  static std::string EnvironmentName(std::string_view name);

  Settings() = default;
  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;

  // A setting the code knows, with its type (used to check values), default and, for numbers,
  // the range of values that mean something. Registering a name again replaces all of them. A
  // default that does not parse as the type or lies outside the range is a programming error:
  // logged, and the setting has no default; so is a range on a text or boolean (ignored).
  void Register(std::string name, SettingType type, std::string defaultValue, std::string description = {},
                SettingRange range = {});

  // "name = value" lines; see docs/store.md. Replaces what an earlier file set.
  SettingsResult LoadFile(const std::filesystem::path& file);
  SettingsResult LoadText(std::string_view text, std::string_view origin = "settings text");
  // Takes the NOTESWIPE_ variables of this process (or of the given map, for tests).
  void LoadEnvironment();
  void LoadEnvironment(std::map<std::string, std::string> variables);
  // "name=value" from the command line's --set; the value may be empty and may contain '='.
  SettingsResult ApplyAssignment(std::string_view assignment);
  // Sets a command-line value directly.
  SettingsResult SetCommandLine(std::string_view name, std::string_view value);

  std::optional<std::string> Find(std::string_view name) const;
  SettingSource SourceOf(std::string_view name) const;

  std::string GetString(std::string_view name, std::string_view defaultValue = {}) const;
  std::int64_t GetInt(std::string_view name, std::int64_t defaultValue = 0) const;
  double GetFloat(std::string_view name, double defaultValue = 0.0) const;
  // true/false, 1/0, yes/no, on/off, any case.
  bool GetBool(std::string_view name, bool defaultValue = false) const;

  // Checks every effective value against its registered type and reports names that nothing
  // registered (kept, but probably misspelt), environment variables included.
  SettingsResult Validate() const;

  // Every known setting, by name.
  std::vector<SettingInfo> List() const;
  // List() as aligned text lines, for --help-settings.
  std::string Describe() const;

 private:
  struct Registration {
    SettingType type = SettingType::Text;
    std::optional<std::string> defaultValue;
    std::string description;
    SettingRange range;
  };
  struct Effective {
    const std::string* value = nullptr;
    SettingSource source = SettingSource::None;
  };

  Effective Lookup(std::string_view name) const;
  // Nothing when the value parses as type and lies in range, else what is wrong with it.
  static std::optional<std::string> CheckValue(SettingType type, std::string_view value, const SettingRange& range = {});
  static std::string RangeProblem(const SettingRange& range);
  // The registered range of a name; open when it has none.
  SettingRange RangeOf(std::string_view name) const;
  static std::string Display(std::string_view name, std::string_view value);
  std::string Origin(std::string_view name, SettingSource source) const;
  // Logs a bad value once per name and value.
  void ReportBadValue(std::string_view name, const Effective& effective, std::string_view problem,
                      std::string_view fallback) const;
  std::string FallbackText(std::string_view name, std::string_view callerDefault) const;
  std::optional<std::string> ValidDefault(std::string_view name) const;
  std::set<std::string, std::less<>> KnownNames() const;

  std::map<std::string, Registration, std::less<>> _registered;
  std::map<std::string, std::string, std::less<>> _file;
  std::map<std::string, std::string, std::less<>> _fileOrigins;  // name -> "file:line"
  std::map<std::string, std::string, std::less<>> _environment;  // variable name -> value
  std::map<std::string, std::string, std::less<>> _commandLine;
  mutable std::mutex _reportedMutex;
  mutable std::set<std::string, std::less<>> _reported;
};

}  // namespace Engine
