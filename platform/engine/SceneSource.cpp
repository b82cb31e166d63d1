/*
 * Finds a scene's text by name, in a map or in a folder. Success leaves error untouched, so test
 * the returned optional, not the string.
 */
#include "platform/engine/SceneSource.h"

#include <fstream>
#include <sstream>

namespace Engine {

std::optional<std::string> InMemorySceneSource::Read(std::string_view sceneName, std::string& error) {
  const auto it = _scenes.find(sceneName);
  if (it == _scenes.end()) {
    error = "no scene named '" + std::string(sceneName) + "'";
    return std::nullopt;
  }
  return it->second;
}

std::optional<std::string> FolderSceneSource::Read(std::string_view sceneName, std::string& error) {
  const std::filesystem::path relative(sceneName);
  // Checked before the join below, because path's operator/ drops _folder when the right side is
  // absolute.
  bool safe = !sceneName.empty() && relative.is_relative() && !relative.has_root_name() &&
              sceneName.find('\\') == std::string_view::npos && sceneName.find('\0') == std::string_view::npos;
  for (const auto& part : relative) {
    // Compares whole parts: "a/../b" is refused, "a..b" passes.
    if (part == "." || part == "..") safe = false;
  }
  if (!safe) {
    error = "'" + std::string(sceneName) + "' is not a valid scene name";
    return std::nullopt;
  }
  const std::filesystem::path file = _folder / (std::string(sceneName) + ".json");
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open " + file.string();
    return std::nullopt;
  }
  std::ostringstream text;
  // For an empty file this sets failbit on text, not on in, so the result is an empty string.
  text << in.rdbuf();
  if (in.bad()) {
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  return text.str();
}

}  // namespace Engine
