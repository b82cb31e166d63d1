/*
 * Finds the data folder from the running executable's own path and builds a second folder of
 * symbolic links to it, in which one configuration file is a real copy.
 */
#include "app/sim/ReadOnlyOverlay.h"

namespace Sim {

namespace fs = std::filesystem;

fs::path BuiltDataFolder() {
  std::error_code error;
  const fs::path exe = fs::read_symlink("/proc/self/exe", error);
  if (error) return fs::current_path() / "data";
  // Drops the file name, then its folder: /x/build/bin/sim gives /x/build/data.
  return exe.parent_path().parent_path() / "data";
}

bool MakeReadOnlyOverlay(const fs::path& configFile, const fs::path& overlay, std::string& error) {
  const fs::path built = BuiltDataFolder();
  std::error_code failure;
  if (!fs::is_regular_file(configFile, failure)) {
    error = "cannot read the configuration " + configFile.string();
    return false;
  }
  if (!fs::is_directory(built / "services", failure)) {
    error = "the built data folder " + built.string() + " has no services/";
    return false;
  }
  fs::create_directories(overlay / "services", failure);
  for (const auto& entry : fs::directory_iterator(built, failure)) {
    // The overlay has its own real services folder, since a link here would leave no place for a
    // different file inside it.
    if (entry.path().filename() == "services") continue;
    // The target is made absolute because a relative one would be resolved from the link's folder.
    fs::create_symlink(fs::absolute(entry.path()), overlay / entry.path().filename(), failure);
    if (failure) break;
  }
  for (const auto& entry : fs::directory_iterator(built / "services", failure)) {
    if (failure || entry.path().filename() == "redeem_config.json") continue;
    fs::create_symlink(fs::absolute(entry.path()), overlay / "services" / entry.path().filename(), failure);
    if (failure) break;
  }
  if (!failure) fs::copy_file(configFile, overlay / "services" / "redeem_config.json", failure);
  if (failure) {
    error = "cannot make the data folder " + overlay.string() + ": " + failure.message();
    return false;
  }
  return true;
}

}  // namespace Sim
