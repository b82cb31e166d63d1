/*
 * Creates and lists folders through the std::filesystem calls that report by error_code. Both
 * SubDirectoryExist and GetDirectorys rest on SortedSubfolders, which yields an empty list for a
 * folder that is missing or cannot be opened. GetDirectoryPath calls CreateDirectory for each
 * growing prefix of its path.
 */
#include "framework/util/DirectoryUtil.h"

#include <algorithm>
#include <system_error>

#include "platform/log/Log.h"

namespace Qorvin {

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> SortedSubfolders(const fs::path& directory) {
  std::vector<fs::path> folders;
  std::error_code error;
  for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
    // A separate code, so an entry whose type cannot be read is skipped without ending the loop.
    std::error_code typeError;
    if (it->is_directory(typeError)) folders.push_back(it->path());
  }
  std::sort(folders.begin(), folders.end());
  return folders;
}

}  // namespace

bool DirectoryUtil::CreateDirectory(const fs::path& path) {
  std::error_code error;
  fs::create_directories(path, error);
  // create_directories also returns false for a folder that already exists, so the outcome is
  // tested here instead.
  if (error || !fs::is_directory(path, error)) {
    Engine::Log::Error("DirectoryUtil: cannot create folder '" + path.string() + "': " +
                       error.message());
    return false;
  }
  return true;
}

bool DirectoryUtil::SubDirectoryExist(const fs::path& directory) {
  return !SortedSubfolders(directory).empty();
}

std::string DirectoryUtil::GetDirectoryPath(std::string_view path) {
  std::string rebuilt = path.starts_with('/') ? "/" : "";
  std::size_t start = 0;
  while (start <= path.size()) {
    // After the last slash find gives npos; min turns that into the path's end, and start then
    // passes size and ends the loop.
    const std::size_t end = std::min(path.find('/', start), path.size());
    if (end > start) {
      if (!rebuilt.empty() && rebuilt.back() != '/') rebuilt += '/';
      rebuilt += path.substr(start, end - start);
      // A failure is only logged; the walk goes on and the full path is still returned.
      CreateDirectory(rebuilt);
    }
    start = end + 1;
  }
  return rebuilt;
}

void DirectoryUtil::GetDirectorys(const fs::path& directory, std::vector<fs::path>& list) {
  for (const fs::path& folder : SortedSubfolders(directory)) {
    list.push_back(folder);
    GetDirectorys(folder, list);
  }
}

}  // namespace Qorvin
