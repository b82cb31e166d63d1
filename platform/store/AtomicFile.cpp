/*
 * Writes and reads whole files through POSIX calls, replacing a target only by renaming a finished
 * temporary over it. Both path-based writes build a Names and end in the Write that takes one,
 * which runs WriteTemporary, KeepAsBackup if there is a backup, RenameIntoPlace and FlushFolder in
 * that order and stops at the first error. A failure before the target is replaced removes the new
 * temporary; a failed folder flush is reported with the new bytes already in place. Temporary
 * names carry the process id and a process-wide counter, which RemoveStaleTemporaries parses back
 * to find files whose writer has died.
 */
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
    // Cleared even when close() fails: the number may already belong to a file opened by another
    // thread, so the destructor must not close it again.
    _fd = -1;
    return result;
  }

 private:
  int _fd = -1;
};

// write() may take only part of the bytes: if it takes 4 of 10, the next round offers the
// remaining 6. On false, errno still holds the reason for the caller's message.
bool WriteAll(int fd, std::string_view bytes) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      // Interrupted by a signal before anything was written, so the same bytes are offered again.
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return true;
}

// For "save.json" this is ".save.json.tmp-". Names builds temporaries from it and
// RemoveStaleTemporaries recognises them by it, so both must keep using this function.
std::string TemporaryPrefix(const std::filesystem::path& path) { return "." + path.filename().string() + ".tmp-"; }

// Shared by all Names of the process, so two writes of one path never pick the same temporary
// through the same counter value until it wraps.
std::atomic<unsigned> temporaryCounter{0};

// Reads "DIGITS" in full; false on anything else (signs, spaces, overflow, nothing).
template <class Number>
bool ParseDigits(std::string_view text, Number& out) {
  // from_chars accepts a leading '-' for signed types, hence the check of the first character.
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
  // With "123-7" after the prefix the writer is 123; "123-7-1" fails because "7-1" is not all
  // digits. Zero is refused since kill() would take it as the whole process group.
  if (!ParseDigits(rest.substr(0, dash), pid) || !ParseDigits(rest.substr(dash + 1), n) || pid <= 0) return 0;
  return pid;
}

// Signal 0 delivers nothing and only tests for existence. EPERM means the process lives under
// another user, so only ESRCH counts as gone.
bool ProcessIsGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

void Count(AtomicFile::DiskOps* ops, std::uint64_t AtomicFile::DiskOps::*what) {
  if (ops != nullptr) ++(ops->*what);
}

std::filesystem::path FolderOf(const std::filesystem::path& path) {
  // A bare file name has an empty parent path, which could not be opened or listed as a folder.
  return path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
}

std::string DescribeName(std::string_view what, const std::string& name, int error) {
  return std::string(what) + " " + name + ": " + std::strerror(error);
}

// The bytes in a new temporary file (its name in temporary), flushed to disk; the folder is made
// when it is missing.
AtomicFile::WriteResult WriteTemporary(const char* temporary, const std::string& folder, std::string_view bytes,
                                       AtomicFile::DiskOps* ops) {
  // O_EXCL makes an existing file of this name an error instead of overwriting it.
  const auto create = [temporary] { return ::open(temporary, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666); };
  int fd = create();
  // The folder is made only after an open has failed for lack of it, so the usual write pays for
  // no extra check.
  if (fd < 0 && errno == ENOENT) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return {"cannot create folder " + folder + ": " + ec.message()};
    fd = create();
  }
  FileDescriptor file(fd);
  if (!file.IsOpen()) return {DescribeName("cannot create", temporary, errno)};
  const auto fail = [&](std::string_view what) {
    // Saved first because close and unlink may overwrite errno.
    const int error = errno;
    file.Close();
    ::unlink(temporary);
    return AtomicFile::WriteResult{DescribeName(what, temporary, error)};
  };
  if (!WriteAll(file.Get(), bytes)) return fail("cannot write");
  Count(ops, &AtomicFile::DiskOps::fsyncs);
  // Must come before the rename: otherwise the new name could reach the disk ahead of the bytes,
  // and a crash would leave a target that is empty or cut short.
  if (::fsync(file.Get()) != 0) return fail("cannot flush");
  if (file.Close() != 0) return fail("cannot close");
  return {};
}

AtomicFile::WriteResult RenameIntoPlace(const char* temporary, const std::string& target, AtomicFile::DiskOps* ops) {
  Count(ops, &AtomicFile::DiskOps::renames);
  if (::rename(temporary, target.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary);
    return {DescribeName("cannot rename onto", target, error)};
  }
  return {};
}

// The renames themselves are durable only once the folder's entries are on disk.
AtomicFile::WriteResult FlushFolder(const std::string& folder, AtomicFile::DiskOps* ops) {
  Count(ops, &AtomicFile::DiskOps::fsyncs);
  FileDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!directory.IsOpen() || ::fsync(directory.Get()) != 0) {
    return {DescribeName("written, but cannot flush folder", folder, errno)};
  }
  // Counted at the last step, so a write that failed anywhere earlier does not add to files.
  Count(ops, &AtomicFile::DiskOps::files);
  return {};
}

// What target holds becomes backup: a second name for the same bytes, so target never goes
// missing. Where links are refused, target itself moves to backup (the new bytes follow at once).
AtomicFile::WriteResult KeepAsBackup(const std::string& target, const std::string& backup, const char* linked,
                                     AtomicFile::DiskOps* ops) {
  Count(ops, &AtomicFile::DiskOps::renames);
  // link() refuses a name that exists, so linking straight to backup would fail once a backup is
  // there. Linking to a fresh name and renaming that over backup replaces the older backup in one
  // step.
  if (::link(target.c_str(), linked) == 0) {
    Count(ops, &AtomicFile::DiskOps::renames);
    const int renamed = ::rename(linked, backup.c_str());
    const int error = errno;
    // A rename between two names of one file does nothing and leaves the link behind.
    ::unlink(linked);
    if (renamed != 0) return {DescribeName("cannot rename onto", backup, error)};
    return {};
  }
  // An earlier backup, if there is one, stays as it is.
  if (errno == ENOENT) return {};  // nothing to keep yet
  Count(ops, &AtomicFile::DiskOps::renames);
  if (::rename(target.c_str(), backup.c_str()) != 0 && errno != ENOENT) {
    return {DescribeName("cannot rename onto", backup, errno)};
  }
  return {};
}

}  // namespace

AtomicFile::Names::Names(const std::filesystem::path& path, const std::optional<std::filesystem::path>& backup)
    : _target(path.string()), _folder(FolderOf(path).string()) {
  // An empty path or one ending in '/' has no file name. The reason is stored, and Write returns
  // it before touching the disk. Folders are compared as written, so "x/a" and "./x/b" count as
  // different; a shared folder is what lets one flush cover both renames.
  if (path.filename().empty()) {
    _invalid = "cannot write " + path.string() + ": not a file name";
  } else if (backup && (backup->filename().empty() || FolderOf(*backup) != FolderOf(path))) {
    _invalid = "cannot keep a backup of " + path.string() + " as " + backup->string() + ": not a file of its folder";
  }
  _temporaryPrefix = (FolderOf(path) / TemporaryPrefix(path)).string();
  // Room for "PID-N" in the buffers, so that building a name allocates nothing.
  _temporary.reserve(_temporaryPrefix.size() + 32);
  if (backup) {
    _backup = backup->string();
    _backupTemporaryPrefix = (FolderOf(*backup) / TemporaryPrefix(*backup)).string();
    _backupTemporary.reserve(_backupTemporaryPrefix.size() + 32);
  }
}

const char* AtomicFile::Names::NextTemporary(bool forBackup) {
  // Target and backup have separate buffers because Write still needs the first name after asking
  // for the second. A returned pointer holds only until the next call for the same buffer.
  std::string& name = forBackup ? _backupTemporary : _temporary;
  name.assign(forBackup ? _backupTemporaryPrefix : _temporaryPrefix);
  char digits[48];
  char* end = std::to_chars(digits, digits + 20, static_cast<long long>(::getpid())).ptr;
  *end++ = '-';
  end = std::to_chars(end, digits + sizeof digits, temporaryCounter.fetch_add(1)).ptr;
  name.append(digits, end);
  return name.c_str();
}

AtomicFile::WriteResult AtomicFile::Write(Names& names, std::string_view bytes, DiskOps* ops) {
  if (!names._invalid.empty()) return {names._invalid};
  const char* temporary = names.NextTemporary(false);
  // The new bytes are complete on disk before target or backup is touched, so a full disk leaves
  // both as they were.
  if (auto written = WriteTemporary(temporary, names._folder, bytes, ops); !written) return written;
  if (names.HasBackup()) {
    if (auto kept = KeepAsBackup(names._target, names._backup, names.NextTemporary(true), ops); !kept) {
      ::unlink(temporary);
      return kept;
    }
  }
  if (auto renamed = RenameIntoPlace(temporary, names._target, ops); !renamed) return renamed;
  return FlushFolder(names._folder, ops);
}

AtomicFile::WriteResult AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes, DiskOps* ops) {
  Names names(path, std::nullopt);
  return Write(names, bytes, ops);
}

AtomicFile::WriteResult AtomicFile::WriteKeepingBackup(const std::filesystem::path& path, std::string_view bytes,
                                                       const std::filesystem::path& backup, DiskOps* ops) {
  Names names(path, backup);
  return Write(names, bytes, ops);
}

std::size_t AtomicFile::RemoveStaleTemporaries(const std::filesystem::path& path) {
  const std::filesystem::path folder = FolderOf(path);
  const std::string prefix = TemporaryPrefix(path);
  const pid_t self = ::getpid();
  std::size_t removed = 0;
  std::error_code ec;
  // increment(ec) reports an error instead of throwing, and the error ends the loop with the count
  // so far.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const pid_t writer = WriterOf(name, prefix);
    if (writer == 0 || writer == self || !ProcessIsGone(writer)) continue;
    std::error_code kind;
    // is_regular_file follows links, so a symbolic link to a regular file needs the second test to
    // be left alone.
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
  // An empty file gives an empty string, not nullopt, so the result still converts to true.
  return {std::move(bytes), {}};
}

}  // namespace Engine
