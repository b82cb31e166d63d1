/*
 * Collects named assets and serialises them as header, entry table and data, then puts the result
 * on disk. Add keeps the names lower case and the (name, kind) pairs unique, which gives Bytes() a
 * total order to sort by. Write passes those bytes to WriteFileIfChanged, which compares them with
 * the present file before replacing it. Errors come back as text, and empty text means success.
 */
#include "platform/bundle/BundleWriter.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/bundle/ByteOrder.h"
#include "platform/bundle/Crc32.h"

namespace Engine {

std::string BundleWriter::Add(std::string_view name, BundleAssetKind kind, std::vector<std::uint8_t> bytes) {
  if (name.empty()) return "an asset needs a name";
  // The limit also keeps the length within the 16-bit field that Bytes() writes for it.
  if (name.size() > BundleFormat::MaxNameLength) return "asset name too long: " + std::string(name.substr(0, 40)) + "...";
  std::string lower = ToLowerAscii(name);
  for (const Item& item : _items) {
    // The same name is allowed again under another kind, so both parts of the key are compared.
    if (item.name == lower && item.kind == kind) {
      return "two " + std::string(ToString(kind)) + " assets named \"" + lower + "\" in one bundle";
    }
  }
  _items.push_back({std::move(lower), kind, std::move(bytes)});
  return {};
}

std::vector<std::uint8_t> BundleWriter::Bytes() const {
  // Sorts pointers, so that the assets' bytes are not copied and _items keeps its order in this
  // const method.
  std::vector<const Item*> sorted;
  for (const Item& item : _items) sorted.push_back(&item);
  std::sort(sorted.begin(), sorted.end(), [](const Item* a, const Item* b) {
    return a->name != b->name ? a->name < b->name : a->kind < b->kind;
  });

  std::size_t tableSize = 0;
  // Must match the fields appended below: name length, name, kind, a zero byte, offset, size and
  // checksum, which is 24 bytes plus the name.
  for (const Item* item : sorted) tableSize += 2 + item->name.size() + 2 + 8 + 8 + 4;
  // Offsets count from the start of the file, so the table's size has to be known before its first
  // entry is written. A single asset named "ui" has a 26-byte table and its data starts at 24 + 26
  // = 50.
  std::uint64_t offset = BundleFormat::HeaderSize + tableSize;

  std::vector<std::uint8_t> table;
  table.reserve(tableSize);
  for (const Item* item : sorted) {
    ByteOrder::Append<std::uint16_t>(table, static_cast<std::uint16_t>(item->name.size()));
    table.insert(table.end(), item->name.begin(), item->name.end());
    ByteOrder::Append<std::uint8_t>(table, static_cast<std::uint8_t>(item->kind));
    ByteOrder::Append<std::uint8_t>(table, 0);
    ByteOrder::Append<std::uint64_t>(table, offset);
    ByteOrder::Append<std::uint64_t>(table, item->bytes.size());
    ByteOrder::Append<std::uint32_t>(table, Crc32(item->bytes));
    offset += item->bytes.size();
  }

  std::vector<std::uint8_t> out(BundleFormat::Magic.begin(), BundleFormat::Magic.end());
  ByteOrder::Append<std::uint16_t>(out, BundleFormat::Version);
  ByteOrder::Append<std::uint16_t>(out, 0);
  ByteOrder::Append<std::uint32_t>(out, static_cast<std::uint32_t>(sorted.size()));
  ByteOrder::Append<std::uint32_t>(out, static_cast<std::uint32_t>(table.size()));
  ByteOrder::Append<std::uint32_t>(out, Crc32(table));
  // Covers the 20 header bytes written so far, and its own 4 bytes complete the 24. The table's
  // checksum is among those 20, so it must be appended first.
  ByteOrder::Append<std::uint32_t>(out, Crc32(out));
  out.insert(out.end(), table.begin(), table.end());
  // Has to follow the same sorted order as the table, or the offsets would point at other assets'
  // data.
  for (const Item* item : sorted) out.insert(out.end(), item->bytes.begin(), item->bytes.end());
  return out;
}

std::string BundleWriter::Write(const std::filesystem::path& path) const { return WriteFileIfChanged(path, Bytes()); }

std::string WriteFileIfChanged(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  {
    // The inner scope closes this file before the rename below, which on Windows can fail while
    // the target is open.
    std::ifstream existing(path, std::ios::binary);
    if (existing) {
      const std::vector<std::uint8_t> old{std::istreambuf_iterator<char>(existing), std::istreambuf_iterator<char>()};
      if (old == bytes) return {};
    }
  }
  std::error_code error;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
  if (error) return "cannot create folder for " + path.string() + ": " + error.message();
  std::filesystem::path temporary = path;
  // The temporary file sits in the target's folder, so the rename stays within one file system.
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushing before the check brings out write errors that would otherwise stay hidden in the
    // stream's buffer.
    out.flush();
    if (!out) {
      out.close();
      std::filesystem::remove(temporary, error);
      return "cannot write " + path.string();
    }
  }
  std::filesystem::rename(temporary, path, error);
  if (error) {
    // A separate code keeps the rename's error for the message below.
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return "cannot write " + path.string() + ": " + error.message();
  }
  return {};
}

}  // namespace Engine
