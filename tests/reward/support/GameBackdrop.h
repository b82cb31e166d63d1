// The part of the game scene the reward screens' test scenes lay under their panels: the game
// canvas (on camera "GameCamera") with the stage background and one note, as scene JSON.
#pragma once

#include <nlohmann/json.hpp>

namespace RewardTesting {

// A RectTransform stretched over its whole parent.
inline nlohmann::json StretchedRect() {
  return {{"type", "RectTransform"}, {"fields", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}}};
}

struct NoteLook {
  int width = 960;
  int height = 480;
  bool catchesTaps = true;  // false: taps pass through the note to what lies under it
};

// The object "Game": a canvas with "Bg" (the stage background over the whole screen) and "Note".
inline nlohmann::json GameCanvas(const NoteLook& note = {}) {
  nlohmann::json image = {{"type", "Image"}, {"fields", {{"sprite", {{"asset", "Money/1"}}}}}};
  if (!note.catchesTaps) image["fields"]["raycastTarget"] = false;
  const nlohmann::json background = {
      {"name", "Bg"},
      {"components", nlohmann::json::array({StretchedRect(), {{"type", "Image"}, {"fields", {{"sprite", {{"asset", "GameBg/1"}}}}}}})}};
  const nlohmann::json noteObject = {
      {"name", "Note"},
      {"components", nlohmann::json::array({{{"type", "RectTransform"},
                                             {"fields", {{"sizeDelta", {note.width, note.height}}, {"anchoredPosition", {0, -120}}}}},
                                            image})}};
  return {{"name", "Game"},
          {"components", nlohmann::json::array({{{"type", "Canvas"}, {"fields", {{"worldCamera", {{"ref", "GameCamera"}}}}}}})},
          {"children", nlohmann::json::array({background, noteObject})}};
}

}  // namespace RewardTesting
