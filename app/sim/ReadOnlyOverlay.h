// A read-only data folder that is the built one except for the remote configuration the embedded
// stand-in serves: every entry links to the built folder, and services/redeem_config.json is a
// copy of `configFile`. So a simulation tries a configuration before it is published, without
// touching the build.
#pragma once

#include <filesystem>
#include <string>

namespace Sim {

// The built read-only data folder beside this executable's folder.
std::filesystem::path BuiltDataFolder();

// False with error when the built folder or the configuration cannot be read or `overlay` made.
bool MakeReadOnlyOverlay(const std::filesystem::path& configFile, const std::filesystem::path& overlay,
                         std::string& error);

}  // namespace Sim
