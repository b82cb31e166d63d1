/*
 * Reads a bundle into memory, proves its table sound and then hands out entries by name and kind.
 * Open reads the file and passes the bytes to FromBytes, which checks the header, then the table,
 * then each entry's range. Load goes through Find and RawBytes to the decoder, so an entry's own
 * checksum is tested at loading, not at opening. The later steps rely on the ranges checked in
 * FromBytes and on _loaded, which Unload clears along with the bytes.
 */
#include "platform/bundle/AssetBundle.h"

#include <algorithm>
#include <fstream>

#include "platform/bundle/AssetDecoder.h"
#include "platform/bundle/ByteOrder.h"
#include "platform/bundle/Crc32.h"

namespace Engine {

std::optional<AssetBundle> AssetBundle::Open(const std::filesystem::path& path, std::string& error) {
  std::error_code fsError;
  if (!std::filesystem::is_regular_file(path, fsError)) {
    error = "cannot open bundle " + path.string() + ": no such file";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open bundle " + path.string();
    return std::nullopt;
  }
  // Read at its size in one go: a vector grown byte by byte would hold twice the file at times.
  const auto size = std::filesystem::file_size(path, fsError);
  // A failed size query gives an empty buffer here and is reported by the test after the read.
  std::vector<std::uint8_t> bytes(fsError ? 0 : static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // The peek catches a file that grew after its size was taken; the count catches one that shrank.
  if (fsError || in.bad() || static_cast<std::size_t>(in.gcount()) != bytes.size() ||
      in.peek() != std::ifstream::traits_type::eof()) {
    error = "cannot read bundle " + path.string();
    return std::nullopt;
  }
  auto bundle = FromBytes(std::move(bytes), path.string(), error);
  // Set only on this path: Load uses a non-empty _file to choose textures that read their bytes
  // from disk again.
  if (bundle) bundle->_file = path;
  return bundle;
}

std::optional<AssetBundle> AssetBundle::FromBytes(std::vector<std::uint8_t> bytes, std::string source,
                                                  std::string& error) {
  const auto fail = [&](const std::string& why) {
    error = "bundle " + source + " is damaged: " + why;
    return std::nullopt;
  };
  const std::span<const std::uint8_t> all(bytes);
  // Has to come first: the header reads below are dereferenced without a test of their own.
  if (all.size() < BundleFormat::HeaderSize) return fail("shorter than its header");
  if (!std::equal(BundleFormat::Magic.begin(), BundleFormat::Magic.end(), all.begin())) {
    error = source + " is not an asset bundle";
    return std::nullopt;
  }
  std::size_t at = BundleFormat::Magic.size();
  const auto version = ByteOrder::Read<std::uint16_t>(all, at);
  // Read only to step over these two bytes; their value is not used.
  ByteOrder::Read<std::uint16_t>(all, at);
  const auto count = ByteOrder::Read<std::uint32_t>(all, at);
  const auto tableSize = ByteOrder::Read<std::uint32_t>(all, at);
  const auto tableCrc = ByteOrder::Read<std::uint32_t>(all, at);
  // The header checksum covers the bytes before itself, so its position is noted before it is
  // read.
  const std::size_t headerCrcAt = at;
  const auto headerCrc = ByteOrder::Read<std::uint32_t>(all, at);
  // Tested before the version, so a damaged version field is reported as damage and not as another
  // format.
  if (*headerCrc != Crc32(all.first(headerCrcAt))) return fail("header checksum mismatch");
  if (*version != BundleFormat::Version) {
    error = source + " has bundle format version " + std::to_string(*version) + ", expected " +
            std::to_string(BundleFormat::Version);
    return std::nullopt;
  }
  if (*count > BundleFormat::MaxEntries) return fail("too many entries");
  // Subtracting from the file size cannot wrap, as the file is known to hold at least a header.
  if (*tableSize > all.size() - BundleFormat::HeaderSize) return fail("entry table runs past the end (truncated?)");
  const auto table = all.subspan(BundleFormat::HeaderSize, *tableSize);
  if (Crc32(table) != *tableCrc) return fail("entry table checksum mismatch");

  AssetBundle bundle;
  std::size_t t = 0;
  for (std::uint32_t i = 0; i < *count; ++i) {
    const auto nameLength = ByteOrder::Read<std::uint16_t>(table, t);
    if (!nameLength || *nameLength == 0 || *nameLength > table.size() - t) return fail("bad entry name");
    BundleEntry entry;
    entry.name.assign(reinterpret_cast<const char*>(table.data() + t), *nameLength);
    t += *nameLength;
    const auto kind = ByteOrder::Read<std::uint8_t>(table, t);
    ByteOrder::Read<std::uint8_t>(table, t);
    const auto offset = ByteOrder::Read<std::uint64_t>(table, t);
    const auto size = ByteOrder::Read<std::uint64_t>(table, t);
    const auto crc = ByteOrder::Read<std::uint32_t>(table, t);
    if (!crc) return fail("entry table ends early");
    const auto parsedKind = kind ? BundleAssetKindFromByte(*kind) : std::nullopt;
    if (!parsedKind) return fail("unknown asset kind in entry \"" + entry.name + "\"");
    // Written as a subtraction because offset + size could overflow 64 bits. In a file of 100
    // bytes, offset 90 with size 20 is refused, since 20 is more than the 10 left.
    if (*offset > all.size() || *size > all.size() - *offset) {
      return fail("entry \"" + entry.name + "\" runs past the end of the file (truncated?)");
    }
    entry.kind = *parsedKind;
    entry.offset = *offset;
    entry.size = *size;
    entry.checksum = *crc;
    bundle._entries.push_back(std::move(entry));
  }
  // The entry count and the table size must agree: bytes left after the last entry mean that one
  // of them is wrong.
  if (t != table.size()) return fail("entry table has trailing bytes");
  bundle._source = std::move(source);
  bundle._bytes = std::move(bytes);
  bundle._loaded = true;
  return bundle;
}

// Only the query is lower-cased, so stored names have to be in lower case to match. Among
// duplicates the first in the table wins. The result points into _entries, which Unload leaves
// alone.
const BundleEntry* AssetBundle::Find(std::string_view name, BundleAssetKind kind) const {
  const std::string lower = ToLowerAscii(name);
  for (const BundleEntry& entry : _entries) {
    if (entry.kind == kind && entry.name == lower) return &entry;
  }
  return nullptr;
}

std::span<const std::uint8_t> AssetBundle::RawBytes(const BundleEntry& entry, std::string& error) const {
  // Must precede the subspan: after Unload the entry's range lies outside the empty _bytes.
  if (!_loaded) {
    error = "bundle " + _source + " was unloaded";
    return {};
  }
  // No range test here, as FromBytes made it; the entry therefore has to come from this bundle.
  // The span views _bytes and dangles after Unload.
  const auto bytes = std::span<const std::uint8_t>(_bytes).subspan(entry.offset, entry.size);
  if (Crc32(bytes) != entry.checksum) {
    error = "bundle " + _source + " is damaged: checksum mismatch in \"" + entry.name + "\"";
    return {};
  }
  return bytes;
}

std::shared_ptr<const Asset> AssetBundle::Load(std::string_view name, AssetType type, std::string& error) const {
  const BundleAssetKind kind = BundleKindOf(type);
  const BundleEntry* entry = Find(name, kind);
  if (!entry) {
    error = "bundle " + _source + " has no " + std::string(ToString(kind)) + " named \"" + ToLowerAscii(name) + "\"";
    return nullptr;
  }
  // An entry of size 0 also gives an empty span, so failure is told by the text. A fresh string is
  // used because the caller's error may still hold an older message.
  std::string rawError;
  const auto bytes = RawBytes(*entry, rawError);
  if (!rawError.empty()) {
    error = rawError;
    return nullptr;
  }
  // A picture from a file is read from it again when it is decoded: its PNG bytes are not held.
  if (kind == BundleAssetKind::Texture && !_file.empty()) {
    return DecodePngTexture(entry->name, bytes, BundleFileSpan{_file, entry->offset, entry->size, entry->checksum},
                            error);
  }
  return DecodeAsset(entry->name, kind, bytes, error);
}

void AssetBundle::Unload() {
  // Clearing alone would keep the capacity, so the memory is given back by the shrink request that
  // follows.
  _bytes.clear();
  _bytes.shrink_to_fit();
  _loaded = false;
}

}  // namespace Engine
