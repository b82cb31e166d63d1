// Whole-file helpers over the engine's files: reads, sizes, tree listings, and writes that go
// through AtomicFile (missing folders made, the old file or the new one after a crash, never a
// torn one). Failures are answered (false, -1, nullopt) and logged as errors, never thrown.
// Listings are sorted by name within each folder. Safe on any thread for distinct files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Qorvin {

class FileUtil {
 public:
  // The directory exists and its entries could be listed.
  static bool FileExist(const std::filesystem::path& directory);
  // The size in bytes, -1 when there is no such file.
  static std::int64_t GetFileSize(const std::filesystem::path& path);
  // Appends every file of the tree: a folder's own files, then each subfolder's.
  static void GetFiles(const std::filesystem::path& directory,
                       std::vector<std::filesystem::path>& list);

  // Creates or replaces the file; text is written as its UTF-8 bytes.
  static bool SaveAsset(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
  static bool SaveAsset(const std::filesystem::path& path, std::string_view text);
  static bool SaveAsset(const std::string& path, const std::string& name,
                        std::span<const std::uint8_t> bytes);
  static bool SaveAsset(const std::string& path, const std::string& name, std::string_view text);

  // The file's bytes, or nullopt when it does not exist (or cannot be read, which is logged).
  static std::optional<std::string> GetAsset(const std::filesystem::path& path);
  static std::optional<std::string> GetAsset(const std::string& path, const std::string& name);
};

}  // namespace Qorvin
