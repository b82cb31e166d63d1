// One day of a seven-day sign-in week: its place in the week (0 to 6) and whether it is signed,
// today's to sign, or neither. Plain values.
#pragma once

#include <cstdint>

enum class DailyRewardState : std::int32_t { Lock = 0, Got = 1, ToGet = 2 };

struct DailyClass {
  int index = 0;
  DailyRewardState state = DailyRewardState::Lock;
};
