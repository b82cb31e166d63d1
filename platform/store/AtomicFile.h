// Whole-file reads and crash-safe whole-file writes. Write puts the bytes in a temporary file in
// the same folder, flushes it to disk, renames it over the target and flushes the folder, so
// after a crash or kill the target holds either the old bytes or the new ones, never a mix. A
// write killed half-way may leave its temporary file (".NAME.tmp-PID-N") beside the target, for
// RemoveStaleTemporaries to clear at the next start. Errors are returned as text, never thrown. Thread-safe (distinct files).
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class AtomicFile {
 public:
  struct ReadResult {
    std::optional<std::string> bytes;
    std::string error;  // empty when bytes are there
    explicit operator bool() const { return bytes.has_value(); }
  };
  struct WriteResult {
    std::string error;  // empty on success
    bool Ok() const { return error.empty(); }
    explicit operator bool() const { return Ok(); }
  };

  // Creates the missing folders on the way to path.
  static WriteResult Write(const std::filesystem::path& path, std::string_view bytes);
  static ReadResult Read(const std::filesystem::path& path);
  // Removes the temporary files of interrupted writes of path: regular files in its folder named
  // exactly ".NAME.tmp-PID-N" whose process is gone (this process's and a live one's may still
  // be in use and stay). Returns how many were removed; a folder it cannot read removes none.
  static std::size_t RemoveStaleTemporaries(const std::filesystem::path& path);
};

}  // namespace Engine
