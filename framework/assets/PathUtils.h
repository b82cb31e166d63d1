// Path text helpers of the bundle loader: forward slashes, and the bundle name of a full path.
#pragma once

#include <string>
#include <string_view>

namespace Qorvin {

class PathUtils {
 public:
  // Every backslash becomes "/".
  static std::string NormalizePath(std::string_view path);
  // The normalised path with the first occurrence of root + "/" taken out: the bundle name as the
  // manifest knows it ("prefabs/money/wavemoney").
  static std::string GetAssetBundleNameWithPath(std::string_view path, std::string_view root);
  // str with its first occurrence of oldValue replaced by newValue (unchanged when there is none).
  static std::string ReplaceFirst(std::string_view str, std::string_view oldValue, std::string_view newValue);
};

}  // namespace Qorvin
