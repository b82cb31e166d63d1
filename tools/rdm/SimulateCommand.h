// `rdm-config check FILE --simulate PROFILE`: once FILE passes the check, a small simulation
// (a few players over a few days, by the simulator beside this executable) against FILE, whose
// summary follows the check's. Runs the simulator as a child process and passes its output on.
#pragma once

#include <iosfwd>
#include <string>

namespace Tools {

inline constexpr int SimulatePlayers = 8;
inline constexpr int SimulateDays = 3;

// The simulator's exit status, or 1 with a message on err when it cannot be started.
int SimulateConfig(const std::string& configFile, const std::string& profile, std::ostream& out, std::ostream& err);

}  // namespace Tools
