// Where the game keeps its files: the persistent data folder (preferences, player record,
// caches; writable, survives updates) and the read-only data folder (the built data). The app
// sets both at start-up; until then Persistent() is the user's data folder for the game and
// ReadOnly() is empty. Thread-safe.
#pragma once

#include <filesystem>

namespace Engine {

class DataFolders {
 public:
  // $XDG_DATA_HOME/noteswipe, else $HOME/.local/share/noteswipe, else ./noteswipe-data.
  static std::filesystem::path DefaultPersistent();

  static std::filesystem::path Persistent();
  // An empty path goes back to the default.
  static void SetPersistent(std::filesystem::path folder);

  static std::filesystem::path ReadOnly();
  static void SetReadOnly(std::filesystem::path folder);
};

}  // namespace Engine
