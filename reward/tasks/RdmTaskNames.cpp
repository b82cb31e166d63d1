/*
 * Converts the two task enumerations to their names and back, using a name's position in its array
 * as the enumeration's number. Stored data is also validated through ToName, where an empty result
 * marks an unknown number.
 */
#include "reward/tasks/RdmTaskType.h"

#include <array>

namespace {

// The order must follow the enumeration's numbers. An extra name fails to compile, but a missing
// one leaves an empty entry at the end.
constexpr std::array<std::string_view, RdmTaskTypeCount> TypeNames = {"WatchVideo", "ActiveDay", "Cash", "PassLevel",
                                                                      "ContinueLogin"};
constexpr std::array<std::string_view, RdmTaskAffiliationCount> AffiliationNames = {"DailyTask", "SubTask", "LongTask"};

template <class Enum, std::size_t N>
std::string_view NameIn(const std::array<std::string_view, N>& names, Enum value) {
  // A negative number becomes a huge index, so the one comparison below rejects both ends.
  const auto index = static_cast<std::size_t>(value);
  return index < names.size() ? names[index] : std::string_view{};
}

template <class Enum, std::size_t N>
std::optional<Enum> ValueIn(const std::array<std::string_view, N>& names, std::string_view name) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return static_cast<Enum>(i);
  }
  return std::nullopt;
}

}  // namespace

std::string_view ToName(RdmTaskType type) { return NameIn(TypeNames, type); }
std::string_view ToName(RdmTaskAffiliation affiliation) { return NameIn(AffiliationNames, affiliation); }

// The enumeration is given explicitly because it cannot be deduced from the arguments.
std::optional<RdmTaskType> RdmTaskTypeFromName(std::string_view name) { return ValueIn<RdmTaskType>(TypeNames, name); }

std::optional<RdmTaskAffiliation> RdmTaskAffiliationFromName(std::string_view name) {
  return ValueIn<RdmTaskAffiliation>(AffiliationNames, name);
}
