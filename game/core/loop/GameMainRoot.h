// The swipe loop: every frame turns an accepted tap on the money stack (or an automatic swipe
// while that prop runs) into one swipe (a flying note, a wave, a floating text and the
// DrawoutMoney event), arms the special swipe, runs the props, the stage and band changes, the
// gift box and, with popup pacing on, the reward requests tied to taps, level-ups and gift
// boxes. Lives on the object tagged "GameMainRoot"; handles input only after GameMainInit.
// Times are seconds of scaled game time. Main thread only.
#pragma once

#include "framework/core/QorvinAction.h"
#include "framework/events/EventManager.h"
#include "game/core/MoneyTemplateController.h"
#include "game/core/PPSystem.h"
#include "game/events/GetPPGiftBoxType.h"
#include "platform/effects/ParticleBurst.h"
#include "platform/engine/Component.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Signal.h"
#include "platform/ui/Camera.h"
#include "platform/ui/EventData.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"
#include "reward/common/CurrencyName.h"
#include "reward/common/RdmEventName.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class BgView;
class MoneyStringView;
class RealMoneyView;
class TxtMoveableCtrl;

class GameMainRoot : public Engine::Component {
 public:
  static constexpr const char* Tag = "GameMainRoot";

  // Scene references.
  Engine::Handle<Engine::Camera> gameCamera;
  Engine::Handle<Engine::EventSystem> eventSystem;
  Engine::Handle<Engine::GraphicRaycaster> gra;
  Engine::Handle<Engine::EventSystem> ppEventSystem;
  Engine::Handle<Engine::GraphicRaycaster> PPGra;
  Engine::Handle<Engine::Camera> ppCamera;
  Engine::Handle<Engine::RectTransform> tweenPanel;
  Engine::Handle<Engine::GameObject> drawParent;
  Engine::Handle<Engine::GameObject> waveParent;
  Engine::Handle<Engine::GameObject> moveableTxtParent;
  Engine::Handle<MoneyStringView> moneyStringView;
  Engine::Handle<RealMoneyView> realMoneyView;
  Engine::Handle<BgView> bgView;
  Engine::Handle<Engine::ParticleBurst> leftLauchEff;
  Engine::Handle<Engine::ParticleBurst> rightLauchEff;

  // One-time initialisation; later calls do nothing.
  void GameMainInit();

  // For the state dump, tests and benchmarks.
  bool GameCanStart() const { return _gameCanStart; }
  bool IsAutoSwipe() const { return _isAutoSwipe; }
  bool IsClickX10() const { return _isClickX10; }
  bool IsSpecial() const { return _isSpecial; }
  int CurrSwipeTimes() const { return _currSwipeTimes; }
  bool Initialised() const { return _initialised; }
  static GameMainRoot* Find();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void GameViewInit();
  void SubscribeEvents(bool subscribe);
  void RunDeferredCalls();
  void ComputeSwipeSpeed(float deltaTime);
  bool AcceptsTap();
  void SwipeOnceMoney();
  void ShowGiftBox(GetPPGiftBoxType tp);
  // Pays `value` cents of USD with the coin animation from the tap point.
  void AddFixedCurrency(int value);
  void CheckUpPP();
  // At once, or at the start of the next frame while the ten-times prop runs.
  void RequestReward(CurrencyName currency, RdmEventName eventName);

  void FirstClickScreenInit();
  void ExecuteFirstClickScreen();

  void OnDrawoutSpawn(Engine::SkewImage& image);
  void OnWaveSpawn(Engine::ParticleBurst& burst);
  void OnTxtSpawn(TxtMoveableCtrl& text);
  // The wave picture of a skin name, loaded once per game scene.
  const std::shared_ptr<const Engine::Texture>& WaveTexture(const std::string& skin);

  // Event handlers.
  void MoneyValueUpdateGameView(Qorvin::GlobalEventHandler::Sender sender, Qorvin::GlobalEventArgs& e);
  void ChangeBg(Qorvin::GlobalEventHandler::Sender sender, Qorvin::GlobalEventArgs& e);
  void ShowCountDownMask(Qorvin::GlobalEventHandler::Sender sender, Qorvin::GlobalEventArgs& e);
  void CountDownMaskOver(Qorvin::GlobalEventHandler::Sender sender, Qorvin::GlobalEventArgs& e);
  void PropCountDownOver(Qorvin::GlobalEventHandler::Sender sender, Qorvin::GlobalEventArgs& e);
  void GetGiftBoxCall(Qorvin::GlobalEventHandler::Sender sender, Qorvin::GlobalEventArgs& e);
  void ChangeMoneyStringCall(Qorvin::GlobalEventHandler::Sender sender, Qorvin::GlobalEventArgs& e);

  bool _initialised = false;
  bool _gameCanStart = false;
  std::vector<Engine::RaycastResult> list;
  Engine::Handle<Engine::EventSystem> _uiEventSystem;
  Engine::Handle<Engine::GraphicRaycaster> _uiGraph;
  Engine::Handle<Engine::RectTransform> _moveableTxtParentRectT;
  std::unique_ptr<MoneyTemplateController> _moneyTemplateController;
  bool _isAutoSwipe = false;
  bool _isClickX10 = false;
  float _currTimes = 0.f;
  float _currTimesInterval = 0.f;
  int _currSwipeTimes = 0;
  bool _isSpecial = false;
  std::optional<PPSystem> _pPSystem;
  std::deque<Qorvin::QorvinAction<>> quePPCall;
  float _computeInterval = 0.2f;
  float _currTime = 0.f;
  int _getMoneyInInterval = 0;
  int _beforeGetMoney = 0;
  int _firstClickCount = 0;
  int _currUpLvTimes = 0;
  // The kind of the swipe being made, read by the spawn callbacks.
  bool _swipeIsTen = false;
  bool _subscribed = false;
  Engine::Connection _loadingPanelHide;
  std::unordered_map<std::string, std::shared_ptr<const Engine::Texture>> _waveTextures;
};
