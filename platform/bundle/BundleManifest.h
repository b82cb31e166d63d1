// The list of every bundle and the bundles each one depends on, kept as the asset
// "assetbundlemanifest" (JSON text) in the bundle named after the platform folder. Names are
// lower case. Lookups of unknown bundles give empty lists. Plain value; any thread.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bundle/AssetBundle.h"

namespace Engine {

class BundleManifest {
 public:
  // {"bundles": {"name": ["dependency", ...], ...}}; nothing and error set on bad text.
  static std::optional<BundleManifest> Parse(std::string_view json, std::string& error);
  static std::optional<BundleManifest> FromBundle(const AssetBundle& bundle, std::string& error);
  // The same every time for the same content (sorted, fixed layout).
  std::string ToJson() const;

  // Adds or replaces a bundle with its direct dependencies (kept sorted, without duplicates).
  void Add(std::string_view bundle, std::vector<std::string> dependencies);

  bool Contains(std::string_view bundle) const;
  std::vector<std::string> AllBundles() const;
  std::vector<std::string> GetDirectDependencies(std::string_view bundle) const;
  // Dependencies of every level, each once, a dependency before the bundles that need it; the
  // bundle itself is not listed, and a cycle is cut where it closes.
  std::vector<std::string> GetAllDependencies(std::string_view bundle) const;

 private:
  std::map<std::string, std::vector<std::string>, std::less<>> _bundles;
};

}  // namespace Engine
