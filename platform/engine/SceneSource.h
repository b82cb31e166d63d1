// Where scene JSON comes from, by scene name: a folder of "<name>.json" files (the read-only
// data folder) or texts held in memory (tests). Main thread only.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class SceneSource {
 public:
  virtual ~SceneSource() = default;
  // The scene's JSON text, or nullopt with error set (unknown name, unreadable file).
  virtual std::optional<std::string> Read(std::string_view sceneName, std::string& error) = 0;
};

class InMemorySceneSource final : public SceneSource {
 public:
  void Add(std::string sceneName, std::string json) { _scenes[std::move(sceneName)] = std::move(json); }
  std::optional<std::string> Read(std::string_view sceneName, std::string& error) override;

 private:
  std::map<std::string, std::string, std::less<>> _scenes;
};

// Reads folder/<name>.json. Names are plain relative paths: empty names, absolute paths, "."
// and ".." parts and backslashes are refused, so a name cannot reach outside the folder.
class FolderSceneSource final : public SceneSource {
 public:
  explicit FolderSceneSource(std::filesystem::path folder) : _folder(std::move(folder)) {}
  std::optional<std::string> Read(std::string_view sceneName, std::string& error) override;

 private:
  std::filesystem::path _folder;
};

}  // namespace Engine
