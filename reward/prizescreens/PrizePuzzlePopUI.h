// A puzzle piece to claim in the puzzle prize center: a prize's picture and puzzle piece, and a
// claim button. Claiming asks the redeem facade for the pop result of the prize's currency and
// occasion; a refused answer is logged and nothing else happens. Otherwise a rewarded video of
// that occasion is asked for, and once it has paid out the collect prize panel shows the pieces
// (the prize center updates when it hides) and they are credited, the displayed balance with
// them. Main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Signal.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "reward/prize/PrizeConfig.h"

#include <optional>

class PrizePuzzlePopUI : public Engine::Component {
 public:
  Engine::Handle<Engine::Image> prizeIcon;
  Engine::Handle<Engine::Image> puzzleIcon;
  Engine::Handle<Engine::Button> claimBtn;

  void UpdateInfo(const PrizeConfig& config);
  void OnClaimBtnClick();

  const std::optional<PrizeConfig>& Prize() const { return _prizeConfig; }

 protected:
  void Awake() override;

 private:
  std::optional<PrizeConfig> _prizeConfig;
  Engine::Connection _claimClick;
};
