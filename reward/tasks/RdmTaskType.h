// What a task counts, and which family a task belongs to. Both travel as their numbers in stored
// JSON and by their exact names in scene data.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

enum class RdmTaskType : std::int32_t { WatchVideo = 0, ActiveDay = 1, Cash = 2, PassLevel = 3, ContinueLogin = 4 };
inline constexpr int RdmTaskTypeCount = 5;

enum class RdmTaskAffiliation : std::int32_t { DailyTask = 0, SubTask = 1, LongTask = 2 };
inline constexpr int RdmTaskAffiliationCount = 3;

// The exact name; empty for a number that names no value.
std::string_view ToName(RdmTaskType type);
std::string_view ToName(RdmTaskAffiliation affiliation);
// The value of that exact, case-sensitive name; nullopt for any other text.
std::optional<RdmTaskType> RdmTaskTypeFromName(std::string_view name);
std::optional<RdmTaskAffiliation> RdmTaskAffiliationFromName(std::string_view name);
