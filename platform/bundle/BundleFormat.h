// The asset bundle file format shared by the reader and the writer (see docs/bundles.md):
// a 24-byte header with magic, version and checksums, a table of entries (name, kind, offset,
// size, CRC-32) and the entries' bytes. All integers little-endian. Pure data, any thread.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Assets.h"

namespace Engine {

namespace BundleFormat {

inline constexpr std::array<std::uint8_t, 4> Magic{'N', 'S', 'W', 'B'};
inline constexpr std::uint16_t Version = 1;
inline constexpr std::size_t HeaderSize = 24;
// Far above any real bundle; a larger count or name is damage, not data.
inline constexpr std::uint32_t MaxEntries = 1u << 16;
inline constexpr std::size_t MaxNameLength = 1024;
// The manifest bundle's one entry.
inline constexpr std::string_view ManifestAssetName = "assetbundlemanifest";

}  // namespace BundleFormat

// Stored as one byte; the values are part of the file format.
enum class BundleAssetKind : std::uint8_t { Template = 1, Texture = 2, Material = 3, Text = 4 };

std::string_view ToString(BundleAssetKind kind);
std::optional<BundleAssetKind> BundleAssetKindFromByte(std::uint8_t value);
BundleAssetKind BundleKindOf(AssetType type);

struct BundleEntry {
  std::string name;  // lower case
  BundleAssetKind kind = BundleAssetKind::Text;
  std::uint64_t offset = 0;  // from the start of the file
  std::uint64_t size = 0;
  std::uint32_t checksum = 0;  // CRC-32 of the entry's bytes
};

// Bundle and asset names are looked up in lower case (ASCII), as the path rules make them.
std::string ToLowerAscii(std::string_view text);

}  // namespace Engine
