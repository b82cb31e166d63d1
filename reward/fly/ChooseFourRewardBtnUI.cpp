/*
 * Runs one card through a deal: InitInfo starts it, SetResult swaps the answer it holds, Reverse
 * changes the side, and a tap leads from OnBtnClick through the video to OpenAfterVideo and Pay.
 * What gets paid is the answer in _result when Pay runs, not the one at tap time. Callbacks that
 * finish later hold a handle to the component instead of this, and those on the way to a payment
 * also carry the deal number they belong to.
 */
#include "reward/fly/ChooseFourRewardBtnUI.h"

#include "platform/log/Log.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "reward/common/RdmSolutionExtend.h"
#include "reward/currency/CurrencyCollectManager.h"
#include "reward/currency/CurrencyManager.h"
#include "sdk/ads/facade/RdmSdkAdvertisement.h"

#include <string>
#include <utility>

void ChooseFourRewardBtnUI::Awake() {
  if (Engine::Button* button = btn.Get()) _click = button->OnClick().Connect([this] { OnBtnClick(); });
}

void ChooseFourRewardBtnUI::InitInfo(const RdmNS::CanShowResult& result) {
  // A turn of the last deal still running (a card opened just before the panel closed) ends
  // now, paying what its video earned.
  Engine::Tween::KillTarget(GetGameObject().Self(), true);
  // Has to come after the KillTarget above: a finished turn pays only while its captured number
  // equals _deal, so counting up first would drop a payment already earned.
  ++_deal;
  _opened = false;
  _isRewardContent = true;
  GetGameObject().SetLocalScale({1.f, 1.f, 1.f});
  ShowSide();
  SetResult(result);
  SetBtnInterActAble(false);
}

void ChooseFourRewardBtnUI::SetResult(const RdmNS::CanShowResult& result) {
  _result = result;
  // CanPay reads _result, so the assignment comes first; its answer also guards the dereference of
  // the currency below.
  const bool pays = CanPay();
  if (Engine::Image* item = rewardItemImage.Get()) {
    item->SetSprite(pays ? CurrencyManager::GetCurrencyConfig(*result.currency).collectSprite : nullptr);
    item->SetEnabled(pays);
  }
  if (Engine::Text* value = rewardValue.Get()) {
    value->SetText(pays ? "$" + CurrencyManager::CovertToDisplayString(result.value) : std::string());
  }
}

void ChooseFourRewardBtnUI::SetBtnInterActAble(bool active) {
  if (Engine::Button* button = btn.Get()) button->SetInteractable(active);
}

void ChooseFourRewardBtnUI::ShowSide() {
  if (Engine::GameObject* front = rewardContent.Get()) front->SetActive(_isRewardContent);
  if (Engine::GameObject* back = lockContent.Get()) back->SetActive(!_isRewardContent);
}

void ChooseFourRewardBtnUI::Reverse(std::function<void()> onReverseComplete) {
  Engine::GameObject& card = GetGameObject();
  // The old turn is finished before the flag flips, so its ShowSide still shows the side it was
  // turning to.
  Engine::Tween::KillTarget(card.Self(), true);
  // The flag changes at the start of the turn, the visible side only at the edge 0.3 s later.
  _isRewardContent = !_isRewardContent;
  const Engine::Handle<Engine::Component> self = Self();
  // One sequence, so finishing it early (a new deal) still shows the side and runs the callback.
  Engine::Sequence turn = Engine::Sequence::Create();
  turn.Append(Engine::TweenLocalScale(card, Engine::Vector3{0.f, 1.f, 1.f}, HalfTurnSeconds))
      .AppendCallback([self] {
        if (auto* live = dynamic_cast<ChooseFourRewardBtnUI*>(self.Get())) live->ShowSide();
      })
      .Append(Engine::TweenLocalScale(card, 1.f, HalfTurnSeconds));
  if (onReverseComplete) turn.AppendCallback(std::move(onReverseComplete));
  turn.SetTarget(card.Self());
}

void ChooseFourRewardBtnUI::OnBtnClick() {
  const Engine::Button* button = btn.Get();
  if (button == nullptr || !button->IsInteractable() || _opened || !CanPay()) return;
  PlovexNS::RdmSdkAdvertisement* ads = PlovexNS::RdmSdkAdvertisement::instance();
  if (ads == nullptr) {
    Engine::Log::Warning("no ads facade in the scene: the card '" + GetGameObject().Name() + "' cannot be opened");
    return;
  }
  const Engine::Handle<Engine::Component> self = Self();
  const std::uint64_t deal = _deal;
  // The video's event text is the answer's currency.
  ads->ShowRewardVideo(*_result->currency, [self, deal] {
    if (auto* card = dynamic_cast<ChooseFourRewardBtnUI*>(self.Get())) card->OpenAfterVideo(deal);
  });
}

void ChooseFourRewardBtnUI::OpenAfterVideo(std::uint64_t deal) {
  // Two taps can start two videos before the first pays out; the first reward sets _opened and the
  // second stops here. A video tapped in deal 3 that pays in deal 4 stops at the number check.
  if (deal != _deal || _opened || !CanPay()) return;
  _opened = true;
  SetBtnInterActAble(false);
  const Engine::Handle<Engine::Component> self = Self();
  const auto pay = [self, deal] {
    auto* card = dynamic_cast<ChooseFourRewardBtnUI*>(self.Get());
    if (card != nullptr && card->_deal == deal) card->Pay();
  };
  if (_isRewardContent) {
    pay();
  } else {
    Reverse(pay);
  }
}

// Needs an answer with a currency, which OpenAfterVideo has checked. Without a RectTransform the
// coins start from the zero position.
void ChooseFourRewardBtnUI::Pay() {
  const auto* rect = GetGameObject().GetComponent<Engine::RectTransform>();
  const Engine::Vector2 start = rect != nullptr ? rect->AnchoredPosition() : Engine::Vector2{};
  CurrencyCollectManager::GetRdmCurrencyWithTween(RdmSolutionExtend::ToEnumType<CurrencyName>(*_result->currency),
                                                  *_result, start);
}
