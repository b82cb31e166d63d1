// An opened asset bundle: its table of entries and its bytes, read whole from one file. Opening
// checks the header and the table (magic, version, checksums, entries inside the file); loading
// an asset checks that entry's checksum and decodes it. Damage is reported as error text, never
// a crash. Loaded assets are shared values independent of the bundle: Unload() frees the
// bundle's bytes and every asset loaded so far stays valid. A picture of a bundle opened from a
// file keeps only where its bytes lie there and reads them again to decode (the install's
// bundles do not change while the game runs; one that did gives a decode error, not garbage).
// Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bundle/BundleFormat.h"
#include "platform/engine/Assets.h"

namespace Engine {

class AssetBundle {
 public:
  // Opens the bundle file at once; nothing and error set when it is missing or damaged.
  static std::optional<AssetBundle> Open(const std::filesystem::path& path, std::string& error);
  // The same from bytes already read; `source` names them in error texts.
  static std::optional<AssetBundle> FromBytes(std::vector<std::uint8_t> bytes, std::string source, std::string& error);

  const std::string& Source() const { return _source; }
  const std::vector<BundleEntry>& Entries() const { return _entries; }
  const BundleEntry* Find(std::string_view name, BundleAssetKind kind) const;
  bool IsLoaded() const { return _loaded; }

  // The named asset (name compared in lower case) of that type, or nullptr and error set when
  // there is none, it is of another kind, its bytes are damaged or the bundle was unloaded.
  std::shared_ptr<const Asset> Load(std::string_view name, AssetType type, std::string& error) const;
  template <class T>
  std::shared_ptr<const T> LoadAs(std::string_view name, std::string& error) const {
    return std::static_pointer_cast<const T>(Load(name, T::StaticType, error));
  }
  // The entry's raw bytes after a checksum check; empty and error set on failure.
  std::span<const std::uint8_t> RawBytes(const BundleEntry& entry, std::string& error) const;

  // Frees the bundle's bytes; assets loaded from it live on.
  void Unload();

 private:
  AssetBundle() = default;

  std::string _source;
  std::filesystem::path _file;  // empty when made from bytes
  std::vector<std::uint8_t> _bytes;
  std::vector<BundleEntry> _entries;
  bool _loaded = false;
};

}  // namespace Engine
