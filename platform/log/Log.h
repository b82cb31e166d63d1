// The engine log: information, warnings and errors, written to stderr, to an optional log file
// and to an in-memory ring that tests read. Every function is thread-safe; lines are written
// whole, in the order the calls took the lock. File errors never throw: the file is dropped
// and a warning goes to stderr. The framework's rich-text tags (<b>, <color=...>) become ANSI
// colours on a terminal and are dropped from other outputs and the file; the ring keeps the
// text as it was written. The file is the owner's only (0600, also when it existed wider) and is
// rotated at a size limit between whole lines: it becomes "<file>.1" and the older "<file>.1"
// becomes "<file>.2"; an older one is dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  LogLevel level = LogLevel::Info;
  std::string text;
};

class Log {
 public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Appends to this file from now on (created with its folders); an empty path closes it.
  static void SetFile(const std::filesystem::path& file);
  // The size a file may reach before it is rotated; a line that would pass it starts a new file.
  // Values below MinFileBytes are raised to it. Takes effect at the next line.
  static void SetFileLimit(std::uintmax_t maxBytes);
  static void SetStderr(bool enabled);

  // An identifier (device, advertising, Android, attribution id) as a log line may show it: its
  // first few characters and its length in characters, as "3b6a…(36)". Short identifiers keep
  // fewer characters (a quarter of them at most), so no line shows most of one. Pure.
  static std::string MaskId(std::string_view id);

  // The newest entries, oldest first; the ring keeps the last RingCapacity.
  static std::vector<LogEntry> Recent();
  static void ClearRecent();
  // True when a recent entry of that level (any level when omitted) contains the text.
  static bool RecentContains(std::string_view text);
  static bool RecentContains(LogLevel level, std::string_view text);
  static std::size_t RecentCount(LogLevel level);

  static constexpr std::size_t RingCapacity = 4096;
  static constexpr std::uintmax_t DefaultFileBytes = 4u * 1024 * 1024;
  static constexpr std::uintmax_t MinFileBytes = 4096;
  static constexpr int KeptOldFiles = 2;
};

std::string_view ToString(LogLevel level);

}  // namespace Engine
