/*
 * Turns command line words into one of three actions: building bundles, listing one bundle file,
 * or printing the dependencies recorded in a manifest. RunBundleCommand checks the word and the
 * argument count before choosing, so the action functions index their arguments without checking
 * again. Results go to stdout and problems to stderr, and each action returns the exit status.
 */
#include "tools/bundle/BundleCommand.h"

#include <filesystem>
#include <iostream>

#include "platform/bundle/AssetBundle.h"
#include "platform/bundle/BundleManifest.h"
#include "tools/bundle/BundleBuilder.h"

namespace Tools {

namespace fs = std::filesystem;

namespace {

int Usage() {
  std::cerr << "usage: bundle build SRC_DATA_DIR [MORE_SRC_DIR...] OUT_DIR\n"
               "         packs Prefabs/, Textures/, Materials/ and Config/ of the sources into OUT_DIR/Res/android/\n"
               "         as one bundle per asset plus the manifest bundle, and copies every other file as it is\n"
               "       bundle list BUNDLE_FILE\n"
               "         lists the entries (name, kind, size) and checks every checksum\n"
               "       bundle deps BUNDLE_ROOT BUNDLE_NAME\n"
               "         lists the bundle's dependencies of all levels from BUNDLE_ROOT/android\n";
  return 2;
}

// Needs at least three arguments: the word "build", one or more sources, and the output folder
// last. With {"build", "a", "b", "out"} the sources are a and b.
int Build(const std::vector<std::string>& args) {
  std::vector<fs::path> sources(args.begin() + 1, args.end() - 1);
  const fs::path out = args.back();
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

int List(const fs::path& file) {
  std::string error;
  const auto bundle = Engine::AssetBundle::Open(file, error);
  if (!bundle) {
    std::cerr << "bundle list: " << error << "\n";
    return 1;
  }
  int status = 0;
  for (const Engine::BundleEntry& entry : bundle->Entries()) {
    std::string entryError;
    // Only the error text matters here; the bytes are not used. A damaged entry sets the status
    // but does not stop the loop, so the entries after it are still listed.
    bundle->RawBytes(entry, entryError);
    std::cout << entry.name << "\t" << Engine::ToString(entry.kind) << "\t" << entry.size << "\t"
              << (entryError.empty() ? "ok" : "damaged") << "\n";
    if (!entryError.empty()) status = 1;
  }
  return status;
}

int Dependencies(const fs::path& root, const std::string& name) {
  std::string error;
  const auto bundle = Engine::AssetBundle::Open(root / std::string(BundleBuilder::PlatformName), error);
  // Both steps report into the same error text, so the single check below covers a bundle that did
  // not open and a manifest that could not be read from it.
  const auto manifest = bundle ? Engine::BundleManifest::FromBundle(*bundle, error) : std::nullopt;
  if (!manifest) {
    std::cerr << "bundle deps: " << error << "\n";
    return 1;
  }
  if (!manifest->Contains(name)) {
    std::cerr << "bundle deps: the manifest has no bundle \"" << Engine::ToLowerAscii(name) << "\"\n";
    return 1;
  }
  for (const std::string& dependency : manifest->GetAllDependencies(name)) std::cout << dependency << "\n";
  return 0;
}

}  // namespace

int RunBundleCommand(const std::vector<std::string>& args) {
  // The minimum of three keeps the source range in Build from being empty. A wrong count for a
  // known word ends in the usage text, like an unknown word.
  if (args.size() >= 3 && args[0] == "build") return Build(args);
  if (args.size() == 2 && args[0] == "list") return List(args[1]);
  if (args.size() == 3 && args[0] == "deps") return Dependencies(args[1], args[2]);
  return Usage();
}

}  // namespace Tools
