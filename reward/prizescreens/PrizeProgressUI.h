// A row of the puzzle prize center's prize list: the prize's picture and name, its pieces as
// "{0}/{1}" with a bar, and its redeem button: shown and interactable with "Redeem" once the
// pieces reach the target, hidden before, shown not interactable with "Redeemed" (and a full
// bar, whatever the balance) once redeemed. Redeem runs the asking sequence of the prize center;
// when it succeeded the prize center it sits in updates (prizes of one currency share the
// redeemed state), or the row alone outside one. Main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Signal.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "reward/prize/PrizeConfig.h"

#include <optional>

class PrizeProgressUI : public Engine::Component {
 public:
  static constexpr const char* RedeemString = "Redeem";
  static constexpr const char* RedeemedString = "Redeemed";

  Engine::Handle<Engine::Image> prizeIcon;
  Engine::Handle<Engine::Text> prizeName;
  Engine::Handle<Engine::Image> progressFill;
  Engine::Handle<Engine::Text> progressText;
  Engine::Handle<Engine::Button> redeemBtn;
  Engine::Handle<Engine::Text> redeemBtnText;

  PrizeProgressUI& UpdateInfo(const PrizeConfig& config);
  void OnRedeemBtnClick();

  const std::optional<PrizeConfig>& Prize() const { return _prizeConfig; }

 protected:
  void Awake() override;

 private:
  std::optional<PrizeConfig> _prizeConfig;
  Engine::Connection _redeemClick;
};
