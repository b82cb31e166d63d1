// The simulation's picture: USD and Amazon balance against play time, each as a median line in
// a 10th–90th and a 25th–75th percentile band over the players, drawn with cairo into a PNG.
// Deterministic: the same rows give the same file.
#pragma once

#include "app/sim/SimRow.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Sim {

// False with error when the file cannot be written or there is nothing to draw.
bool WriteBalanceChart(const std::vector<SimRow>& rows, const std::string& title, const std::filesystem::path& file,
                       std::string& error);

}  // namespace Sim
