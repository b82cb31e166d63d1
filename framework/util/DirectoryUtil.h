// Folder helpers: creation, the subfolder test and tree listings (sorted by name within each
// folder). Failures are answered and logged as errors, never thrown. Safe on any thread.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Qorvin {

class DirectoryUtil {
 public:
  // Creates the folder and the folders above it when missing; false (logged) when it cannot.
  static bool CreateDirectory(const std::filesystem::path& path);
  // The folder exists and holds at least one subfolder.
  static bool SubDirectoryExist(const std::filesystem::path& directory);
  // Creates every folder along a "/"-separated path and returns the path rebuilt without empty
  // segments ("a//b/" -> "a/b"); a leading "/" stays, so an absolute path stays absolute.
  static std::string GetDirectoryPath(std::string_view path);
  // Appends every subfolder of the tree, each folder before its own subfolders.
  static void GetDirectorys(const std::filesystem::path& directory,
                            std::vector<std::filesystem::path>& list);
};

}  // namespace Qorvin
