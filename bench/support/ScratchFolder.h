// An empty folder of this process under the system's temporary folder, removed with everything
// in it when the object goes: benchmark processes running at once never share or delete one
// another's files. Throws std::filesystem::filesystem_error when it cannot be made.
#pragma once

#include <filesystem>
#include <string_view>

namespace Bench {

class ScratchFolder {
 public:
  explicit ScratchFolder(std::string_view name);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return _path; }

 private:
  std::filesystem::path _path;
};

}  // namespace Bench
