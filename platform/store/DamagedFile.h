// Moving a damaged file out of the way before it is overwritten, so what it held can still be
// looked at or recovered by hand: FILE becomes "FILE.damaged-<UTC time>" (with "-2", "-3", ...
// when that name is taken). Errors are returned as text, never thrown. Thread-safe (distinct
// files).
#pragma once

#include <filesystem>
#include <string>

namespace Engine {

struct MovedAside {
  std::filesystem::path path;  // where the file is now; empty on error
  std::string error;           // empty on success
  explicit operator bool() const { return error.empty(); }
};

MovedAside MoveAsideDamaged(const std::filesystem::path& file);

}  // namespace Engine
