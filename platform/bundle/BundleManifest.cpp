/*
 * Holds the dependency graph between bundles, turns it to and from JSON and answers queries on it.
 * Text read from a bundle's manifest asset goes through Parse, which checks its shape and passes
 * each bundle to Add. Add brings names and lists into one normal form, and the lookups fold their
 * argument the same way, so letter case does not matter to callers.
 */
#include "platform/bundle/BundleManifest.h"

#include <algorithm>
#include <functional>
#include <set>

#include <nlohmann/json.hpp>

namespace Engine {

std::optional<BundleManifest> BundleManifest::Parse(std::string_view json, std::string& error) {
  // With exceptions turned off, malformed text gives a discarded value, which is not an object and
  // so fails the next check.
  const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  // The order matters: indexing a const JSON object with a missing key is undefined, so contains()
  // has to come first.
  if (!doc.is_object() || !doc.contains("bundles") || !doc["bundles"].is_object()) {
    error = "bundle manifest is not {\"bundles\": {...}}";
    return std::nullopt;
  }
  BundleManifest manifest;
  for (const auto& [name, dependencies] : doc["bundles"].items()) {
    if (!dependencies.is_array()) {
      error = "bundle manifest: dependencies of \"" + name + "\" are not a list";
      return std::nullopt;
    }
    std::vector<std::string> names;
    for (const auto& dependency : dependencies) {
      if (!dependency.is_string()) {
        error = "bundle manifest: a dependency of \"" + name + "\" is not a name";
        return std::nullopt;
      }
      names.push_back(dependency.get<std::string>());
    }
    // Keys that differ only in case become one bundle here, and the later one replaces the
    // earlier.
    manifest.Add(name, std::move(names));
  }
  return manifest;
}

std::optional<BundleManifest> BundleManifest::FromBundle(const AssetBundle& bundle, std::string& error) {
  const auto text = bundle.LoadAs<TextAsset>(BundleFormat::ManifestAssetName, error);
  if (!text) return std::nullopt;
  return Parse(text->Text(), error);
}

std::string BundleManifest::ToJson() const {
  // ordered_json keeps insertion order and _bundles iterates sorted by name, which makes the
  // output repeatable.
  nlohmann::ordered_json bundles = nlohmann::ordered_json::object();
  for (const auto& [name, dependencies] : _bundles) bundles[name] = dependencies;
  nlohmann::ordered_json doc;
  doc["bundles"] = std::move(bundles);
  return doc.dump(1) + "\n";
}

void BundleManifest::Add(std::string_view bundle, std::vector<std::string> dependencies) {
  for (std::string& dependency : dependencies) dependency = ToLowerAscii(dependency);
  // std::unique drops only neighbouring duplicates, so the list is lowered first, then sorted:
  // "UI", "a", "ui" ends as "a", "ui".
  std::sort(dependencies.begin(), dependencies.end());
  dependencies.erase(std::unique(dependencies.begin(), dependencies.end()), dependencies.end());
  _bundles[ToLowerAscii(bundle)] = std::move(dependencies);
}

bool BundleManifest::Contains(std::string_view bundle) const { return _bundles.contains(ToLowerAscii(bundle)); }

std::vector<std::string> BundleManifest::AllBundles() const {
  std::vector<std::string> names;
  for (const auto& entry : _bundles) names.push_back(entry.first);
  return names;
}

std::vector<std::string> BundleManifest::GetDirectDependencies(std::string_view bundle) const {
  const auto found = _bundles.find(ToLowerAscii(bundle));
  return found == _bundles.end() ? std::vector<std::string>{} : found->second;
}

std::vector<std::string> BundleManifest::GetAllDependencies(std::string_view bundle) const {
  const std::string root = ToLowerAscii(bundle);
  std::vector<std::string> ordered;
  // The root counts as visited from the start, so a cycle back to it does not list it: with a -> b
  // -> a, asking for a gives just b.
  std::set<std::string, std::less<>> visited{root};
  const std::function<void(const std::string&)> visit = [&](const std::string& name) {
    const auto found = _bundles.find(name);
    // A dependency with no entry of its own ends the descent here but is still listed by the
    // caller's push_back.
    if (found == _bundles.end()) return;
    for (const std::string& dependency : found->second) {
      if (!visited.insert(dependency).second) continue;
      visit(dependency);
      // Pushed after its own dependencies. With a -> b, c and b -> c, asking for a gives c, b: c
      // is reached through b first and skipped the second time.
      ordered.push_back(dependency);
    }
  };
  visit(root);
  return ordered;
}

}  // namespace Engine
