// The overlay that flies reward coins and shows rising labels. ShowCoins takes coinAmount's
// coins (20) from the pool, making more from collectTweenUiTemplate under the child "Coins" only
// when fewer are idle, and flies them from a start point over the child "BezierControlPoint" to
// a target; each arriving coin raises onReceivedCoin with its share, and the group's coin 0,
// the slowest, runs the group's onComplete too. Rising labels are pooled likewise. Coins and
// labels are never destroyed; the pools only grow. Once the pools are warm a collect and its
// frames make no scene objects and no heap allocations of their own. Main thread only.
#pragma once

#include "framework/core/QorvinAction.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/engine/Signal.h"
#include "platform/ui/RectTransform.h"
#include "reward/common/CurrencyName.h"
#include "reward/currency/CollectTweenUI.h"
#include "reward/currency/CurrencyConfig.h"
#include "reward/currency/CurrencyRisingTween.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class RdmCurrencyCollectTweenPanel : public Engine::Component {
 public:
  static constexpr int CoinsPerCollect = 20;

  std::shared_ptr<const Engine::TemplateAsset> collectTweenUiTemplate;
  std::shared_ptr<const Engine::TemplateAsset> risingTweenUiTemplate;
  std::vector<Engine::Handle<CurrencyRisingTween>> risingTweenList;
  Engine::Handle<Engine::GameObject> tweenParentTrans;
  Engine::Handle<Engine::RectTransform> tempRect;
  Engine::Handle<Engine::GameObject> bezierControlPoint;
  // Once per arriving coin: its currency and its share of the group's amount.
  Engine::Signal<const CurrencyConfig&, float> onReceivedCoin;

  // From an anchored position of "TempRect" (the overlay's own space, origin at its centre).
  void ShowCoins(const CurrencyConfig& currencyConfig, Engine::Vector2 anchorPos,
                 Engine::Handle<Engine::GameObject> targetTrans, float coinAmount, Qorvin::QorvinAction<> onComplete,
                 float duration);
  // From a world position.
  void ShowCoins(const CurrencyConfig& currencyConfig, Engine::Vector3 startPos,
                 Engine::Handle<Engine::GameObject> targetTrans, float coinAmount, Qorvin::QorvinAction<> onComplete,
                 float duration);
  // count idle coins, made from the template when too few are idle; valid until the next call.
  std::span<CollectTweenUI* const> GetTweenList(int count);
  // The arrival of coin `index` of a group with that share: raises onReceivedCoin and, for
  // coin 0, runs returnAction.
  void OnTweenCompleted(const CurrencyConfig& currencyConfig, int index, float timeCoin,
                        const Qorvin::QorvinAction<>& returnAction);
  void IncreaseCoin(const CurrencyConfig& currencyConfig, float coin);
  // An idle (or new) rising label shown at anchorPos in the overlay; null (logged) without a
  // template. Throws like CurrencyManager::GetCurrencyConfig for a currency without one.
  CurrencyRisingTween* ShowRisingCollectTween(CurrencyName currencyName, Engine::Vector2 anchorPos, std::string text,
                                              float speed, std::optional<Engine::Color> textColor = std::nullopt);

  // Coins on their way (not idle and not landing).
  int FlyingCoinCount() const;
  std::size_t CoinPoolSize() const { return _collectTweenUis.size(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // A collect in flight: what its coins' arrivals need, kept here so each coin's callback
  // carries only a group number and its index (small enough to need no heap).
  struct CoinGroup {
    CurrencyConfig config;
    float share = 0.f;
    Qorvin::QorvinAction<> onComplete;
    int pending = 0;  // coins not arrived yet; 0: the slot is free
  };

  CollectTweenUI* MakeCoin();
  std::size_t TakeGroup();
  void CoinArrived(std::size_t group, int index);

  std::vector<Engine::Handle<CollectTweenUI>> _collectTweenUis;
  std::vector<CollectTweenUI*> _taken;
  std::vector<CoinGroup> _groups;
};
