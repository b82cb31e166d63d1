/*
 * Runs the swipe scene. The loading panel's hide signal triggers GameMainInit once; from then on
 * Update runs the deferred calls, measures the money rate and makes a swipe from the automatic
 * prop or an accepted tap. SwipeOnceMoney fixes the kind of swipe in _swipeIsTen before it spawns
 * the pooled text, note and wave, whose spawn callbacks read that state to dress them. Event
 * handlers start and end the props and refresh the views, and _gameCanStart holds the whole loop
 * still during background changes and gift box bursts.
 */
#include "game/core/loop/GameMainRoot.h"

#include "framework/assets/AssetsConfigs.h"
#include "framework/events/ReferencePool.h"
#include "framework/util/CommonTools.h"
#include "game/core/DataManager.h"
#include "game/core/GameAssetsConfig.h"
#include "game/core/GameManager.h"
#include "game/core/TxtMoveableCtrl.h"
#include "game/core/UIConfig.h"
#include "game/core/VibratorManager.h"
#include "game/events/ChangeBgEventArgs.h"
#include "game/events/CountDownOverEventArgs.h"
#include "game/events/DrawoutMoneyEventArgs.h"
#include "game/events/GetGiftBoxEventArgs.h"
#include "game/events/PropCountDownOverEventArgs.h"
#include "game/views/BgView.h"
#include "game/views/GameUIFormController.h"
#include "game/views/LoadingPanel.h"
#include "game/views/MoneyStringView.h"
#include "game/views/RealMoneyView.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/routine/Timer.h"
#include "platform/store/Prefs.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/UIScreen.h"
#include "reward/currency/CurrencyCollectManager.h"
#include "reward/redeem/RdmSdkManager.h"
#include "ui/forms/UIManager.h"

#include <array>
#include <string>

using Qorvin::GlobalEventConfig;
using Qorvin::GlobalEventHandler;

namespace {

// Stores how far the two first-tap rewards have come: 0 for none requested, 1 for the first, 2 for
// both.
constexpr const char* ClickCountKey = "ClickCount";

// "X" + the level without a heap allocation once the buffer has grown.
std::string_view TimesText(std::string& buffer, int level) {
  // The returned view points into buffer, so it holds only until the buffer is next written. Level
  // 7 gives "X7".
  buffer.assign("X");
  buffer += std::to_string(level);
  return buffer;
}

std::string& TextBuffer() {
  static std::string buffer;
  return buffer;
}

// The names are built once, as the path followed by 0 up to DrawoutMoneyCount - 1. The index k is
// not checked and must lie in that range.
const std::string& DrawoutPoolName(int k) {
  static const std::array<std::string, GameAssetsConfig::DrawoutMoneyCount> names = [] {
    std::array<std::string, GameAssetsConfig::DrawoutMoneyCount> n;
    for (int i = 0; i < GameAssetsConfig::DrawoutMoneyCount; ++i)
      n[static_cast<std::size_t>(i)] = std::string(GameAssetsConfig::DrawoutMoneyPath) + std::to_string(i);
    return n;
  }();
  return names[static_cast<std::size_t>(k)];
}

const std::string& WavePoolName() {
  static const std::string name(GameAssetsConfig::WaveMoneyPath);
  return name;
}

const std::string& TxtPoolName() {
  static const std::string name(GameAssetsConfig::TxtMoveablePoolName);
  return name;
}

}  // namespace

GameMainRoot* GameMainRoot::Find() {
  Engine::GameObject* holder = Engine::GameObject::FindWithTag(Tag);
  // Null both when no object carries the tag and when the tagged one lacks this component.
  return holder != nullptr ? holder->GetComponent<GameMainRoot>() : nullptr;
}

void GameMainRoot::Awake() {
  _loadingPanelHide = LoadingPanel::OnHideCall.Connect([this] { GameMainInit(); });
}

void GameMainRoot::OnDestroy() {
  _loadingPanelHide.Disconnect();
  // The event and pool modules outlive the game scene: never leave them callbacks into this root.
  SubscribeEvents(false);
  // The controller exists only after GameMainInit, so a scene closed while still loading has no
  // pools to unregister.
  if (_moneyTemplateController) _moneyTemplateController->UnregisterPools();
}

void GameMainRoot::GameMainInit() {
  if (_initialised) return;
  // Set before the work below, so a second call made during it returns at once.
  _initialised = true;
  // The cash-out items' level conditions count the player's money value level.
  RdmSdkManager::ReportPlayerLevel(DataManager::Instance().playerInfo.moneyValueLv);

  // Constructed before the task is created, because both of the task's actions may call RemoveTask
  // on it.
  _pPSystem.emplace();
  quePPCall.clear();
  _pPSystem->CreateTask([this] { FirstClickScreenInit(); }, [this] { ExecuteFirstClickScreen(); });

  Qorvin::CommonUI::UIManager& forms = Qorvin::CommonUI::UIManager::Instance();
  forms.ShowUIForms(UIConfig::GAMEUINAME);
  GameViewInit();
  forms.PreLoadUIForm(UIConfig::CountDownUIForm);

  list.clear();
  list.reserve(8);
  if (Engine::GameObject* parent = moveableTxtParent.Get()) {
    // Looked up once here; OnTxtSpawn needs it to turn tap positions into the parent's units.
    _moveableTxtParentRectT = parent->GetComponent<Engine::RectTransform>();
  }
  _uiEventSystem = forms.eventSystem;
  _uiGraph = forms.graphicRaycaster;

  _moneyTemplateController = std::make_unique<MoneyTemplateController>(drawParent, waveParent, moveableTxtParent);
  _moneyTemplateController->RegisterPools();
  // These callbacks run on spawns made by SwipeOnceMoney and hold a plain this, so the pools must
  // be unregistered before the root goes, which OnDestroy does.
  _moneyTemplateController->onDrawoutSpawn = [this](Engine::SkewImage& image) { OnDrawoutSpawn(image); };
  _moneyTemplateController->onWaveSpawn = [this](Engine::ParticleBurst& burst) { OnWaveSpawn(burst); };
  _moneyTemplateController->onTxtSpawn = [this](TxtMoveableCtrl& text) { OnTxtSpawn(text); };

  // Set near the end, so Update does nothing until the views, pools and callbacks above are in
  // place.
  _gameCanStart = true;
  _loadingPanelHide.Disconnect();
}

void GameMainRoot::GameViewInit() {
  SubscribeEvents(true);
  // The bursts go half a screen to either side of their anchors: a width of 1080 puts them at x =
  // -540 and x = 540.
  const float screenWidth = Engine::UIScreen::Width();
  if (Engine::ParticleBurst* left = leftLauchEff.Get()) {
    if (auto* rect = left->GetGameObject().GetComponent<Engine::RectTransform>())
      rect->SetAnchoredPosition(Engine::Vector2{-0.5f * screenWidth, 0.f});
  }
  if (Engine::ParticleBurst* right = rightLauchEff.Get()) {
    if (auto* rect = right->GetGameObject().GetComponent<Engine::RectTransform>())
      rect->SetAnchoredPosition(Engine::Vector2{0.5f * screenWidth, 0.f});
  }
  const PlayerInfo& info = DataManager::Instance().playerInfo;
  if (MoneyStringView* band = moneyStringView.Get()) {
    band->SetTxtMoneyStrNum(info.moneyValueLv);
    band->SetMoneyStringTex(info.moneyStringIndex);
  }
  if (RealMoneyView* stack = realMoneyView.Get()) stack->InitRealMoney(info.moneyValueLv, info.realMoneyIndex);
  if (BgView* bg = bgView.Get()) bg->InitBg(info.bgIndex);
}

void GameMainRoot::SubscribeEvents(bool subscribe) {
  Qorvin::EventManager* events = GameManager::eventMgr;
  // Asking for the state already held does nothing, so handlers are not added twice and OnDestroy
  // may call this even if GameMainInit never ran.
  if (events == nullptr || subscribe == _subscribed) return;
  _subscribed = subscribe;
  // One table serves both directions, so the handlers removed are the same ones that were added. A
  // new event needs an entry here and a matching array size.
  const std::array<std::pair<GlobalEventConfig, GlobalEventHandler>, 8> handlers = {{
      {GlobalEventConfig::MoneyValueUp, GlobalEventHandler::Bind<&GameMainRoot::MoneyValueUpdateGameView>(*this)},
      {GlobalEventConfig::ChangeBg, GlobalEventHandler::Bind<&GameMainRoot::ChangeBg>(*this)},
      {GlobalEventConfig::ClickX10, GlobalEventHandler::Bind<&GameMainRoot::ShowCountDownMask>(*this)},
      {GlobalEventConfig::ClickAuto, GlobalEventHandler::Bind<&GameMainRoot::ShowCountDownMask>(*this)},
      {GlobalEventConfig::CountDownOver, GlobalEventHandler::Bind<&GameMainRoot::CountDownMaskOver>(*this)},
      {GlobalEventConfig::PropCountDownOver, GlobalEventHandler::Bind<&GameMainRoot::PropCountDownOver>(*this)},
      {GlobalEventConfig::GetGiftBox, GlobalEventHandler::Bind<&GameMainRoot::GetGiftBoxCall>(*this)},
      {GlobalEventConfig::ChangeMoneyString, GlobalEventHandler::Bind<&GameMainRoot::ChangeMoneyStringCall>(*this)},
  }};
  for (const auto& [id, handler] : handlers) {
    if (subscribe) {
      events->Subscribe(id, handler);
    } else if (events->Check(id, handler)) {
      events->Unsubscribe(id, handler);
    }
  }
}

void GameMainRoot::Update() {
  if (!_gameCanStart) return;
  RunDeferredCalls();
  const float deltaTime = Engine::Time::DeltaTime();
  // Runs before this frame's swipe, so the money of a swipe enters the rate on the next frame.
  ComputeSwipeSpeed(deltaTime);

  if (_isAutoSwipe) {
    _currTimes += deltaTime;
    _currTimesInterval += deltaTime;
    // At most one swipe is made per frame. Subtracting the interval instead of zeroing keeps the
    // remainder: with an interval of 0.1 s and 0.13 s gathered, 0.03 s carries over. The lifetime
    // test stops the swipes even if the event that ends the prop comes later.
    if (_currTimesInterval > GameAssetsConfig::AutoSwipeInterval && _currTimes < GameAssetsConfig::PropLifetime) {
      _currTimesInterval -= GameAssetsConfig::AutoSwipeInterval;
      SwipeOnceMoney();
    }
    // Taps are ignored while the automatic prop runs, and no special swipe is armed.
    return;
  }

  // Swipes made while a prop ran count too; any count of ten or more arms the next special swipe.
  if (!_isSpecial && !_isClickX10 && _currSwipeTimes >= GameAssetsConfig::SwipeGetSpecialTimes) {
    if (RealMoneyView* stack = realMoneyView.Get()) stack->SetRealMoneyTexOnClickX10();
    // Example: the tenth swipe brings the count to 10, the next frame arms here, and the eleventh
    // swipe is the ten-times one. The flag also keeps the skin from being set again each frame.
    _isSpecial = true;
  }

  if (!AcceptsTap()) return;
  // Automatic swipes have returned above, so popup pacing, the haptic pulse and this progress call
  // belong to taps only.
  if (_pPSystem) _pPSystem->PPUpdate();
  VibratorManager::Trigger(HapticTypes::Success);
  if (GameUIFormController* hud = GameUIFormController::Instance) hud->SetProgressValue();
  SwipeOnceMoney();
}

void GameMainRoot::RunDeferredCalls() {
  // The count is taken up front, so a call queued by a running call waits for the next frame: with
  // two queued, a third added by the first is left over.
  const std::size_t count = quePPCall.size();
  for (std::size_t i = 0; i < count && !quePPCall.empty(); ++i) {
    // Moved out and popped before it runs, so the call may add to or clear the queue without
    // destroying itself. The empty test in the loop covers a queue cleared that way.
    Qorvin::QorvinAction<> call = std::move(quePPCall.front());
    quePPCall.pop_front();
    if (call) call();
  }
}

void GameMainRoot::ComputeSwipeSpeed(float deltaTime) {
  _currTime += deltaTime;
  // _beforeGetMoney collects between two calls and is emptied into the interval's sum, so each
  // amount is counted once.
  _getMoneyInInterval += _beforeGetMoney;
  _beforeGetMoney = 0;
  if (_currTime > _computeInterval) {
    // The excess time carries into the next interval. A long frame closes one interval only, and
    // the following frames close the rest.
    _currTime -= _computeInterval;
    // Scales the interval's sum to money per second and cuts the fraction: 6 earned in 0.2 s shows
    // as 30. An interval without swipes reports 0.
    const int speed = static_cast<int>(static_cast<float>(_getMoneyInInterval) / _computeInterval);
    if (GameUIFormController* hud = GameUIFormController::Instance) hud->SetSwipeSpeed(speed);
    _getMoneyInInterval = 0;
  }
}

bool GameMainRoot::AcceptsTap() {
  if (!Engine::PointerInput::Current().WentDownThisFrame()) return false;
  Engine::EventSystem* formEvents = _uiEventSystem.Get();
  Engine::GraphicRaycaster* formGraph = _uiGraph.Get();
  // Layers are tested from the forms, through the popup panel, to the game. A hit on either of the
  // first two rejects the tap, and a layer with a missing reference is skipped.
  if (formEvents != nullptr && formGraph != nullptr) {
    Qorvin::CommonTools::GuiRaycastObjects(*formEvents, *formGraph, list);
    if (!list.empty()) return false;
  }
  Engine::EventSystem* panelEvents = ppEventSystem.Get();
  Engine::GraphicRaycaster* panelGraph = PPGra.Get();
  if (panelEvents != nullptr && panelGraph != nullptr) {
    Qorvin::CommonTools::GuiRaycastObjects(*panelEvents, *panelGraph, list);
    if (!list.empty()) return false;
  }
  Engine::EventSystem* gameEvents = eventSystem.Get();
  Engine::GraphicRaycaster* gameGraph = gra.Get();
  // Unlike the layers above, the game's own raycaster is required: without it no tap is accepted.
  if (gameEvents == nullptr || gameGraph == nullptr) return false;
  Qorvin::CommonTools::GuiRaycastObjects(*gameEvents, *gameGraph, list);
  // Exactly one hit is wanted: none means the tap missed, and more than one means something else
  // lies at the same point.
  return list.size() == 1;
}

void GameMainRoot::SwipeOnceMoney() {
  ++_currSwipeTimes;
  // The upper bound is excluded, so k is a valid index for DrawoutPoolName.
  const int k = Engine::Random::Range(0, GameAssetsConfig::DrawoutMoneyCount);
  const bool wasSpecial = _isSpecial;
  // Must be set before the first spawn, because OnTxtSpawn reads it. Either an armed special swipe
  // or the running prop makes it a ten-times swipe; both together do not multiply twice.
  _swipeIsTen = _isSpecial || _isClickX10;
  const int multiple = _swipeIsTen ? GameAssetsConfig::SpecialMoneyValueMutiple : 1;
  auto args = Qorvin::ReferencePool::Acquire<DrawoutMoneyEventArgs>();
  args->Fill(multiple);

  Qorvin::ObjectPoolManager& pools = *GameManager::objectPool;
  pools.Spawn(TxtPoolName());
  // Added before the event is thrown, so a level raised by a listener does not alter this swipe's
  // amount. At level 7 a plain swipe adds 7.
  _beforeGetMoney += DataManager::Instance().playerInfo.moneyValueLv * multiple;
  // The arguments are handed over here and must not be used afterwards.
  GameManager::eventMgr->Throw(this, std::move(args));
  pools.Spawn(DrawoutPoolName(k));
  pools.Spawn(WavePoolName());

  if (wasSpecial) {
    // The ten-times prop keeps its special skin to its end, which restores the stage skin.
    if (!_isClickX10) {
      // Restored only after the spawns, since the note and the wave take their pictures from the
      // stack's current skin.
      if (RealMoneyView* stack = realMoneyView.Get()) stack->ResetBeforeSkin();
    }
    // The whole count is dropped, including swipes beyond the threshold made during a prop, so the
    // next special swipe has to be earned from zero.
    _currSwipeTimes = 0;
    _isSpecial = false;
  }
}

void GameMainRoot::OnDrawoutSpawn(Engine::SkewImage& image) {
  if (RealMoneyView* stack = realMoneyView.Get()) image.SetSprite(stack->currSprite);
}

void GameMainRoot::OnWaveSpawn(Engine::ParticleBurst& burst) {
  // Tests the prop and not _swipeIsTen, so an armed special swipe outside the prop pays no bonus.
  // A swipe spawns one wave, which makes the bonus once per swipe.
  if (PPSystem::IsOpenPpSystem() && _isClickX10) {
    burst.sprite = WaveTexture("PP");
    AddFixedCurrency(10);
    return;
  }
  if (RealMoneyView* stack = realMoneyView.Get()) burst.sprite = WaveTexture(stack->strCurrSprite);
}

// The returned reference points into the map; unordered_map keeps it valid when later skins are
// added. Skin "PP" is looked up as "WaveEff/PP".
const std::shared_ptr<const Engine::Texture>& GameMainRoot::WaveTexture(const std::string& skin) {
  if (const auto found = _waveTextures.find(skin); found != _waveTextures.end()) return found->second;
  const std::string path = Qorvin::AssetsConfigs::GetTexturePath("WaveEff/" + skin);
  return _waveTextures[skin] = GameManager::assetMgr->LoadAsset<Engine::Texture>(path);
}

void GameMainRoot::OnTxtSpawn(TxtMoveableCtrl& text) {
  const int level = DataManager::Instance().playerInfo.moneyValueLv;
  // Tested before the automatic case, so a ten-times swipe made by the automatic prop still reads
  // "X10".
  if (_swipeIsTen) {
    text.DoUpAnimSpecial("X10", TxtLook::TenTimes);
    return;
  }
  // An automatic swipe has no tap position, so its text starts from a random point.
  if (_isAutoSwipe) {
    text.DoUpAnimSpecial(TimesText(TextBuffer(), level));
    return;
  }
  // A tap's text rises from the finger: the screen position is converted through gameCamera into
  // the units of the text's parent.
  Engine::RectTransform* area = _moveableTxtParentRectT.Get();
  Engine::Vector2 local{};
  if (area == nullptr ||
      !area->ScreenPointToLocalPoint(Engine::PointerInput::Current().Position(), gameCamera.Get(), local)) {
    return;
  }
  text.DoUpAnim(local.x, local.y, TimesText(TextBuffer(), level));
}

// The bonus is counted in cents: the reward amounts are whole currency units (a card of 10 is
// $10), so 10 pays $0.10 a swipe, next to popups of a dollar or two, not ten dollars.
void GameMainRoot::AddFixedCurrency(int value) {
  RdmNS::CanShowResult result = RdmSdkManager::GetCanShowResult(CurrencyName::USD, RdmEventName::BonusTimePP);
  // Only the amount and the currency are replaced; the other fields stay as GetCanShowResult
  // returned them.
  result.value = static_cast<float>(value) / 100.f;
  result.currency = "USD";
  Engine::RectTransform* panel = tweenPanel.Get();
  Engine::Vector2 point{};
  // This return comes before the payment call, so without a start point for the animation nothing
  // is paid.
  if (panel == nullptr ||
      !panel->ScreenPointToLocalPoint(Engine::PointerInput::Current().Position(), ppCamera.Get(), point)) {
    return;
  }
  CurrencyCollectManager::GetRdmCurrencyWithTween(CurrencyName::USD, result, point, nullptr);
}

void GameMainRoot::RequestReward(CurrencyName currency, RdmEventName eventName) {
  if (_isClickX10) {
    // The queued call goes straight to TryToShowRewardPanel, so it is not queued again if the prop
    // is still running. It also waits while _gameCanStart is false, because Update returns before
    // RunDeferredCalls.
    quePPCall.push_back([currency, eventName] { RdmSdkManager::TryToShowRewardPanel(currency, eventName); });
  } else {
    RdmSdkManager::TryToShowRewardPanel(currency, eventName);
  }
}

void GameMainRoot::FirstClickScreenInit() {
  _firstClickCount = Engine::Prefs::GetInt(ClickCountKey, 0);
  // Both rewards were requested in an earlier session, so the tap task is not needed.
  if (_firstClickCount > 1) _pPSystem->RemoveTask(0);
}

void GameMainRoot::ExecuteFirstClickScreen() {
  // The first tap requests the USD reward and stores 1; the second requests the Amazon one, stores
  // 2 and removes the task. A restart between the two resumes at the second.
  if (_firstClickCount == 0) {
    _firstClickCount = 1;
    RequestReward(CurrencyName::USD, RdmEventName::FreePP);
  } else if (_firstClickCount == 1) {
    _firstClickCount = 2;
    RequestReward(CurrencyName::Amazon, RdmEventName::FreeAm);
    _pPSystem->RemoveTask(0);
  }
  Engine::Prefs::SetInt(ClickCountKey, _firstClickCount);
}

void GameMainRoot::CheckUpPP() {
  if (!PPSystem::IsOpenPpSystem()) return;
  // The old value is compared, so calls see 0, 1, 2 and the third level-up asks for the reward,
  // then the sixth and so on. Level-ups with pacing off are not counted. The request is made
  // directly, so the ten-times prop does not delay it.
  if (_currUpLvTimes++ == 2) {
    RdmSdkManager::TryToShowRewardPanel(CurrencyName::USD, RdmEventName::LevelUpPP);
    _currUpLvTimes = 0;
  }
}

void GameMainRoot::ShowGiftBox(GetPPGiftBoxType tp) {
  // With pacing off the gift box form opens instead, and the rank plays no part.
  if (!PPSystem::IsOpenPpSystem()) {
    Qorvin::CommonUI::UIManager::Instance().ShowUIForms(UIConfig::GiftBoxUIForm);
    return;
  }
  if (tp == GetPPGiftBoxType::T20) {
    RequestReward(CurrencyName::Amazon, RdmEventName::LevelAM);
  } else {
    RequestReward(CurrencyName::USD, RdmEventName::LevelPP);
  }
}

void GameMainRoot::MoneyValueUpdateGameView(GlobalEventHandler::Sender, Qorvin::GlobalEventArgs&) {
  CheckUpPP();
  // The level is read from the player record and not from the event, so the record must be updated
  // before MoneyValueUp is thrown.
  const int level = DataManager::Instance().playerInfo.moneyValueLv;
  RdmSdkManager::ReportPlayerLevel(level);
  if (MoneyStringView* band = moneyStringView.Get()) band->SetTxtMoneyStrNum(level);
  if (RealMoneyView* stack = realMoneyView.Get()) stack->SetTxtRealMoneyNum(level);
}

void GameMainRoot::ChangeBg(GlobalEventHandler::Sender, Qorvin::GlobalEventArgs&) {
  // Stops the whole of Update, deferred calls and prop clocks included, until the background
  // reports that it has finished.
  _gameCanStart = false;
  if (RealMoneyView* stack = realMoneyView.Get()) {
    stack->ChangeRealMoneyAndMove(DataManager::Instance().playerInfo.realMoneyIndex);
  }
  BgView* bg = bgView.Get();
  // Without a background no completion call would come, so the loop is released here.
  if (bg == nullptr) {
    _gameCanStart = true;
    return;
  }
  // The change may finish after this root is destroyed, so the callback holds a handle and checks
  // it.
  const Engine::Handle<GameMainRoot> self = HandleCast<GameMainRoot>(Self());
  bg->ChangeGameBg([self] {
    if (GameMainRoot* root = self.Get()) root->_gameCanStart = true;
  });
}

// Serves both ClickX10 and ClickAuto. It only opens the countdown; the prop itself starts when
// CountDownOver arrives.
void GameMainRoot::ShowCountDownMask(GlobalEventHandler::Sender, Qorvin::GlobalEventArgs&) {
  Qorvin::CommonUI::UIManager::Instance().ShowUIForms(UIConfig::CountDownUIForm);
}

void GameMainRoot::CountDownMaskOver(GlobalEventHandler::Sender, Qorvin::GlobalEventArgs& e) {
  const auto& over = static_cast<const CountDownOverEventArgs&>(e);
  // Any type other than X10OVer starts the automatic swipe.
  if (over.overType == CountDownOverType::X10OVer) {
    _isClickX10 = true;
    if (RealMoneyView* stack = realMoneyView.Get()) stack->SetRealMoneyTexOnClickX10();
  } else {
    _isAutoSwipe = true;
  }
}

void GameMainRoot::PropCountDownOver(GlobalEventHandler::Sender, Qorvin::GlobalEventArgs& e) {
  const auto& over = static_cast<const PropCountDownOverEventArgs&>(e);
  if (over.overType == CountDownOverType::X10OVer) {
    _isClickX10 = false;
    if (RealMoneyView* stack = realMoneyView.Get()) stack->ResetBeforeSkin();
  } else {
    // Both clocks go back to zero, so the next automatic prop gets its full lifetime and a fresh
    // first interval.
    _currTimes = 0.f;
    _currTimesInterval = 0.f;
    _isAutoSwipe = false;
  }
}

void GameMainRoot::GetGiftBoxCall(GlobalEventHandler::Sender, Qorvin::GlobalEventArgs& e) {
  // Copied out now, because the timer's callback runs after this handler has returned and must not
  // refer to e.
  const GetPPGiftBoxType rank = static_cast<const GetGiftBoxEventArgs&>(e).ppRankType;
  // Input stays off while the bursts play; the timer below turns it on again just before the gift
  // is shown.
  _gameCanStart = false;
  if (Engine::ParticleBurst* left = leftLauchEff.Get()) left->Play();
  if (Engine::ParticleBurst* right = rightLauchEff.Get()) right->Play();
  const Engine::Handle<GameMainRoot> self = HandleCast<GameMainRoot>(Self());
  Engine::Timer::Start(
      GameAssetsConfig::LauchMoneyLifetime,
      [self, rank] {
        GameMainRoot* root = self.Get();
        if (root == nullptr) return;
        root->_gameCanStart = true;
        root->ShowGiftBox(rank);
      },
      Engine::Timer::Clock::Scaled, Self());
}

void GameMainRoot::ChangeMoneyStringCall(GlobalEventHandler::Sender, Qorvin::GlobalEventArgs&) {
  Qorvin::CommonUI::UIManager::Instance().ShowUIForms(UIConfig::GetMoneyStringUIForm);
  if (MoneyStringView* band = moneyStringView.Get()) {
    // The index comes from the player record, which has to hold the new band before the event is
    // thrown.
    band->SetMoneyStringTex(DataManager::Instance().playerInfo.moneyStringIndex);
  }
}
