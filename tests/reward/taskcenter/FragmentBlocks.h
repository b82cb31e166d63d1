// The ```json blocks of a scene fragment (a SceneFragment.md of the checkout), in order, so test
// scenes are built from exactly what the game scene is told to hold; and the errors the engine
// log holds (scene data that does not read is logged, not thrown). Header only.
#pragma once

#include "platform/log/Log.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace FragmentTests {

// `relative` is a path from the checkout's root ("reward/taskcenter/SceneFragment.md").
inline std::vector<nlohmann::json> FragmentBlocks(const std::string& relative) {
  std::ifstream file(std::filesystem::path(NOTESWIPE_SOURCE_DIR) / relative);
  std::vector<nlohmann::json> blocks;
  std::string line, block;
  bool inBlock = false;
  while (std::getline(file, line)) {
    if (!inBlock && line == "```json") {
      inBlock = true;
      block.clear();
    } else if (inBlock && line == "```") {
      inBlock = false;
      blocks.push_back(nlohmann::json::parse(block));
    } else if (inBlock) {
      block += line + "\n";
    }
  }
  return blocks;
}

// The recent error lines of the engine log, one a line; empty when there are none.
inline std::string LoggedErrors() {
  std::string errors;
  for (const Engine::LogEntry& entry : Engine::Log::Recent()) {
    if (entry.level == Engine::LogLevel::Error) errors += entry.text + "\n";
  }
  return errors;
}

}  // namespace FragmentTests
