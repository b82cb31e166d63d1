#include "tools/bundle/BundleCommand.h"

#include <filesystem>
#include <iostream>

#include "tools/bundle/BundleBuilder.h"

namespace Tools {

int RunBundleCommand(const std::vector<std::string>& args) {
  if (args.size() < 3 || args[0] != "build") {
    std::cerr << "usage: bundle build SRC_DATA_DIR [MORE_SRC_DIR...] OUT_DIR\n"
                 "  packs Prefabs/, Textures/, Materials/ and Config/ of the sources into OUT_DIR/Res/android/\n"
                 "  as one bundle per asset plus the manifest bundle, and copies every other file as it is\n";
    return 2;
  }
  std::vector<std::filesystem::path> sources(args.begin() + 1, args.end() - 1);
  const std::filesystem::path out = args.back();
  BundleBuildSummary summary;
  const std::string error = BundleBuilder().Build(sources, out, summary);
  if (!error.empty()) {
    std::cerr << "bundle build failed: " << error << "\n";
    return 1;
  }
  std::cout << "bundle build: " << summary.bundles << " bundles and the manifest in " << (out / "Res" / "android").string()
            << ", " << summary.looseFiles << " loose files";
  if (summary.removedStale > 0) std::cout << ", " << summary.removedStale << " stale bundles removed";
  std::cout << "\n";
  return 0;
}

}  // namespace Tools
