// A fresh folder under the system's temporary folder for one test, named after the process and
// a counter so tests running in parallel never share one; removed with everything in it when
// the object goes. Header only.
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace Testing {

class TempFolder {
 public:
  explicit TempFolder(std::string_view prefix = "noteswipe-test") {
    static std::atomic<int> counter = 0;
    _path = std::filesystem::temp_directory_path() /
            (std::string(prefix) + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(_path);
  }
  ~TempFolder() {
    std::error_code error;
    std::filesystem::remove_all(_path, error);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return _path; }

 private:
  std::filesystem::path _path;
};

}  // namespace Testing
