// Builds one bundle file from named assets. Entries are written sorted by name and kind with no
// timestamps, so the same assets always give the same bytes. The file is written whole or not at
// all (temporary file, then rename). Names are stored in lower case. Not thread-safe.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/bundle/BundleFormat.h"

namespace Engine {

class BundleWriter {
 public:
  // Empty text on success; refuses an empty, over-long or duplicate (name, kind).
  std::string Add(std::string_view name, BundleAssetKind kind, std::vector<std::uint8_t> bytes);

  // The bundle's bytes as they go to a file.
  std::vector<std::uint8_t> Bytes() const;
  // Writes Bytes() to path, leaving an existing file with the same bytes untouched (so build
  // tools see no change). Empty text on success.
  std::string Write(const std::filesystem::path& path) const;

  std::size_t Count() const { return _items.size(); }

 private:
  struct Item {
    std::string name;
    BundleAssetKind kind;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<Item> _items;
};

// Writes bytes to path atomically unless the file already holds exactly those bytes.
std::string WriteFileIfChanged(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

}  // namespace Engine
