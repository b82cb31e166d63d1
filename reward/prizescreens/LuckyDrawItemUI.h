// An item of the puzzle prize center's lucky draw ring: a prize's picture, its puzzle piece and
// its name. The prize shown is kept as the item's prizeConfig; a draw that stops here pays
// pieces of it. Main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "reward/prize/PrizeConfig.h"

#include <optional>

class LuckyDrawItemUI : public Engine::Component {
 public:
  Engine::Handle<Engine::Image> prizeIconImage;
  Engine::Handle<Engine::Image> puzzleIconImage;
  Engine::Handle<Engine::Text> prizeNameText;
  // The prize shown; none before the first UpdateInfo.
  std::optional<PrizeConfig> prizeConfig;

  void UpdateInfo(const PrizeConfig& config);
};
