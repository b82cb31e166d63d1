// Pictures and materials of the game views by logical name ("Money/3", "ImageGrey"), through the
// framework's asset module and its path rules. A missing asset gives null (the module logs why),
// never an exception. Main thread only.
#pragma once

#include <memory>
#include <string_view>

#include "platform/engine/Assets.h"

class GameViewAssets {
 public:
  static std::shared_ptr<const Engine::Texture> Texture(std::string_view name);
  static std::shared_ptr<const Engine::Material> Material(std::string_view name);
};
