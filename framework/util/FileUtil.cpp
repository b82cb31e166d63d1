/*
 * Reads, writes, measures and lists files, with errors turned into return values. The SaveAsset
 * overloads all end in the text one, which writes through AtomicFile, and the GetAsset overloads
 * end in the path one. GetFiles calls itself for each subfolder and appends to the same list.
 */
#include "framework/util/FileUtil.h"

#include <algorithm>
#include <system_error>

#include "platform/log/Log.h"
#include "platform/store/AtomicFile.h"

namespace Qorvin {

namespace fs = std::filesystem;

// An empty directory counts as true, while a path to a regular file fails to open as a directory
// and gives false.
bool FileUtil::FileExist(const fs::path& directory) {
  std::error_code error;
  fs::directory_iterator it(directory, error);
  return !error;
}

std::int64_t FileUtil::GetFileSize(const fs::path& path) {
  std::error_code error;
  // A directory is not a regular file, so it gives -1 too.
  if (!fs::is_regular_file(path, error)) return -1;
  const auto size = fs::file_size(path, error);
  return error ? -1 : static_cast<std::int64_t>(size);
}

void FileUtil::GetFiles(const fs::path& directory, std::vector<fs::path>& list) {
  std::vector<fs::path> files;
  std::vector<fs::path> folders;
  std::error_code error;
  for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
    std::error_code typeError;
    if (it->is_directory(typeError)) {
      folders.push_back(it->path());
    } else if (it->is_regular_file(typeError)) {
      files.push_back(it->path());
    }
  }
  std::sort(files.begin(), files.end());
  std::sort(folders.begin(), folders.end());
  // Files and folders are gathered apart so that this folder's own files go in before any
  // recursion.
  list.insert(list.end(), files.begin(), files.end());
  for (const fs::path& folder : folders) GetFiles(folder, list);
}

bool FileUtil::SaveAsset(const fs::path& path, std::span<const std::uint8_t> bytes) {
  // The view carries an explicit size, so zero bytes inside the data are kept.
  return SaveAsset(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool FileUtil::SaveAsset(const fs::path& path, std::string_view text) {
  const Engine::AtomicFile::WriteResult result = Engine::AtomicFile::Write(path, text);
  if (!result) Engine::Log::Error("FileUtil: cannot write '" + path.string() + "': " + result.error);
  return result.Ok();
}

bool FileUtil::SaveAsset(const std::string& path, const std::string& name,
                         std::span<const std::uint8_t> bytes) {
  return SaveAsset(fs::path(path + "/" + name), bytes);
}

bool FileUtil::SaveAsset(const std::string& path, const std::string& name, std::string_view text) {
  return SaveAsset(fs::path(path + "/" + name), text);
}

std::optional<std::string> FileUtil::GetAsset(const fs::path& path) {
  std::error_code error;
  // Tested first so that a missing file is answered quietly, while a file that exists but fails to
  // read is logged.
  if (!fs::exists(path, error)) return std::nullopt;
  Engine::AtomicFile::ReadResult result = Engine::AtomicFile::Read(path);
  if (!result) {
    Engine::Log::Error("FileUtil: cannot read '" + path.string() + "': " + result.error);
    return std::nullopt;
  }
  // A member of a local is not moved on return by itself; without std::move the whole content
  // would be copied.
  return std::move(result.bytes);
}

std::optional<std::string> FileUtil::GetAsset(const std::string& path, const std::string& name) {
  return GetAsset(fs::path(path + "/" + name));
}

}  // namespace Qorvin
