/*
 * Splits a reward amount over a set of pooled coins and reports it piece by piece as they land.
 * ShowCoins picks idle coins, stores what their arrivals need in a CoinGroup slot and starts them;
 * each landing comes back through CoinArrived, which counts the slot down and passes the share on
 * to OnTweenCompleted and IncreaseCoin. In both pools an inactive scene object means idle, so no
 * separate free list is kept. Groups are addressed by index, since the vector holding them may
 * grow while coins are in flight.
 */
#include "reward/currency/RdmCurrencyCollectTweenPanel.h"

#include "platform/log/Log.h"

#include <cstdint>

void RdmCurrencyCollectTweenPanel::Awake() {
  Engine::GameObject& overlay = GetGameObject();
  tweenParentTrans = overlay.FindChild("Coins");
  Engine::GameObject* temp = overlay.FindChild("TempRect");
  tempRect = temp != nullptr ? temp->GetComponent<Engine::RectTransform>() : nullptr;
  bezierControlPoint = overlay.FindChild("BezierControlPoint");
  // A missing child is logged but not fatal: MakeCoin falls back to the overlay as parent, and
  // ShowCoins has substitutes for the start and middle points.
  if (tweenParentTrans.IsNull() || tempRect.IsNull() || bezierControlPoint.IsNull()) {
    Engine::Log::Error("RdmCurrencyCollectTweenPanel on '" + overlay.Path() +
                       "' lacks a child \"Coins\", \"TempRect\" (with a RectTransform) or \"BezierControlPoint\"");
  }
  // Coins already placed under the overlay seed the pool, ahead of those made from the template.
  for (CollectTweenUI* coin : overlay.GetComponentsInChildren<CollectTweenUI>(true)) _collectTweenUis.emplace_back(coin);
  _taken.reserve(CoinsPerCollect);
}

void RdmCurrencyCollectTweenPanel::OnDestroy() {
  // Coins outliving the overlay (moved elsewhere) must not call back into it.
  for (const Engine::Handle<CollectTweenUI>& handle : _collectTweenUis) {
    if (CollectTweenUI* coin = handle.Get()) coin->onComplete = nullptr;
  }
}

void RdmCurrencyCollectTweenPanel::ShowCoins(const CurrencyConfig& currencyConfig, Engine::Vector2 anchorPos,
                                             Engine::Handle<Engine::GameObject> targetTrans, float coinAmount,
                                             Qorvin::QorvinAction<> onComplete, float duration) {
  // Used as it stands only without TempRect; otherwise that rect is moved to anchorPos and its
  // world position is taken.
  Engine::Vector3 start = GetGameObject().TransformPoint(anchorPos);
  if (Engine::RectTransform* rect = tempRect.Get()) {
    rect->SetAnchoredPosition(anchorPos);
    start = rect->GetGameObject().WorldPosition();
  }
  ShowCoins(currencyConfig, start, targetTrans, coinAmount, std::move(onComplete), duration);
}

void RdmCurrencyCollectTweenPanel::ShowCoins(const CurrencyConfig& currencyConfig, Engine::Vector3 startPos,
                                             Engine::Handle<Engine::GameObject> targetTrans, float coinAmount,
                                             Qorvin::QorvinAction<> onComplete, float duration) {
  // The span views _taken, which the next GetTweenList call overwrites, so it must not be kept
  // beyond this call.
  const std::span<CollectTweenUI* const> coins = GetTweenList(CoinsPerCollect);
  if (coins.empty()) {
    // Nothing can fly: the amount still arrives, at once.
    IncreaseCoin(currencyConfig, coinAmount);
    if (onComplete) onComplete();
    return;
  }
  const std::size_t group = TakeGroup();
  // The share is divided by the coins really obtained, so the shares still add up to the amount:
  // 100 over 20 coins is 5 each, over 8 coins 12.5. pending has to be set before the coins start,
  // because CoinArrived counts it down.
  _groups[group] = CoinGroup{currencyConfig, coinAmount / static_cast<float>(coins.size()), std::move(onComplete),
                             static_cast<int>(coins.size())};
  const Engine::GameObject* control = bezierControlPoint.Get();
  const Engine::GameObject* target = targetTrans.Get();
  // The end serves just to find a middle point when there is no control point; the coins
  // themselves are given the target's handle. Without a target the middle falls on the start.
  const Engine::Vector3 end = target != nullptr ? target->WorldPosition() : startPos;
  const Engine::Vector3 mid = control != nullptr ? control->WorldPosition() : (startPos + end) * 0.5f;
  for (std::size_t i = 0; i < coins.size(); ++i) {
    CollectTweenUI& coin = *coins[i];
    if (Engine::Image* picture = coin.image.Get()) picture->SetSprite(currencyConfig.collectSprite);
    // With a 32-bit group number the callback holds a pointer and two 32-bit values, 16 bytes on a
    // 64-bit platform.
    const auto groupNumber = static_cast<std::uint32_t>(group);
    const auto index = static_cast<int>(i);
    // The coin is a child of this overlay, whose OnDestroy drops the coins' callbacks.
    coin.Move(index, startPos, mid, targetTrans, CollectTweenUI::IndexedAccelerate,
              [this, groupNumber, index] { CoinArrived(groupNumber, index); }, duration);
  }
}

// Selecting a coin does not mark it as taken. Until the coins have become active, a second call
// can return the same ones. The result is shorter than count when MakeCoin fails, and empty if no
// coin was idle either.
std::span<CollectTweenUI* const> RdmCurrencyCollectTweenPanel::GetTweenList(int count) {
  _taken.clear();
  for (const Engine::Handle<CollectTweenUI>& handle : _collectTweenUis) {
    if (static_cast<int>(_taken.size()) >= count) break;
    CollectTweenUI* coin = handle.Get();
    if (coin != nullptr && !coin->GetGameObject().ActiveSelf()) _taken.push_back(coin);
  }
  while (static_cast<int>(_taken.size()) < count) {
    CollectTweenUI* coin = MakeCoin();
    if (coin == nullptr) break;
    _taken.push_back(coin);
  }
  return _taken;
}

CollectTweenUI* RdmCurrencyCollectTweenPanel::MakeCoin() {
  if (!collectTweenUiTemplate) {
    Engine::Log::Error("RdmCurrencyCollectTweenPanel: no collectTweenUiTemplate to make coins from");
    return nullptr;
  }
  Engine::GameObject* parent = tweenParentTrans.Get();
  Engine::GameObject* copy =
      Engine::GameObject::Instantiate(*collectTweenUiTemplate, parent != nullptr ? parent : &GetGameObject());
  CollectTweenUI* coin = copy != nullptr ? copy->GetComponent<CollectTweenUI>() : nullptr;
  if (coin == nullptr) {
    Engine::Log::Error("RdmCurrencyCollectTweenPanel: the coin template makes no CollectTweenUI");
    // Without this the useless copy would stay in the scene, owned by no pool.
    if (copy != nullptr) Engine::GameObject::DestroyImmediate(copy->Self());
    return nullptr;
  }
  _collectTweenUis.emplace_back(coin);
  return coin;
}

// Returns the first slot with nothing pending, else appends one: pending counts 3, 0, 7 give slot
// 1, while 3, 7 give a new slot 2. The slot is not reserved until the caller sets its pending
// count, so that must happen before another call.
std::size_t RdmCurrencyCollectTweenPanel::TakeGroup() {
  for (std::size_t i = 0; i < _groups.size(); ++i) {
    if (_groups[i].pending == 0) return i;
  }
  _groups.emplace_back();
  return _groups.size() - 1;
}

// Must run exactly once per coin of the group, as pending reaching 0 is what frees the slot.
void RdmCurrencyCollectTweenPanel::CoinArrived(std::size_t group, int index) {
  // Copied out first: a subscriber may start another collect, which may move the groups.
  CoinGroup& entry = _groups[group];
  const CurrencyConfig config = entry.config;
  const float share = entry.share;
  Qorvin::QorvinAction<> done;
  // Taken out of the slot by coin 0 alone, so the group's completion cannot run twice.
  if (index == 0) {
    done = std::move(entry.onComplete);
    entry.onComplete = nullptr;
  }
  // The slot is released before any subscriber runs, so a collect started from one can reuse it.
  // Clearing the sprite here does not affect this arrival, which carries its own copy of the
  // config.
  if (--entry.pending == 0) {
    entry.onComplete = nullptr;
    entry.config.collectSprite = nullptr;
  }
  OnTweenCompleted(config, index, share, done);
}

void RdmCurrencyCollectTweenPanel::OnTweenCompleted(const CurrencyConfig& currencyConfig, int index, float timeCoin,
                                                    const Qorvin::QorvinAction<>& returnAction) {
  // The amount is announced before returnAction runs, so the completion finds coin 0's share
  // already delivered.
  IncreaseCoin(currencyConfig, timeCoin);
  if (index == 0 && returnAction) returnAction();
}

void RdmCurrencyCollectTweenPanel::IncreaseCoin(const CurrencyConfig& currencyConfig, float coin) {
  onReceivedCoin.Emit(currencyConfig, coin);
}

CurrencyRisingTween* RdmCurrencyCollectTweenPanel::ShowRisingCollectTween(CurrencyName currencyName,
                                                                          Engine::Vector2 anchorPos, std::string text,
                                                                          float speed,
                                                                          std::optional<Engine::Color> textColor) {
  CurrencyRisingTween* label = nullptr;
  for (const Engine::Handle<CurrencyRisingTween>& handle : risingTweenList) {
    CurrencyRisingTween* candidate = handle.Get();
    if (candidate != nullptr && !candidate->GetGameObject().ActiveSelf()) {
      label = candidate;
      break;
    }
  }
  if (label == nullptr) {
    if (!risingTweenUiTemplate) {
      Engine::Log::Error("RdmCurrencyCollectTweenPanel: no risingTweenUiTemplate to make a rising label from");
      return nullptr;
    }
    Engine::GameObject* copy = Engine::GameObject::Instantiate(*risingTweenUiTemplate, &GetGameObject());
    label = copy != nullptr ? copy->GetComponent<CurrencyRisingTween>() : nullptr;
    if (label == nullptr) {
      Engine::Log::Error("RdmCurrencyCollectTweenPanel: the rising-label template makes no CurrencyRisingTween");
      if (copy != nullptr) Engine::GameObject::DestroyImmediate(copy->Self());
      return nullptr;
    }
    // Pooled before Show, so if Show throws for this currency the new label is still known to the
    // list.
    risingTweenList.emplace_back(label);
  }
  return &label->Show(currencyName, anchorPos, std::move(text), speed, textColor);
}

int RdmCurrencyCollectTweenPanel::FlyingCoinCount() const {
  int flying = 0;
  for (const Engine::Handle<CollectTweenUI>& handle : _collectTweenUis) {
    const CollectTweenUI* coin = handle.Get();
    // The exact comparison needs CollectTweenUI to leave both values equal in a coin that is idle
    // or landing.
    if (coin != nullptr && coin->tweenTimer != coin->tweenDuration) ++flying;
  }
  return flying;
}
