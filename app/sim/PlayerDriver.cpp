#include "app/sim/PlayerDriver.h"

#include "app/runtime/ScriptParser.h"
#include "reward/cards/RdmRedeemManager.h"
#include "sdk/redeem/RdmApi.h"

#include <algorithm>
#include <array>
#include <iostream>
#include <variant>

namespace Sim {
namespace {

constexpr double PollSeconds = 0.25;
constexpr double RowSeconds = 60;
constexpr double CashOutRetrySeconds = 120;
constexpr double StartTimeoutSeconds = 60;
constexpr double UpgradeSeconds = 5;
constexpr double PropSeconds = 45;
constexpr std::int64_t Hour = 3600;
// The longest a player's action (a video, a cash-out's screens) may take in game time.
constexpr double SequenceSeconds = 30;

// The screens a player leaves open while tapping: the entry strip and the flying reward beside the
// notes.
bool LeavesTapping(const std::string& panel) { return panel == "RdmEntryCenterPanel" || panel == "RdmFlyPanel"; }

// Which open screen to close first: a box opened from another screen before that screen (the
// result box before the card's detail before the wallet); lower ranks are closed first.
int CloseRank(const std::string& panel) {
  static const std::array<const char*, 6> boxes = {"SubmitResultPanel",        "SubmitAccountInfoPanel",
                                                   "SubmitAddressInfoPanel",   "RedeemCashNotEnoughPanel",
                                                   "RedeemRulesPanel",         "RedeemCardDetailPanel"};
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    if (panel == boxes[i]) return static_cast<int>(i);
  }
  const bool base = panel == "RdmWalletDetailPanel" || panel == "TaskCenterPanel" || panel == "PrizeCenterPanel" ||
                    panel == "PrizeCenter2Panel";
  return base ? 100 : 50;
}

std::uint32_t ReachableCards(const std::string& currency) {
  const auto* items = RdmNS::RdmApi::GetAllItems(currency);
  if (items == nullptr) return 0;
  std::uint32_t count = 0;
  for (const auto& item : *items) count += item.CanBuy() ? 1 : 0;
  return count;
}

// The first card the player can buy that has not turned out to be closed to it today.
std::optional<std::size_t> FirstReachableCard(const std::string& currency, const std::set<std::size_t>& closed) {
  const auto* items = RdmNS::RdmApi::GetAllItems(currency);
  if (items == nullptr) return std::nullopt;
  for (std::size_t i = 0; i < items->size(); ++i) {
    if ((*items)[i].CanBuy() && closed.count(i) == 0) return i;
  }
  return std::nullopt;
}

}  // namespace

PlayerDriver::PlayerDriver(PlayerProfile profile, std::uint32_t player, int day, std::optional<SimRow> carried,
                           std::uint64_t seed, App::ScriptHost& host, RowSink sink)
    : _profile(std::move(profile)), _host(host), _sink(std::move(sink)), _random(seed) {
  if (carried) {
    _row = *carried;
    ++_row.step;
    _playedBefore = carried->playSeconds;
  }
  _row.player = player;
  _row.day = day;
  _row.sitting = 1;
  _sittingEnd = _profile.minutesPerSitting * 60;
}

double PlayerDriver::Draw() { return std::uniform_real_distribution<double>(0.0, 1.0)(_random); }

void PlayerDriver::StartSequence(const std::string& lines, Done done) {
  auto parsed = App::ParseScript(lines);
  if (auto* error = std::get_if<App::ScriptError>(&parsed)) {
    _failure = "the simulator's own action does not parse: line " + std::to_string(error->line) + ": " + error->message;
    _finished = true;
    return;
  }
  _sequence = std::make_unique<App::ScriptRunner>(std::get<App::Script>(std::move(parsed)), _host, _sequenceOutput);
  _sequenceDone = std::move(done);
  _sequenceDeadline = _host.GameTime() + SequenceSeconds;
}

App::ScriptStep PlayerDriver::Step() {
  if (!_failure.empty()) return App::ScriptStep::Failed;
  if (_finished) return App::ScriptStep::Finished;
  if (!_pendingRelease.empty()) {
    std::string ignored;
    _host.PointerAtTarget(_pendingRelease, true, ignored);
    _pendingRelease.clear();
    return App::ScriptStep::RunFrame;
  }
  if (_sequence) {
    // A step's `until` waits in real time, which headless frames outrun: bound it in game time.
    const bool overdue = _host.GameTime() > _sequenceDeadline;
    const App::ScriptStep step = overdue ? App::ScriptStep::Failed : _sequence->Step();
    if (step == App::ScriptStep::RunFrame) return step;
    if (step == App::ScriptStep::Failed) {
      std::cerr << "player " << _row.player << " at " << _host.GameTime() << " s: an action did not complete: "
                << (overdue ? std::string("out of time") : _sequence->Failure()) << '\n';
    }
    _sequence.reset();
    const Done done = std::move(_sequenceDone);
    if (done) done(step == App::ScriptStep::Finished);
    if (!_failure.empty()) return App::ScriptStep::Failed;
    // The action went on into another (a press, a next sequence): its frame comes first.
    if (_sequence || !_pendingRelease.empty()) return App::ScriptStep::RunFrame;
  }
  const double now = _host.GameTime();
  if (now >= _sittingEnd) {
    EndSitting();
    if (!_failure.empty()) return App::ScriptStep::Failed;
    if (_finished) return App::ScriptStep::Finished;
  } else if (now >= _nextRow) {
    EmitRow();
    _nextRow += RowSeconds;
  }
  if (now >= _nextPoll) {
    _nextPoll = now + PollSeconds;
    if (React()) return App::ScriptStep::RunFrame;
  }
  if (_started && UseButtons()) return App::ScriptStep::RunFrame;
  if (_started && now >= _nextTap) TapNotes();
  return App::ScriptStep::RunFrame;
}

bool PlayerDriver::React() {
  const nlohmann::json state = _host.DumpSections({"ui", "rdm", "ads", "reward"});
  if (!_started) {
    const auto& forms = state["ui"]["forms"];
    const bool inGame = std::find(forms.begin(), forms.end(), "GameUIForm") != forms.end();
    _started = (inGame && state["rdm"]["status"] == "RDM_OPEN") || _host.GameTime() > StartTimeoutSeconds;
    if (!_started) return false;
  }
  const auto& adOnShow = state["ads"]["adOnShow"];
  if (!adOnShow.is_null()) {
    std::string ignored;
    if (adOnShow == "rewarded") ++_row.videos;
    _host.ControlAd(App::AdAction::Finish, ignored);
    return true;
  }
  const auto& popup = state["reward"]["popup"];
  // A popup that three answers did not take away sits under another screen: that one goes first.
  if (popup.is_object() && _popupAttempts < 3) return AnswerPopup(popup);
  if (!popup.is_object()) {
    _popupSeen = false;
    _popupAttempts = 0;
  }
  // Screens opened from another close first: the wallet under a card's detail is closed last.
  std::vector<std::string> open;
  for (const auto& panel : state["ui"]["panels"]) {
    const std::string name = panel.get<std::string>();
    if (!LeavesTapping(name) && name != "RdmCollectRewardPanel" && _unclosable.count(name) == 0) open.push_back(name);
  }
  if (popup.is_object() && open.empty()) return AnswerPopup(popup);
  std::stable_sort(open.begin(), open.end(),
                   [](const std::string& a, const std::string& b) { return CloseRank(a) < CloseRank(b); });
  if (!open.empty()) return CloseScreen(open.front());
  _closeAttempts.clear();
  return TryCashOut();
}

bool PlayerDriver::AnswerPopup(const nlohmann::json& popup) {
  const std::string event = popup.value("event", "");
  const auto index = PopupEventIndex(event);
  if (!_popupSeen) {
    _popupSeen = true;
    if (index) ++_row.offered[*index];
    if (!_row.firstPopupSeconds) _row.firstPopupSeconds = _playedBefore + _host.GameTime();
  }
  // A popup that stays up after two answers (no video loaded) is closed.
  const bool giveUp = ++_popupAttempts > 2;
  const int pick = popup.value("pickCondition", 0);
  std::string button = "CloseBtn";
  if (!giveUp && Draw() >= _profile.close) {
    if (pick == 0) {
      button = Draw() < _profile.watchVideo ? "VideoCollectBtn" : "CloseBtn";
    } else {
      button = pick == 2 && Draw() < _profile.doubleUp ? "ClaimX2Btn" : "NormalCollectBtn";
    }
  }
  const bool video = button == "VideoCollectBtn" || button == "ClaimX2Btn";
  // The buttons scale in with the popup, the close button last.
  std::string lines = "wait 1.2\n";
  if (video) lines += "until /ads/rewardVideoReady true 10\n";
  lines += "tap RdmCollectRewardPanel:Back/" + button + "\n";
  if (video) lines += "until /ads/adOnShow rewarded 10\nad finish\nuntil /ads/adOnShow null 10\n";
  if (button != "CloseBtn") lines += "until /reward/popup null 10\nuntil /reward/flyingCoins 0 10\n";
  StartSequence(lines, [this, index, video, button](bool finished) {
    if (!finished) return;
    if (video) ++_row.videos;
    if (button != "CloseBtn" && index) ++_row.collected[*index];
  });
  return true;
}

bool PlayerDriver::CloseScreen(const std::string& panel) {
  static const std::array<const char*, 6> closers = {"Back/TopLayout/CloseBtn", "Back/CloseBtn", "CloseBtn",
                                                     "TopContent/BackBtn",      "Back/OkBtn",    "RedeemedListPanelCloseBtn"};
  std::vector<std::string> targets;
  if (panel == "DailyRewardPanel") {
    for (int day = 1; day <= 7; ++day) targets.push_back(panel + ":Back/Days/Day" + std::to_string(day) + "/ClaimBtn");
  }
  for (const char* closer : closers) targets.push_back(panel + ":" + closer);
  // A button scaling in is tapped a little later; a screen nothing closes is left alone.
  int& attempts = _closeAttempts[panel];
  if (++attempts > 40) {
    _unclosable.insert(panel);
    return false;
  }
  if (attempts % 4 != 1) return true;
  for (const std::string& target : targets) {
    std::string ignored;
    if (_host.PointerAtTarget(target, false, ignored)) {
      _pendingRelease = target;
      _popupAttempts = 0;  // a popup under this screen is answered afresh once it is gone
      return true;
    }
  }
  return true;
}

bool PlayerDriver::TryCashOut() {
  if (!_profile.cashOut || _host.GameTime() < _nextCashOut) return false;
  const auto card = FirstReachableCard("USD", _closedCards);
  if (!card) return false;
  _nextCashOut = _host.GameTime() + CashOutRetrySeconds;
  const float before = RdmNS::RdmApi::GetCash("USD");
  // The form comes filled with the account of an earlier cash-out: the player only types the first time.
  RdmRedeemManager* accounts = RdmRedeemManager::Instance();
  const bool filled = accounts != nullptr && accounts->GetAccount(CurrencyName::USD).IsFilled();
  const std::string account = "sim.player" + std::to_string(_row.player) + "@example.com";
  const std::string cardLines =
      "tap RdmWalletDetailPanel:Back/RedeemCardScroll/RedeemCardLayout/RedeemCard_" + std::to_string(*card) +
      "/RedeemBtn\nwait 1\n"
      "tap RedeemCardDetailPanel:Back/BottomLayout/RedeemBtn\nwait 1\n" +
      (filled ? std::string()
              : "type SubmitAccountInfoPanel:Back/AccountInput " + account + "\n" +
                    "type SubmitAccountInfoPanel:Back/EmailInput " + account + "\n") +
      "tap SubmitAccountInfoPanel:Back/SubmitBtn\nwait 3\n";
  StartSequence("tap RdmEntryCenterPanel:PayPalCardEntryBtn\nwait 1\n", [this, before, card = *card, cardLines](bool opened) {
    if (!opened) return;
    // A card whose button is not on offer (cashed out before, in review) is not tried again today.
    const std::string button =
        "RdmWalletDetailPanel:Back/RedeemCardScroll/RedeemCardLayout/RedeemCard_" + std::to_string(card) + "/RedeemBtn";
    std::string ignored;
    if (!_host.PointerAtTarget(button, false, ignored)) {
      _closedCards.insert(card);
      return;
    }
    _pendingRelease = button;
    StartSequence(cardLines.substr(cardLines.find('\n') + 1), [this, before](bool) {
      if (RdmNS::RdmApi::GetCash("USD") < before - 0.005f) ++_row.cashOuts;
    });
  });
  return true;
}

void PlayerDriver::TapNotes() {
  _nextTap = _host.GameTime() + 1.0 / _profile.tapsPerSecond;
  std::string ignored;
  if (_host.PointerAtTarget("RealMoney", false, ignored)) _pendingRelease = "RealMoney";
}

// The money value goes up whenever the player can pay for it; the props when they are ready.
bool PlayerDriver::UseButtons() {
  const double now = _host.GameTime();
  const char* button = nullptr;
  if (now >= _nextUp) {
    _nextUp = now + UpgradeSeconds;
    button = "btnUp";
  } else if (now >= _nextProp) {
    _nextProp = now + PropSeconds;
    button = Draw() < 0.5 ? "btnX10" : "btnAuto";
  }
  std::string ignored;
  if (button == nullptr || !_host.PointerAtTarget(button, false, ignored)) return false;
  _pendingRelease = button;
  return true;
}

void PlayerDriver::EmitRow() {
  _row.playSeconds = _playedBefore + _host.GameTime();
  _row.usd = RdmNS::RdmApi::GetCash("USD");
  _row.amazon = RdmNS::RdmApi::GetCash("Amazon");
  _row.gift = RdmNS::RdmApi::GetCash("GIFT");
  _row.cardsUsd = ReachableCards("USD");
  _row.cardsAmazon = ReachableCards("Amazon");
  _row.level = RdmNS::RdmApi::GetLevel();
  _sink(_row);
  ++_row.step;
}

void PlayerDriver::EndSitting() {
  EmitRow();
  if (_row.sitting >= _profile.sittingsPerDay) {
    _host.SetFocus(false);
    _finished = true;
    return;
  }
  // Sittings start every 12 / sittingsPerDay hours from 09:00; the clock ran on through this one.
  const std::int64_t spacing = 12 * Hour / _profile.sittingsPerDay;
  const auto played = static_cast<std::int64_t>(_profile.minutesPerSitting * 60);
  _host.SetFocus(false);
  std::string error;
  if (!_host.JumpClock(App::ClockTarget::Both, std::chrono::seconds(spacing - played), error)) {
    _failure = "cannot move the clock to the next sitting: " + error;
    return;
  }
  _host.SetFocus(true);
  ++_row.sitting;
  const double now = _host.GameTime();
  _sittingEnd = now + _profile.minutesPerSitting * 60;
  _nextRow = now + RowSeconds;
  _nextCashOut = 0;
  _unclosable.clear();
}

}  // namespace Sim
