// Little-endian integer packing for the bundle format, independent of the host's byte order.
// Readers check bounds and report short input by returning nothing. Pure functions.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Engine::ByteOrder {

template <class T>
void Append(std::vector<std::uint8_t>& out, T value) {
  for (std::size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i)));
}

// Reads a T at `offset` and moves `offset` past it; nothing when the bytes run out.
template <class T>
std::optional<T> Read(std::span<const std::uint8_t> bytes, std::size_t& offset) {
  if (offset > bytes.size() || bytes.size() - offset < sizeof(T)) return std::nullopt;
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < sizeof(T); ++i) value |= static_cast<std::uint64_t>(bytes[offset + i]) << (8 * i);
  offset += sizeof(T);
  return static_cast<T>(value);
}

}  // namespace Engine::ByteOrder
