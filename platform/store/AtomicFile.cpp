#include "platform/store/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <string_view>
#include <system_error>

namespace Engine {

namespace {

std::string Describe(std::string_view what, const std::filesystem::path& path, int error) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(error);
}

// Closes the descriptor on every path out.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : _fd(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() { Close(); }
  int Get() const { return _fd; }
  bool IsOpen() const { return _fd >= 0; }
  // The result of close(), which can report a deferred write error.
  int Close() {
    if (_fd < 0) return 0;
    const int result = ::close(_fd);
    _fd = -1;
    return result;
  }

 private:
  int _fd = -1;
};

bool WriteAll(int fd, std::string_view bytes) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return true;
}

std::string TemporaryPrefix(const std::filesystem::path& path) { return "." + path.filename().string() + ".tmp-"; }

std::filesystem::path TemporaryPath(const std::filesystem::path& path) {
  static std::atomic<unsigned> counter{0};
  const std::string name =
      TemporaryPrefix(path) + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
  return path.parent_path() / name;
}

// Reads "DIGITS" in full; false on anything else (signs, spaces, overflow, nothing).
template <class Number>
bool ParseDigits(std::string_view text, Number& out) {
  if (text.empty() || text.front() < '0' || text.front() > '9') return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

// The writing process of a temporary name of path ("PID-N" after the prefix), or 0 when the
// name is not one of ours.
pid_t WriterOf(std::string_view name, std::string_view prefix) {
  if (name.substr(0, prefix.size()) != prefix) return 0;
  const std::string_view rest = name.substr(prefix.size());
  const auto dash = rest.find('-');
  if (dash == std::string_view::npos) return 0;
  pid_t pid = 0;
  unsigned long long n = 0;
  if (!ParseDigits(rest.substr(0, dash), pid) || !ParseDigits(rest.substr(dash + 1), n) || pid <= 0) return 0;
  return pid;
}

bool ProcessIsGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

}  // namespace

AtomicFile::WriteResult AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes) {
  if (path.filename().empty()) return {"cannot write " + path.string() + ": not a file name"};
  const std::filesystem::path folder = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return {"cannot create folder " + folder.string() + ": " + ec.message()};

  const std::filesystem::path temporary = TemporaryPath(folder / path.filename());
  FileDescriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
  if (!file.IsOpen()) return {Describe("cannot create", temporary, errno)};
  const auto fail = [&](std::string_view what) {
    const int error = errno;
    file.Close();
    ::unlink(temporary.c_str());
    return WriteResult{Describe(what, temporary, error)};
  };
  if (!WriteAll(file.Get(), bytes)) return fail("cannot write");
  if (::fsync(file.Get()) != 0) return fail("cannot flush");
  if (file.Close() != 0) return fail("cannot close");
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return {Describe("cannot rename onto", path, error)};
  }
  // The rename itself is durable only once the folder's entry is on disk.
  FileDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!directory.IsOpen() || ::fsync(directory.Get()) != 0) {
    return {Describe("written, but cannot flush folder", folder, errno)};
  }
  return {};
}

std::size_t AtomicFile::RemoveStaleTemporaries(const std::filesystem::path& path) {
  const std::filesystem::path folder = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
  const std::string prefix = TemporaryPrefix(path);
  const pid_t self = ::getpid();
  std::size_t removed = 0;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const pid_t writer = WriterOf(name, prefix);
    if (writer == 0 || writer == self || !ProcessIsGone(writer)) continue;
    std::error_code kind;
    if (!it->is_regular_file(kind) || it->is_symlink(kind)) continue;
    if (::unlink(it->path().c_str()) == 0) ++removed;
  }
  return removed;
}

AtomicFile::ReadResult AtomicFile::Read(const std::filesystem::path& path) {
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file.IsOpen()) return {std::nullopt, Describe("cannot open", path, errno)};
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return {std::nullopt, Describe("cannot read", path, errno)};
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  return {std::move(bytes), {}};
}

}  // namespace Engine
