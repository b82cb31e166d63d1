// One simulated player's day in the real game headless, frame by frame, through the same input
// path a script uses: it taps the note stack at its profile's rate, buys the money value up and
// uses the props now and then, answers each reward popup (video, double, collect or close by its
// profile's shares, drawn from its own random source so the game's own draws are untouched),
// closes screens that open by themselves, cashes out the first USD card it can, and ends each
// sitting by going to the background while the device and server clocks jump to the next one.
// The day ends the run (the next day is a new start of the app, as a phone's would be). It hands
// a row to `sink` every minute of play and at the end of each sitting. Main thread only.
#pragma once

#include "app/runtime/FrameDriver.h"
#include "app/runtime/ScriptHost.h"
#include "app/runtime/ScriptRunner.h"
#include "app/sim/PlayerProfile.h"
#include "app/sim/SimRow.h"

#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>

namespace Sim {

class PlayerDriver final : public App::FrameDriver {
 public:
  using RowSink = std::function<void(const SimRow&)>;

  // `carried` is the player's last row of the day before (none on the first day): its totals and
  // play time go on from there.
  PlayerDriver(PlayerProfile profile, std::uint32_t player, int day, std::optional<SimRow> carried, std::uint64_t seed,
               App::ScriptHost& host, RowSink sink);

  App::ScriptStep Step() override;
  const std::string& Failure() const override { return _failure; }

 private:
  using Done = std::function<void(bool finished)>;

  // Runs a few lines of the script language as one action; `done` learns whether they all ran.
  void StartSequence(const std::string& lines, Done done);
  // Reads the state and starts what the player does next; false when nothing needs doing.
  bool React();
  bool AnswerPopup(const nlohmann::json& popup);
  bool CloseScreen(const std::string& panel);
  bool TryCashOut();
  void TapNotes();
  bool UseButtons();
  void EndSitting();
  void EmitRow();
  double Draw();

  PlayerProfile _profile;
  App::ScriptHost& _host;
  RowSink _sink;
  std::mt19937_64 _random;
  std::string _failure;

  std::unique_ptr<App::ScriptRunner> _sequence;
  Done _sequenceDone;
  double _sequenceDeadline = 0;
  std::ostringstream _sequenceOutput;
  std::string _pendingRelease;  // a target pressed in the last frame

  bool _started = false;
  bool _finished = false;
  double _sittingEnd = 0;
  double _nextRow = 60;
  double _nextPoll = 0;
  double _nextTap = 0;
  double _nextCashOut = 0;
  double _nextUp = 0;
  double _nextProp = 0;
  double _playedBefore = 0;  // play time of the days before
  bool _popupSeen = false;
  int _popupAttempts = 0;
  std::set<std::string> _unclosable;  // screens none of the usual buttons close
  std::set<std::size_t> _closedCards;  // USD cards whose redeem button was not on offer
  std::map<std::string, int> _closeAttempts;  // polls each open screen has been tried
  SimRow _row;
};

}  // namespace Sim
