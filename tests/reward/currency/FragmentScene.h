// The currency objects of reward/currency/SceneFragment.md as a scene: its four JSON blocks,
// read from the checkout, under a stand-in "PanelCanvas", so tests and benchmarks run exactly
// what the game scene is told to hold.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace CurrencyTests {

// The ```json blocks of the scene fragment, in order.
inline std::vector<nlohmann::json> FragmentBlocks() {
  std::ifstream file(std::filesystem::path(NOTESWIPE_SOURCE_DIR) / "reward/currency/SceneFragment.md");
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

// The scene: a panel canvas holding a camera, a backdrop, the bar and the overlay, then the two
// managers, then the redeem module (after the labels, as in the game scene). "{}" when the
// fragment does not hold its four blocks.
inline std::string FragmentSceneJson() {
  const std::vector<nlohmann::json> blocks = FragmentBlocks();
  if (blocks.size() != 4) return "{}";
  nlohmann::json camera = {{"name", "PPCamera"},
                           {"layer", 5},
                           {"components", {{{"type", "Camera"}, {"fields", {{"depth", 1}, {"backgroundColor", "#1B3B36"}}}}}}};
  nlohmann::json backdrop = {
      {"name", "Backdrop"},
      {"layer", 5},
      {"components",
       {{{"type", "RectTransform"}, {"fields", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}}},
        {{"type", "Image"}, {"fields", {{"sprite", {{"asset", "GameBg/1"}}}, {"raycastTarget", false}}}}}}};
  nlohmann::json canvas = {
      {"name", "PanelCanvas"},
      {"layer", 5},
      {"components",
       {{{"type", "RectTransform"}},
        {{"type", "Canvas"},
         {"fields", {{"renderMode", "ScreenSpaceCamera"}, {"worldCamera", {{"ref", "PanelCanvas/PPCamera"}}}}}},
        {{"type", "GraphicRaycaster"}}}},
      {"children", {camera, backdrop, blocks[0], blocks[1]}}};
  nlohmann::json sdk = {{"name", "RdmSdk"}, {"components", {{{"type", "RdmSdk"}}}}};
  return nlohmann::json{{"objects", {canvas, blocks[2], blocks[3], sdk}}}.dump();
}

}  // namespace CurrencyTests
