// Turns an entry's bytes into an engine asset of its kind: templates from JSON text, textures
// from PNG bytes, materials from small JSON ({"kind": "Grey", "color": "#RRGGBBAA"}), texts as
// they are. A texture keeps its PNG bytes and is decoded by libpng (to RGBA8: straight into the
// pixels for 8-bit RGBA files, through its transforms for every other kind) only when its pixels
// are first wanted; loading checks the file's structure and checksums so damage is still an
// error here. Bad bytes give nullptr and an error text, never an exception. Main thread only;
// the later decodes may run on any thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "platform/bundle/BundleFormat.h"
#include "platform/engine/Assets.h"

namespace Engine {

std::shared_ptr<const Asset> DecodeAsset(const std::string& name, BundleAssetKind kind,
                                         std::span<const std::uint8_t> bytes, std::string& error);

// Larger pictures are refused rather than decoded (no device draws them anyway).
inline constexpr std::uint32_t MaxTextureSide = 8192;

// Not decoded yet: see Texture::Pixels(). The texture keeps a copy of the bytes.
std::shared_ptr<const Texture> DecodePngTexture(const std::string& name, std::span<const std::uint8_t> bytes,
                                                std::string& error);

// Where an entry's bytes lie in a bundle file.
struct BundleFileSpan {
  std::filesystem::path file;
  std::uint64_t offset = 0;
  std::uint64_t size = 0;
  std::uint32_t checksum = 0;
};

// The same for bytes that lie in a bundle file: the texture keeps only where they are and reads
// them again for each decode (a file changed since then gives the decode error).
std::shared_ptr<const Texture> DecodePngTexture(const std::string& name, std::span<const std::uint8_t> bytes,
                                                BundleFileSpan from, std::string& error);
std::shared_ptr<const Material> DecodeMaterial(const std::string& name, std::string_view json, std::string& error);

}  // namespace Engine
