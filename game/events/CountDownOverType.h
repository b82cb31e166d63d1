// Which prop a countdown belongs to: carried by the countdown-over events.
#pragma once

#include <cstdint>

enum class CountDownOverType : std::int32_t { AutoOver = 0, X10OVer = 1 };
