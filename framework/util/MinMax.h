// A pair of float bounds, as scene data gives ranges (speeds, delays). A plain value; nothing
// checks that min <= max.
#pragma once

namespace Qorvin {

struct MinMax {
  float min = 0.0f;
  float max = 0.0f;
};

}  // namespace Qorvin
