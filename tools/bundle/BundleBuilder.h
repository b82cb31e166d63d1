// Packs a source data tree into the read-only data folder: every asset under Prefabs/,
// Textures/, Materials/ and Config/ becomes its own bundle at Res/android/<lower-case path
// without extension>, the manifest bundle Res/android/android lists every bundle with the
// bundles its asset refers to, and every other file is copied as it is. The same input always
// gives the same bytes; files whose bytes did not change are not rewritten. Bad input (unknown
// file kinds, broken JSON or PNG, clashing names) fails the build with a message naming the
// file. Not thread-safe.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Tools {

struct BundleBuildSummary {
  std::size_t bundles = 0;
  std::size_t looseFiles = 0;
  std::size_t removedStale = 0;
};

class BundleBuilder {
 public:
  static constexpr std::string_view PlatformName = "android";

  // Sources are read in order; two sources giving the same bundle or loose file is an error.
  // Empty text on success.
  std::string Build(const std::vector<std::filesystem::path>& sources, const std::filesystem::path& out,
                    BundleBuildSummary& summary);
};

}  // namespace Tools
