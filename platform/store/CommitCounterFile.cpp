/*
 * Stores one number as fixed-width text and reads it back strictly. Open keeps a descriptor that
 * Write reuses at offset 0, while Read goes by path and needs no open object.
 */
#include "platform/store/CommitCounterFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>

#include "platform/store/AtomicFile.h"

namespace Engine {

std::optional<std::uint64_t> CommitCounterFile::Read(const std::filesystem::path& file) {
  const auto read = AtomicFile::Read(file);
  if (!read || read.bytes->size() != Size || read.bytes->back() != '\n') return std::nullopt;
  std::uint64_t count = 0;
  const char* first = read.bytes->data();
  const char* last = first + Size - 1;
  const auto [end, error] = std::from_chars(first, last, count);
  // Twenty digits can exceed 64 bits: 18446744073709551616 gives a range error and so nullopt, not
  // a wrapped count.
  if (error != std::errc() || end != last || *first < '0' || *first > '9') return std::nullopt;
  return count;
}

CommitCounterFile::~CommitCounterFile() {
  if (_fd >= 0) ::close(_fd);
}

bool CommitCounterFile::Open(const std::filesystem::path& file) {
  if (_fd >= 0) ::close(_fd);
  _fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  // Makes the next Write trim the newly opened file to Size.
  _sized = false;
  return _fd >= 0;
}

bool CommitCounterFile::Write(std::uint64_t count) {
  if (_fd < 0) return false;
  // One byte more for snprintf's terminator, which pwrite leaves out.
  char text[Size + 1];
  std::snprintf(text, sizeof text, "%020llu\n", static_cast<unsigned long long>(count));
  if (::pwrite(_fd, text, Size, 0) != static_cast<ssize_t>(Size)) return false;
  // A file of another length (not ours) is cut once; later writes keep the length.
  if (!_sized) _sized = ::ftruncate(_fd, Size) == 0;
  return _sized;
}

}  // namespace Engine
