// The engine log: information, warnings and errors, written to stderr, to an optional log file
// and to an in-memory ring that tests read. Every function is thread-safe; lines are written
// whole, in the order the calls took the lock. File errors never throw: the file is dropped
// and a warning goes to stderr. The framework's rich-text tags (<b>, <color=...>) become ANSI
// colours on a terminal and are dropped from other outputs and the file; the ring keeps the
// text as it was written.
#pragma once

#include <cstddef>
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
  static void SetStderr(bool enabled);

  // The newest entries, oldest first; the ring keeps the last RingCapacity.
  static std::vector<LogEntry> Recent();
  static void ClearRecent();
  // True when a recent entry of that level (any level when omitted) contains the text.
  static bool RecentContains(std::string_view text);
  static bool RecentContains(LogLevel level, std::string_view text);
  static std::size_t RecentCount(LogLevel level);

  static constexpr std::size_t RingCapacity = 4096;
};

std::string_view ToString(LogLevel level);

}  // namespace Engine
