// The "art" command of the tools program: draws the game's pictures into a folder. Prints what
// it did on stdout, problems on stderr. Not thread-safe.
#pragma once

#include <string>
#include <vector>

namespace Tools {

// `art OUT_DIR [--only TEXT] [--list]`; args start after the word "art". Returns 0 on success,
// 1 when a picture could not be made or written, 2 on a bad command line.
int RunArtCommand(const std::vector<std::string>& args);

}  // namespace Tools
