// How a currency's cash-out is gated: Task (the card's sub-tasks, then a submission to the redeem
// service) or CountDownTask (the value is taken at once and a watch-videos order runs).
#pragma once

#include <cstdint>

enum class RedeemTaskType : std::int32_t { Task = 0, CountDownTask = 1 };
