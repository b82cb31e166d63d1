/*
 * Keeps two process-wide paths behind one mutex. The setters replace them, and the getters return
 * copies, so a caller's path stays valid when another thread sets a new one. Only the persistent
 * folder has a fallback, worked out from the environment while none is set.
 */
#include "platform/store/DataFolders.h"

#include <cstdlib>
#include <mutex>

namespace Engine {

namespace {

struct Folders {
  std::mutex mutex;
  std::filesystem::path persistent;
  std::filesystem::path readOnly;
};

// Built on the first call, so it is ready even for code that runs during static initialisation.
Folders& State() {
  static Folders folders;
  return folders;
}

// Unset and empty variables both give an empty path, which is not absolute either, so
// DefaultPersistent moves on to its next choice.
std::filesystem::path FromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::filesystem::path(value) : std::filesystem::path();
}

}  // namespace

std::filesystem::path DataFolders::DefaultPersistent() {
  // A relative XDG_DATA_HOME is invalid by its own rules and is ignored.
  if (const auto xdg = FromEnvironment("XDG_DATA_HOME"); xdg.is_absolute()) return xdg / "noteswipe";
  if (const auto home = FromEnvironment("HOME"); !home.empty()) return home / ".local" / "share" / "noteswipe";
  return std::filesystem::path("noteswipe-data");
}

std::filesystem::path DataFolders::Persistent() {
  Folders& folders = State();
  {
    const std::lock_guard lock(folders.mutex);
    if (!folders.persistent.empty()) return folders.persistent;
  }
  // Not stored: each call reads the environment again until a folder is set.
  return DefaultPersistent();
}

void DataFolders::SetPersistent(std::filesystem::path folder) {
  Folders& folders = State();
  const std::lock_guard lock(folders.mutex);
  folders.persistent = std::move(folder);
}

std::filesystem::path DataFolders::ReadOnly() {
  Folders& folders = State();
  const std::lock_guard lock(folders.mutex);
  return folders.readOnly;
}

void DataFolders::SetReadOnly(std::filesystem::path folder) {
  Folders& folders = State();
  const std::lock_guard lock(folders.mutex);
  folders.readOnly = std::move(folder);
}

}  // namespace Engine
