// The HTTP client's setting: "net.max_response_bytes", the largest response body accepted
// (default 8 MiB; a larger one ends its request with an error text). Main thread only.
#pragma once

#include <cstddef>

namespace Engine {
class Settings;
}

namespace Engine::Net {

void RegisterNetSettings(Settings& settings);
// The setting's value; values outside 1 byte to 1 GiB are warned about and fall back to the default.
std::size_t MaxResponseBytes(const Settings& settings);

}  // namespace Engine::Net
