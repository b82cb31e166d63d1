/*
 * Rewrites path text without touching the file system.
 */
#include "framework/assets/PathUtils.h"

#include <algorithm>

namespace Qorvin {

std::string PathUtils::NormalizePath(std::string_view path) {
  std::string normalised(path);
  std::replace(normalised.begin(), normalised.end(), '\\', '/');
  return normalised;
}

std::string PathUtils::GetAssetBundleNameWithPath(std::string_view path, std::string_view root) {
  std::string prefix(root);
  prefix += '/';
  // Only path is normalised, so root must already use forward slashes and have no trailing one:
  // "Res/android" turns "Res\android\prefabs\a" into "prefabs/a".
  return ReplaceFirst(NormalizePath(path), prefix, "");
}

std::string PathUtils::ReplaceFirst(std::string_view str, std::string_view oldValue, std::string_view newValue) {
  std::string result(str);
  // An empty search text would match at position 0 and insert newValue there.
  if (oldValue.empty()) return result;
  const std::size_t at = result.find(oldValue);
  if (at != std::string::npos) result.replace(at, oldValue.size(), newValue);
  return result;
}

}  // namespace Qorvin
