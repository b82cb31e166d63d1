#include "platform/log/Log.h"

#include "platform/log/TerminalText.h"

#include <cstdio>
#include <deque>
#include <fstream>
#include <iostream>
#include <mutex>

namespace Engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::deque<LogEntry> ring;
  std::ofstream file;
  bool toStderr = true;
};

// Never destroyed: threads that outlive main's statics (a file writer finishing, an SDK's
// callback thread) may still log while the process exits.
LogState& State() {
  static auto* state = new LogState;
  return *state;
}

}  // namespace

std::string_view ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  // Rich-text tags are the framework's markup for a log window: a terminal gets colours, a file
  // plain text. Asked each time, so a redirected stderr is noticed.
  const bool tagged = text.find('<') != std::string_view::npos;
  const std::string plain = tagged ? TerminalText(text, TagOutput::Plain) : std::string();
  LogState& state = State();
  const std::lock_guard lock(state.mutex);
  if (state.toStderr) {
    std::string coloured;
    std::string_view shown = tagged ? std::string_view(plain) : text;
    if (tagged && StderrTakesColours()) {
      coloured = TerminalText(text, TagOutput::Ansi);
      shown = coloured;
    }
    std::fprintf(stderr, "[%s] %.*s\n", ToString(level).data(), static_cast<int>(shown.size()), shown.data());
  }
  if (state.file.is_open()) {
    state.file << '[' << ToString(level) << "] " << (tagged ? std::string_view(plain) : text) << '\n';
    state.file.flush();
    if (!state.file) {
      state.file.close();
      std::fprintf(stderr, "[warning] log file write failed; file logging stopped\n");
    }
  }
  if (state.ring.size() == RingCapacity) state.ring.pop_front();
  state.ring.push_back(LogEntry{level, std::string(text)});
}

void Log::SetFile(const std::filesystem::path& file) {
  LogState& state = State();
  const std::lock_guard lock(state.mutex);
  state.file.close();
  state.file.clear();
  if (file.empty()) return;
  std::error_code error;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  state.file.open(file, std::ios::app);
  if (!state.file.is_open()) {
    std::fprintf(stderr, "[warning] cannot open log file %s\n", file.string().c_str());
  }
}

void Log::SetStderr(bool enabled) {
  LogState& state = State();
  const std::lock_guard lock(state.mutex);
  state.toStderr = enabled;
}

std::vector<LogEntry> Log::Recent() {
  LogState& state = State();
  const std::lock_guard lock(state.mutex);
  return {state.ring.begin(), state.ring.end()};
}

void Log::ClearRecent() {
  LogState& state = State();
  const std::lock_guard lock(state.mutex);
  state.ring.clear();
}

bool Log::RecentContains(std::string_view text) {
  LogState& state = State();
  const std::lock_guard lock(state.mutex);
  for (const LogEntry& entry : state.ring) {
    if (entry.text.find(text) != std::string::npos) return true;
  }
  return false;
}

bool Log::RecentContains(LogLevel level, std::string_view text) {
  LogState& state = State();
  const std::lock_guard lock(state.mutex);
  for (const LogEntry& entry : state.ring) {
    if (entry.level == level && entry.text.find(text) != std::string::npos) return true;
  }
  return false;
}

std::size_t Log::RecentCount(LogLevel level) {
  LogState& state = State();
  const std::lock_guard lock(state.mutex);
  std::size_t count = 0;
  for (const LogEntry& entry : state.ring) count += entry.level == level ? 1 : 0;
  return count;
}

}  // namespace Engine
