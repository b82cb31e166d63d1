/*
 * Sends each log line to as many as three places under one mutex: stderr, an optional owner-only
 * file and an in-memory ring of recent entries. One LogState holds the mutex, ring, file and
 * settings; the setters and ring queries take the same lock as Write(), so a new file or limit
 * takes hold between two lines. Write() resolves the rich-text tags, rotates the file when the
 * next line would pass the limit, and keeps the original text in the ring. A failed file is
 * reported on stderr, and file logging then stays off until SetFile() opens one again.
 */
#include "platform/log/Log.h"

#include "platform/log/TerminalText.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <deque>
#include <iostream>
#include <mutex>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {
namespace {

constexpr mode_t OwnerOnly = S_IRUSR | S_IWUSR;

// The open log file: a descriptor written with whole-line write() calls, so a line is never
// split between two writes, and its size so far.
class LogFile {
 public:
  LogFile() = default;
  // Not copyable, because two objects holding one descriptor would both close it.
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;
  ~LogFile() { Close(); }

  bool IsOpen() const { return _fd >= 0; }
  const std::filesystem::path& Path() const { return _path; }
  std::uintmax_t Size() const { return _size; }

  bool Open(const std::filesystem::path& path) {
    Close();
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, OwnerOnly);
    if (fd < 0) return false;
    // A file made by an older build, or by hand, may be readable by others.
    struct stat info {};
    // fchmod works on the open descriptor, not the path, so it changes exactly the file that will
    // be written. The size from fstat makes text left by an earlier run count towards the limit.
    if (::fchmod(fd, OwnerOnly) != 0 || ::fstat(fd, &info) != 0) {
      ::close(fd);
      return false;
    }
    // Set only once every check has passed, so a failed Open() leaves the object closed.
    _fd = fd;
    _path = path;
    _size = static_cast<std::uintmax_t>(info.st_size);
    return true;
  }

  void Close() {
    if (_fd >= 0) ::close(_fd);
    _fd = -1;
  }

  // write() may take only part of the line: if 60 of 100 bytes go out, the loop goes on with the
  // other 40. EINTR is retried; any other error, or a result of 0, returns false. _size grows by
  // the bytes really written, even when a later part fails.
  bool Write(std::string_view line) {
    while (!line.empty()) {
      const ssize_t written = ::write(_fd, line.data(), line.size());
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) return false;
      _size += static_cast<std::uintmax_t>(written);
      line.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
  }

 private:
  int _fd = -1;
  std::filesystem::path _path;
  std::uintmax_t _size = 0;
};

struct LogState {
  std::mutex mutex;
  std::deque<LogEntry> ring;
  LogFile file;
  std::uintmax_t fileLimit = Log::DefaultFileBytes;
  bool toStderr = true;
};

std::filesystem::path OldFile(const std::filesystem::path& file, int generation) {
  std::filesystem::path old = file;
  old += "." + std::to_string(generation);
  return old;
}

// Shifts "<file>" to "<file>.1", "<file>.1" to "<file>.2" and so on, and opens a new file.
// Called under the lock, between lines.
bool Rotate(LogFile& file) {
  const std::filesystem::path path = file.Path();
  file.Close();
  std::error_code ignored;
  for (int generation = Log::KeptOldFiles; generation >= 1; --generation) {
    const std::filesystem::path from = generation == 1 ? path : OldFile(path, generation - 1);
    if (!std::filesystem::exists(from, ignored)) continue;
    std::filesystem::rename(from, OldFile(path, generation), ignored);
    std::filesystem::permissions(OldFile(path, generation), std::filesystem::perms::owner_read |
                                     std::filesystem::perms::owner_write, ignored);
  }
  return file.Open(path);
}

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
  // Converted before the lock is taken, so other threads do not wait for it.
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
    // The shown text need not end in a zero byte, hence the explicit length; ToString() returns
    // string literals, which do.
    std::fprintf(stderr, "[%s] %.*s\n", ToString(level).data(), static_cast<int>(shown.size()), shown.data());
  }
  if (state.file.IsOpen()) {
    std::string line;
    line.append("[").append(ToString(level)).append("] ").append(tagged ? std::string_view(plain) : text).append("\n");
    // With a limit of 4096 and 4090 bytes in the file, a 6-byte line still fits and a 7-byte line
    // rotates. The Size() > 0 test puts a line longer than the whole limit into an empty file
    // instead of rotating that empty file away.
    const bool full = state.file.Size() > 0 && state.file.Size() + line.size() > state.fileLimit;
    if ((full && !Rotate(state.file)) || !state.file.Write(line)) {
      state.file.Close();
      // Printed directly, because Log::Warning() would lock the mutex this thread already holds.
      std::fprintf(stderr, "[warning] log file write failed; file logging stopped\n");
    }
  }
  if (state.ring.size() == RingCapacity) state.ring.pop_front();
  state.ring.push_back(LogEntry{level, std::string(text)});
}

void Log::SetFile(const std::filesystem::path& file) {
  LogState& state = State();
  const std::lock_guard lock(state.mutex);
  state.file.Close();
  if (file.empty()) return;
  std::error_code error;
  // The error is not looked at here: if the folder is missing, Open() fails and reports it.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  if (!state.file.Open(file)) {
    std::fprintf(stderr, "[warning] cannot open log file %s\n", file.string().c_str());
  }
}

void Log::SetFileLimit(std::uintmax_t maxBytes) {
  LogState& state = State();
  const std::lock_guard lock(state.mutex);
  state.fileLimit = std::max(maxBytes, MinFileBytes);
}

// Counts code points by skipping UTF-8 continuation bytes (10xxxxxx). 36 characters give min(4, 9)
// = 4 shown, 10 give 2, and fewer than 4 give none, so "abc" becomes "…(3)".
std::string Log::MaskId(std::string_view id) {
  std::size_t characters = 0;
  for (const char c : id) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  const std::size_t shown = std::min<std::size_t>(4, characters / 4);
  // Cut before the first byte of code point number `shown`, never inside one.
  std::size_t cut = 0;
  for (std::size_t seen = 0; cut < id.size(); ++cut) {
    if ((static_cast<unsigned char>(id[cut]) & 0xC0) != 0x80 && seen++ == shown) break;
  }
  return std::string(id.substr(0, cut)) + "\u2026(" + std::to_string(characters) + ")";
}

void Log::SetStderr(bool enabled) {
  LogState& state = State();
  const std::lock_guard lock(state.mutex);
  state.toStderr = enabled;
}

// Returns a copy made under the lock, so the caller can walk it while other threads log.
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

// Searches the text as it was logged, tags included. An empty text matches any entry, so the
// result is then false only for an empty ring.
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
