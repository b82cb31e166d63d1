#include "sdk/redeem/RdmBase.h"

#include "sdk/redeem/RdmSdk.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace RdmNS {
namespace {

std::filesystem::path PathOf(const std::string& filename) { return RdmSdk::Settings().dataFolder / filename; }

std::system_error Failure(const std::string& what) { return std::system_error(errno, std::generic_category(), what); }

// Temporary file, flushed to disk, renamed over the old one: a crash leaves the old or the new
// content, never a torn file.
void WriteAtomically(const std::filesystem::path& path, const std::string& data) {
  std::filesystem::create_directories(path.parent_path());
  const std::filesystem::path temporary = path.string() + ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw Failure("cannot create " + temporary.string());
  std::size_t written = 0;
  while (written < data.size()) {
    const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const auto error = Failure("cannot write " + temporary.string());
      ::close(fd);
      ::unlink(temporary.c_str());
      throw error;
    }
    written += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    const auto error = Failure("cannot flush " + temporary.string());
    ::unlink(temporary.c_str());
    throw error;
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const auto error = Failure("cannot replace " + path.string());
    ::unlink(temporary.c_str());
    throw error;
  }
}

}  // namespace

void RdmBase::SaveFile(const std::string& filename, const std::string& data) {
  try {
    WriteAtomically(PathOf(filename), data);
  } catch (const std::exception& error) {
    LogException("save file to " + filename + "catch exception", error);
  }
}

std::optional<std::string> RdmBase::LoadFile(const std::string& filename) {
  const std::filesystem::path path = PathOf(filename);
  std::error_code missing;
  if (!std::filesystem::exists(path, missing)) return std::nullopt;
  try {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Failure("cannot open " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw Failure("cannot read " + path.string());
    return text.str();
  } catch (const std::exception& error) {
    LogException("read file with " + filename + "catch exception", error);
    return std::nullopt;
  }
}

}  // namespace RdmNS
