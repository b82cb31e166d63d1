// One card of the choose-four panel: a face-up side with the reward's coin and amount ("$" and
// the amount) and a face-down side. The panel deals it an answer of the redeem module face up
// (InitInfo), turns it over (Reverse: a 0.3 s squeeze to an edge, the other side, 0.3 s back),
// deals it another answer during the shuffle (SetResult) and makes it tappable. A tap plays a
// rewarded video through the ads facade; when the video pays out the card stops taking taps,
// turns face up and pays its answer with the coin animation from where it sits. A card is paid
// at most once per deal, however many taps or video rewards arrive; a video that pays out after
// the next deal pays nothing. An answer the module refused (no currency) shows no amount and
// the card never takes taps. Scaled time; main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Signal.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "sdk/redeem/CanShowResult.h"

#include <cstdint>
#include <functional>
#include <optional>

class ChooseFourRewardBtnUI : public Engine::Component {
 public:
  static constexpr float HalfTurnSeconds = 0.3f;

  Engine::Handle<Engine::GameObject> lockContent;    // the face-down side
  Engine::Handle<Engine::GameObject> rewardContent;  // the face-up side
  Engine::Handle<Engine::Image> lockImage;
  Engine::Handle<Engine::Image> rewardItemImage;
  Engine::Handle<Engine::Text> rewardValue;
  Engine::Handle<Engine::Button> btn;

  // A new deal: face up at full size, not tappable, showing result.
  void InitInfo(const RdmNS::CanShowResult& result);
  // Keeps result and shows it on the face-up side: the currency's coin and "$" with the amount;
  // a refused answer shows neither.
  void SetResult(const RdmNS::CanShowResult& result);
  void SetBtnInterActAble(bool active);
  // Turns the card over, then runs onReverseComplete (when given). A turn still running is
  // finished first.
  void Reverse(std::function<void()> onReverseComplete = {});

  // A tap: the video that opens the card (nothing while the card does not take taps).
  void OnBtnClick();

  bool IsRewardContent() const { return _isRewardContent; }
  const std::optional<RdmNS::CanShowResult>& Result() const { return _result; }
  // Whether the answer names a currency, so opening the card can pay it.
  bool CanPay() const { return _result.has_value() && _result->currency.has_value(); }
  // Whether this deal's video has paid out (the card is opened or turning to be).
  bool IsOpened() const { return _opened; }

 protected:
  void Awake() override;

 private:
  void ShowSide();
  void OpenAfterVideo(std::uint64_t deal);
  void Pay();

  bool _isRewardContent = true;
  std::optional<RdmNS::CanShowResult> _result;
  // Counts deals, so a video reward for an earlier deal pays nothing.
  std::uint64_t _deal = 0;
  bool _opened = false;
  Engine::Connection _click;
};
