/*
 * Computes CRC-32 a byte at a time from a 256-entry table built at compile time.
 */
#include "platform/bundle/Crc32.h"

#include <array>

namespace Engine {

namespace {

constexpr std::array<std::uint32_t, 256> MakeTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    // Works low bit first: 128 shifts down to 1 in seven rounds, and the eighth makes entry 128
    // equal to 0xEDB88320.
    for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}

constexpr auto Table = MakeTable();

}  // namespace

std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t previous) {
  // Undoes the final inversion of an earlier call, so a checksum can continue over several pieces:
  // Crc32(b, Crc32(a)) equals the CRC of a followed by b.
  std::uint32_t c = previous ^ 0xFFFFFFFFu;
  for (const std::uint8_t b : bytes) c = Table[(c ^ b) & 0xFFu] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

}  // namespace Engine
