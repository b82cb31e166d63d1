// The prize screens' progress display: "{0}/{1}" with both numbers as they are, in the reward
// amount format (a balance of 12 with a target of 10 reads "12/10"), and the share of the bar
// (current / target; a bar with no target is full, the image clamps above 1). Pure functions.
#pragma once

#include <string>

class PrizeProgressText {
 public:
  static std::string Count(float current, float target);
  static float Fill(float current, float target);
};
