// The bundle manifest reader on any text: a manifest is read or refused with an error text; what
// it reads writes back as text that reads as the same manifest, and every bundle's dependency
// walk ends (cycles are cut) without listing the bundle itself.
#include "platform/bundle/BundleManifest.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto manifest = Engine::BundleManifest::Parse(text, error);
  if (!manifest) {
    if (error.empty()) std::abort();
    return 0;
  }
  const std::string written = manifest->ToJson();
  const auto reread = Engine::BundleManifest::Parse(written, error);
  if (!reread || reread->ToJson() != written) std::abort();
  for (const std::string& bundle : manifest->AllBundles()) {
    const auto all = manifest->GetAllDependencies(bundle);
    if (std::find(all.begin(), all.end(), bundle) != all.end()) std::abort();
    for (const std::string& direct : manifest->GetDirectDependencies(bundle)) {
      if (direct != bundle && std::find(all.begin(), all.end(), direct) == all.end()) std::abort();
    }
  }
  return 0;
}
