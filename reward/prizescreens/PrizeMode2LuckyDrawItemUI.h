// An item of the single-prize center's lucky draw ring: an amount of one redeem currency for one
// occasion (scene data), shown as preStr and the amount of the redeem facade's pop result, asked
// anew at every UpdateInfo and kept as `result`. An item whose answer was refused shows no amount
// and is dimmed: a draw that stops on it pays nothing, so it never offers a prize. Main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "reward/common/CurrencyName.h"
#include "reward/common/RdmEventName.h"
#include "sdk/redeem/CanShowResult.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

class PrizeMode2LuckyDrawItemUI : public Engine::Component {
 public:
  // How much a refused item's pictures and texts are darkened.
  static constexpr float RefusedShade = 0.55f;

  CurrencyName luckyDrawCurrencyName = CurrencyName::GIFT;
  RdmEventName luckyDrawEventName = RdmEventName::GiftRv;
  Engine::Handle<Engine::Text> valueText;
  std::string preStr;
  // The last pop result asked for this item; none before the first UpdateInfo.
  std::optional<RdmNS::CanShowResult> result;

  void UpdateInfo();
  // The last answer may be paid.
  bool HasReward() const { return result.has_value() && result->canShow; }

 protected:
  void Awake() override;

 private:
  void Dim(bool dimmed);

  // The colours of the item's graphics as the scene made them, so dimming can be undone.
  std::vector<std::pair<Engine::Handle<Engine::Graphic>, Engine::Color>> _colours;
};
