// The "bundle" command of the tools program: packs a data tree into asset bundles. Prints what
// it did on stdout, problems on stderr. Not thread-safe.
#pragma once

#include <string>
#include <vector>

namespace Tools {

// `bundle build SRC_DATA_DIR [MORE_SRC...] OUT_DIR`, `bundle list BUNDLE_FILE` (entries and
// checksums), `bundle deps BUNDLE_ROOT NAME` (dependencies of all levels); args start after the
// word "bundle".
// Returns 0 on success, 1 on a failure (build error, damaged bundle, unknown name), 2 on a bad
// command line.
int RunBundleCommand(const std::vector<std::string>& args);

}  // namespace Tools
