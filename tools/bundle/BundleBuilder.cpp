/*
 * Plans the bundles in memory, then writes them. Build lists each source folder, sorts its files
 * by top folder into bundles or loose copies, and checks the assets and names before the first
 * write. The collected bundle names then feed the dependency search, whose results go into the
 * manifest. Writing runs in the order bundles, manifest, removal of stale files, loose copies.
 * Helpers that can fail with a message return it as text, empty on success, and Build passes on
 * the first one it meets.
 */
#include "tools/bundle/BundleBuilder.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/bundle/AssetDecoder.h"
#include "platform/bundle/BundleFormat.h"
#include "platform/bundle/BundleManifest.h"
#include "platform/bundle/BundleWriter.h"
#include "platform/engine/SceneData.h"

namespace Tools {

namespace fs = std::filesystem;
using Engine::BundleAssetKind;

namespace {

// The folder is compared with its case, and the extension includes the dot.
struct FolderRule {
  std::string_view folder;
  BundleAssetKind kind;
  std::string_view extension;  // empty: any
};

// FindDependencies also uses these folder names, in lower case, as prefixes for short references,
// so a new row widens what counts as a reference.
constexpr FolderRule Rules[] = {
    {"Prefabs", BundleAssetKind::Template, ".json"},
    {"Textures", BundleAssetKind::Texture, ".png"},
    {"Materials", BundleAssetKind::Material, ".json"},
    {"Config", BundleAssetKind::Text, ""},
};

// The name is both the key that must be unique and the path below the output root. The asset name
// is just its last part, so bundles in different folders may share one.
struct PlannedBundle {
  std::string name;       // textures/gamebg/1
  std::string assetName;  // 1
  BundleAssetKind kind;
  fs::path file;
  std::vector<std::uint8_t> bytes;
};

// An empty file gives an empty vector; nullopt is kept for a file that cannot be opened or fails
// while being read.
std::optional<std::vector<std::uint8_t>> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return bytes;
}

// Looks at the first path part only, so the path must not be empty. "prefabs/a.json" matches no
// rule because of its case and is treated as a loose file.
const FolderRule* RuleFor(const fs::path& relative) {
  const std::string top = relative.begin()->string();
  for (const FolderRule& rule : Rules) {
    if (top == rule.folder) return &rule;
  }
  return nullptr;
}

// Files of a tree in a fixed (sorted) order, hidden files and folders left out.
std::string ListFiles(const fs::path& root, std::vector<fs::path>& relative) {
  std::error_code error;
  if (!fs::is_directory(root, error)) return "source folder " + root.string() + " does not exist";
  fs::recursive_directory_iterator it(root, fs::directory_options::none, error), end;
  for (; !error && it != end; it.increment(error)) {
    const fs::path rel = fs::relative(it->path(), root);
    if (rel.filename().string().starts_with(".")) {
      // Without this the walk would still enter a hidden folder and list files whose own names do
      // not start with a dot.
      if (it->is_directory()) it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file()) relative.push_back(rel);
  }
  if (error) return "cannot list " + root.string() + ": " + error.message();
  // Directory iteration has no guaranteed order; sorting keeps the processing order, and so the
  // first error reported, the same between runs.
  std::sort(relative.begin(), relative.end());
  return {};
}

// The build's own files at the top of a source tree are not data.
bool IsBuildFile(const fs::path& relative) {
  // Only a path of one part counts, so a CMakeLists.txt deeper in the tree is still handled as
  // data.
  return std::distance(relative.begin(), relative.end()) == 1 && relative.filename() == "CMakeLists.txt";
}

// Decodes the asset just to see whether that works and drops the result; the bundle later gets the
// source bytes unchanged. Text assets have no format to check and pass.
std::string CheckAsset(const PlannedBundle& bundle) {
  std::string error;
  const std::string_view text(reinterpret_cast<const char*>(bundle.bytes.data()), bundle.bytes.size());
  switch (bundle.kind) {
    case BundleAssetKind::Template:
      if (!Engine::TemplateData::Parse(text, error)) return bundle.file.string() + ": not a valid template: " + error;
      break;
    case BundleAssetKind::Texture:
      if (!Engine::DecodePngTexture(bundle.assetName, bundle.bytes, error)) return bundle.file.string() + ": " + error;
      break;
    case BundleAssetKind::Material:
      if (!Engine::DecodeMaterial(bundle.assetName, text, error)) return bundle.file.string() + ": " + error;
      break;
    case BundleAssetKind::Text: break;
  }
  return {};
}

// Iterating a JSON object yields its values, so keys are not collected as possible references.
// Numbers, booleans, null and a discarded parse result add nothing.
void CollectStrings(const nlohmann::json& value, std::vector<std::string>& out) {
  if (value.is_string()) {
    out.push_back(value.get<std::string>());
  } else if (value.is_structured()) {
    for (const auto& item : value) CollectStrings(item, out);
  }
}

// A reference is any text value naming another bundle: its full bundle name, a path ending in
// it, or a name under one of the asset folders ("Money/1" for textures/money/1).
std::vector<std::string> FindDependencies(const PlannedBundle& bundle, const std::set<std::string>& names) {
  if (bundle.kind != BundleAssetKind::Template && bundle.kind != BundleAssetKind::Material) return {};
  const nlohmann::json doc = nlohmann::json::parse(bundle.bytes, nullptr, false);
  std::vector<std::string> strings;
  CollectStrings(doc, strings);
  // The set drops repeated references and returns them in sorted order, which keeps the manifest
  // stable.
  std::set<std::string> found;
  const auto consider = [&](const std::string& candidate) {
    // An asset that mentions its own bundle does not become its own dependency.
    if (candidate != bundle.name && names.contains(candidate)) found.insert(candidate);
  };
  for (std::string text : strings) {
    // Brings the text into the form of bundle names. "\Money\1.PNG" becomes "/money/1.png", then
    // "money/1", and the folder rules below turn that into the candidate "textures/money/1".
    std::replace(text.begin(), text.end(), '\\', '/');
    text = Engine::ToLowerAscii(text);
    while (text.starts_with("/")) text.erase(0, 1);
    for (const std::string_view extension : {".png", ".json"}) {
      if (text.ends_with(extension)) text.resize(text.size() - extension.size());
    }
    if (text.empty()) continue;
    consider(text);
    for (const std::string& name : names) {
      // The added slash limits matches to whole path parts: "data/textures/money/1" matches
      // textures/money/1, while "oldtextures/money/1" does not.
      if (text.ends_with("/" + name)) consider(name);
    }
    for (const FolderRule& rule : Rules) consider(Engine::ToLowerAscii(rule.folder) + "/" + text);
  }
  return {found.begin(), found.end()};
}

// Deletes the regular files below root that are not in keep; emptied folders stay. Paths are
// compared as written, so keep must be built from the same root value. A root that does not exist
// counts as success.
std::string RemoveStale(const fs::path& root, const std::set<fs::path>& keep, std::size_t& removed) {
  std::error_code error;
  if (!fs::is_directory(root, error)) return {};
  // The list is completed before the first removal, so the iterator never walks a tree that is
  // being changed.
  std::vector<fs::path> files;
  for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
    if (it->is_regular_file()) files.push_back(it->path());
  }
  if (error) return "cannot list " + root.string() + ": " + error.message();
  for (const fs::path& file : files) {
    if (keep.contains(file)) continue;
    fs::remove(file, error);
    if (error) return "cannot remove stale " + file.string() + ": " + error.message();
    ++removed;
  }
  return {};
}

}  // namespace

// The summary is cleared first, and its bundle and loose file counts are set only on success. A
// failure during the write phase leaves the files written so far in place.
std::string BundleBuilder::Build(const std::vector<fs::path>& sources, const fs::path& out, BundleBuildSummary& summary) {
  summary = {};
  if (sources.empty()) return "no source folder";
  std::map<std::string, PlannedBundle> bundles;
  std::map<fs::path, fs::path> loose;  // relative output path -> source file

  for (const fs::path& source : sources) {
    std::vector<fs::path> files;
    if (std::string error = ListFiles(source, files); !error.empty()) return error;
    for (const fs::path& relative : files) {
      const fs::path file = source / relative;
      const FolderRule* rule = RuleFor(relative);
      if (!rule) {
        if (IsBuildFile(relative)) continue;
        const auto [at, added] = loose.emplace(relative, file);
        if (!added) return file.string() + " clashes with " + at->second.string();
        continue;
      }
      // The comparison is exact, so "Textures/a.PNG" is refused.
      if (!rule->extension.empty() && relative.extension() != rule->extension) {
        return file.string() + ": files under " + std::string(rule->folder) + "/ must be " +
               std::string(rule->extension) + " files";
      }
      fs::path withoutExtension = relative;
      withoutExtension.replace_extension();
      PlannedBundle bundle;
      // "Textures/GameBg/1.png" gives the bundle textures/gamebg/1 with the asset name 1. Since
      // case and extension are lost, Config/a.txt and Config/A.json produce the same name and are
      // caught as a clash below.
      bundle.name = Engine::ToLowerAscii(withoutExtension.generic_string());
      bundle.assetName = Engine::ToLowerAscii(withoutExtension.filename().string());
      bundle.kind = rule->kind;
      bundle.file = file;
      auto bytes = ReadFile(file);
      if (!bytes) return "cannot read " + file.string();
      bundle.bytes = std::move(*bytes);
      if (std::string error = CheckAsset(bundle); !error.empty()) return error;
      if (const auto clash = bundles.find(bundle.name); clash != bundles.end()) {
        return file.string() + " and " + clash->second.file.string() + " both make the bundle \"" + bundle.name + "\"";
      }
      bundles.emplace(bundle.name, std::move(bundle));
    }
  }

  // Dependencies can point to bundles later in the order, so the full set of names must exist
  // before the first search.
  std::set<std::string> names;
  for (const auto& entry : bundles) names.insert(entry.first);
  // A bundle file cannot also be a folder of other bundles.
  for (const std::string& name : names) {
    const auto next = names.upper_bound(name);
    if (next != names.end() && next->starts_with(name + "/")) {
      return "bundle \"" + name + "\" is also the folder of \"" + *next + "\"";
    }
  }

  const fs::path root = out / "Res" / std::string(PlatformName);
  std::set<fs::path> written;
  Engine::BundleManifest manifest;
  for (const auto& [name, bundle] : bundles) {
    Engine::BundleWriter writer;
    if (std::string error = writer.Add(bundle.assetName, bundle.kind, bundle.bytes); !error.empty()) return error;
    const fs::path target = root / name;
    if (std::string error = writer.Write(target); !error.empty()) return error;
    written.insert(target);
    manifest.Add(name, FindDependencies(bundle, names));
  }
  const std::string manifestJson = manifest.ToJson();
  Engine::BundleWriter manifestWriter;
  manifestWriter.Add(Engine::BundleFormat::ManifestAssetName, BundleAssetKind::Text,
                     std::vector<std::uint8_t>(manifestJson.begin(), manifestJson.end()));
  const fs::path manifestPath = root / std::string(PlatformName);
  if (std::string error = manifestWriter.Write(manifestPath); !error.empty()) return error;
  // The manifest must be in this set too, or RemoveStale would delete it right after it was
  // written.
  written.insert(manifestPath);
  if (std::string error = RemoveStale(root, written, summary.removedStale); !error.empty()) return error;

  for (const auto& [relative, file] : loose) {
    // A loose file under Res/ could land on a path that belongs to a bundle or the manifest.
    if ((*relative.begin()) == "Res") return file.string() + ": Res/ in the output belongs to the bundles";
    auto bytes = ReadFile(file);
    if (!bytes) return "cannot read " + file.string();
    if (std::string error = Engine::WriteFileIfChanged(out / relative, *bytes); !error.empty()) return error;
  }
  summary.bundles = bundles.size();
  summary.looseFiles = loose.size();
  return {};
}

}  // namespace Tools
