// CRC-32 (the IEEE polynomial used by PNG and zip), to detect damaged bundle bytes. Pure
// function, any thread.
#pragma once

#include <cstdint>
#include <span>

namespace Engine {

std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t previous = 0);

}  // namespace Engine
