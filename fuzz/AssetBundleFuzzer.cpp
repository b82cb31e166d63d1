// The asset bundle reader on any bytes: a bundle is opened or refused with an error text, and
// every entry of an opened bundle loads as its kind or is refused, never a crash. Random bytes
// almost never carry valid checksums, so each input is also tried with its magic, version and
// every checksum made right, which takes the table and the asset decoders past the checks.
// Opened bundles are also read as the manifest bundle.
#include "platform/bundle/AssetBundle.h"
#include "platform/bundle/BundleManifest.h"
#include "platform/bundle/ByteOrder.h"
#include "platform/bundle/Crc32.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

void Put32(Bytes& bytes, std::size_t at, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The same layout the reader expects (see BundleFormat.h): header fields at fixed offsets, then
// entries of {u16 name length, name, u8 kind, u8 spare, u64 offset, u64 size, u32 CRC}.
Bytes WithValidChecks(Bytes bytes) {
  using namespace Engine;
  if (bytes.size() < BundleFormat::HeaderSize) return bytes;
  std::copy(BundleFormat::Magic.begin(), BundleFormat::Magic.end(), bytes.begin());
  bytes[4] = static_cast<std::uint8_t>(BundleFormat::Version);
  bytes[5] = static_cast<std::uint8_t>(BundleFormat::Version >> 8);
  const std::span<const std::uint8_t> all(bytes);
  std::size_t at = 8;
  const std::uint32_t count = *ByteOrder::Read<std::uint32_t>(all, at);
  const std::uint32_t tableSize =
      std::min<std::uint64_t>(*ByteOrder::Read<std::uint32_t>(all, at), bytes.size() - BundleFormat::HeaderSize);
  Put32(bytes, 12, tableSize);
  const std::size_t tableEnd = BundleFormat::HeaderSize + tableSize;
  std::size_t t = BundleFormat::HeaderSize;
  for (std::uint32_t i = 0; i < count; ++i) {
    const auto table = std::span<const std::uint8_t>(bytes).first(tableEnd);
    const auto nameLength = ByteOrder::Read<std::uint16_t>(table, t);
    if (!nameLength) break;
    t += *nameLength + 2;
    const auto offset = ByteOrder::Read<std::uint64_t>(table, t);
    const auto size = ByteOrder::Read<std::uint64_t>(table, t);
    if (!offset || !size || tableEnd - t < 4) break;
    if (*offset <= bytes.size() && *size <= bytes.size() - *offset) {
      Put32(bytes, t, Crc32(std::span<const std::uint8_t>(bytes).subspan(*offset, *size)));
    }
    t += 4;
  }
  Put32(bytes, 16, Crc32(std::span<const std::uint8_t>(bytes).subspan(BundleFormat::HeaderSize, tableSize)));
  Put32(bytes, 20, Crc32(std::span<const std::uint8_t>(bytes).first(20)));
  return bytes;
}

Engine::AssetType TypeOf(Engine::BundleAssetKind kind) {
  switch (kind) {
    case Engine::BundleAssetKind::Template: return Engine::AssetType::Template;
    case Engine::BundleAssetKind::Texture: return Engine::AssetType::Texture;
    case Engine::BundleAssetKind::Material: return Engine::AssetType::Material;
    case Engine::BundleAssetKind::Text: return Engine::AssetType::Text;
  }
  std::abort();
}

void OpenAndLoadAll(Bytes bytes) {
  std::string error;
  auto bundle = Engine::AssetBundle::FromBytes(std::move(bytes), "fuzz", error);
  if (!bundle) {
    if (error.empty()) std::abort();
    return;
  }
  std::vector<std::shared_ptr<const Engine::Asset>> loaded;
  for (const Engine::BundleEntry& entry : bundle->Entries()) {
    std::string loadError;
    auto asset = bundle->Load(entry.name, TypeOf(entry.kind), loadError);
    if (!asset && loadError.empty()) std::abort();
    if (asset) loaded.push_back(std::move(asset));
  }
  std::string manifestError;
  Engine::BundleManifest::FromBundle(*bundle, manifestError);
  // Loaded assets outlive the bundle's bytes.
  bundle->Unload();
  for (const auto& asset : loaded) {
    if (asset->Name().empty()) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Engine::Log::SetStderr(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Bytes bytes(data, data + size);
  OpenAndLoadAll(bytes);
  OpenAndLoadAll(WithValidChecks(bytes));
  Engine::Log::ClearRecent();
  return 0;
}
