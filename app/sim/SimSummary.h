// The figures a publisher reads off a simulation: per player from its rows, then the 10th, 50th
// and 90th percentiles over the players who reached each figure (n says how many did).
#pragma once

#include "app/sim/SimRow.h"

#include <optional>
#include <string>
#include <vector>

namespace Sim {

struct Figure {
  std::string name;
  std::size_t players = 0;  // players the figure exists for
  double p10 = 0, median = 0, p90 = 0;
};

// Percentile by linear interpolation between closest ranks; none for no values.
std::optional<double> Percentile(std::vector<double> values, double share);

// Rows of any number of players in any order.
std::vector<Figure> Summarise(const std::vector<SimRow>& rows);

// The figures as an aligned text table with a title line.
std::string FormatSummary(const std::string& title, std::size_t players, const std::vector<Figure>& figures);

}  // namespace Sim
