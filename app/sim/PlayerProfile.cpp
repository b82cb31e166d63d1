/*
 * Turns a profile's JSON text into a checked PlayerProfile, or into one message that starts with
 * the text's origin. The loader reads the whole file and passes its path as that origin. The
 * parser refuses unknown keys first, then takes the fields in turn through helpers that throw a
 * FieldError, which it catches and returns as a string. The first problem found is therefore the
 * only one reported.
 */
#include "app/sim/PlayerProfile.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace Sim {
namespace {

struct FieldError {
  std::string message;
};

// Both bounds are allowed values. The range test is a negated "inside", so a NaN, which fails
// every comparison, would be refused too.
double Number(const nlohmann::json& doc, const char* field, double low, double high) {
  const auto found = doc.find(field);
  if (found == doc.end()) throw FieldError{std::string("\"") + field + "\" is missing"};
  if (!found->is_number()) throw FieldError{std::string("\"") + field + "\" must be a number"};
  const double value = found->get<double>();
  if (!(value >= low && value <= high)) {
    std::ostringstream text;
    text << '"' << field << "\" must be from " << low << " to " << high << ", not " << value;
    throw FieldError{text.str()};
  }
  return value;
}

int Whole(const nlohmann::json& doc, const char* field, int low, int high) {
  // The range check comes first, so the casts below only see values that fit an int. 7 and 7.0
  // both pass, while 7.5 is cut to 7 and no longer matches.
  const double value = Number(doc, field, low, high);
  if (value != static_cast<double>(static_cast<int>(value))) {
    throw FieldError{std::string("\"") + field + "\" must be a whole number"};
  }
  return static_cast<int>(value);
}

}  // namespace

std::variant<PlayerProfile, std::string> ParsePlayerProfile(const std::string& text, const std::string& origin) {
  // The last argument turns parse exceptions off: malformed or empty text gives a discarded value,
  // tested on the next line.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return origin + ": not a JSON object";
  static const char* const known[] = {"name", "tapsPerSecond", "minutesPerSitting", "sittingsPerDay", "days",
                                      "watchVideo", "doubleUp", "close", "cashOut"};
  for (const auto& [key, value] : doc.items()) {
    if (std::find(std::begin(known), std::end(known), key) == std::end(known)) {
      return origin + ": unknown field \"" + key + "\"";
    }
  }
  try {
    PlayerProfile profile;
    const auto name = doc.find("name");
    if (name == doc.end() || !name->is_string() || name->get<std::string>().empty()) {
      throw FieldError{"\"name\" must be a non-empty text"};
    }
    profile.name = name->get<std::string>();
    profile.tapsPerSecond = Number(doc, "tapsPerSecond", 0.1, 5);
    profile.minutesPerSitting = Number(doc, "minutesPerSitting", 0.5, 240);
    profile.sittingsPerDay = Whole(doc, "sittingsPerDay", 1, 24);
    profile.days = Whole(doc, "days", 1, 365);
    profile.watchVideo = Number(doc, "watchVideo", 0, 1);
    profile.doubleUp = Number(doc, "doubleUp", 0, 1);
    profile.close = Number(doc, "close", 0, 1);
    const auto cashOut = doc.find("cashOut");
    if (cashOut == doc.end() || !cashOut->is_boolean()) throw FieldError{"\"cashOut\" must be true or false"};
    profile.cashOut = cashOut->get<bool>();
    // Each factor can be in range while the product is not: 240 minutes by 3 sittings is exactly
    // 720 and passes, by 4 it is 960 and fails.
    if (profile.minutesPerSitting * profile.sittingsPerDay > 12 * 60) {
      throw FieldError{"the sittings of a day must fit in the twelve hours from 09:00 to 21:00"};
    }
    return profile;
  } catch (const FieldError& error) {
    return origin + ": " + error.message;
  }
}

std::variant<PlayerProfile, std::string> LoadPlayerProfile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return file.string() + ": cannot read the profile";
  std::ostringstream text;
  text << in.rdbuf();
  return ParsePlayerProfile(text.str(), file.string());
}

std::filesystem::path ResolveProfile(const std::string& nameOrPath, const std::filesystem::path& profileFolder) {
  const std::filesystem::path asPath(nameOrPath);
  // A bare "casual" becomes casual.json in the profile folder, but "casual.json" or "my/casual" is
  // used as it stands, relative to the current folder.
  if (nameOrPath.find('/') != std::string::npos || asPath.extension() == ".json") return asPath;
  return profileFolder / (nameOrPath + ".json");
}

}  // namespace Sim
