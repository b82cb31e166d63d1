#include "services/logstore/RecordFile.h"

#include "services/common/StartError.h"

#include <string>
#include <system_error>

namespace Services {

namespace {

// A crash during an earlier run can leave a last line without its newline; the first new record
// must still start a line of its own.
bool EndsWithNewline(const std::filesystem::path& file) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream(std::fopen(file.c_str(), "rb"), &std::fclose);
  if (!stream || std::fseek(stream.get(), -1, SEEK_END) != 0) return true;  // missing or empty
  return std::fgetc(stream.get()) == '\n';
}

}  // namespace

RecordFile::RecordFile(const std::filesystem::path& file) : _path(file) {
  if (file.empty()) return;
  std::error_code error;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  const bool needsNewline = !EndsWithNewline(file);
  _file.reset(std::fopen(file.c_str(), "ab"));
  if (!_file) throw StartError("cannot open the log-store records file " + file.string());
  if (needsNewline) {
    std::fputc('\n', _file.get());
    std::fflush(_file.get());
  }
}

bool RecordFile::Append(const std::vector<nlohmann::ordered_json>& records) {
  if (!_file) return true;
  std::string lines;
  for (const auto& record : records) {
    lines += record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    lines += '\n';
  }
  std::lock_guard lock(_mutex);
  const bool written = std::fwrite(lines.data(), 1, lines.size(), _file.get()) == lines.size();
  return std::fflush(_file.get()) == 0 && written;
}

}  // namespace Services
