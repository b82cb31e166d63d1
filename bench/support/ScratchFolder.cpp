/*
 * Names the folder after the given name and the process id: "ads" in process 4321 gives
 * "ads-4321".
 */
#include "bench/support/ScratchFolder.h"

#include <unistd.h>

#include <string>
#include <system_error>

namespace Bench {

ScratchFolder::ScratchFolder(std::string_view name)
    : _path(std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()))) {
  // Clears leftovers of an earlier process that had the same id.
  std::filesystem::remove_all(_path);
  std::filesystem::create_directories(_path);
}

ScratchFolder::~ScratchFolder() {
  // The error_code overload reports a failed removal without throwing from the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(_path, ignored);
}

}  // namespace Bench
