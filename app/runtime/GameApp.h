// Runs the game for one command line: sets up the data folders, the log file, the settings, the
// world with its preferences store and renderer, then drives frames (a window on the wall clock,
// or headless on a fixed virtual step) until the window closes, the script ends, the game-time
// limit is reached or the process is asked to stop. Writes the screenshot and the state dump at
// exit. Returns the process exit status (0 normal, 1 script failure or start-up error).
#pragma once

#include "app/runtime/CommandLine.h"
#include "app/runtime/FrameDriver.h"
#include "app/runtime/ScriptHost.h"
#include "app/runtime/StateDump.h"

#include <chrono>
#include <functional>
#include <memory>

namespace Engine {
class Settings;
}

namespace App {

struct GameHooks {
  // Registers the settings of every module before the settings are loaded.
  std::function<void(Engine::Settings&)> registerSettings;
  // Runs once the world, the store and the renderer exist, before the first frame: loads the
  // start scene and adds the state dump's sections.
  std::function<void(const Engine::Settings&, StateDump&)> start;
  // Runs at exit after the last frame, before the store's final commit: flush what is pending.
  std::function<void()> stop;
  // The window lost or regained the focus (minimised, another app in front, back again). On
  // losing it the preferences are committed as well, since a phone may end the app from there.
  std::function<void(bool hasFocus)> focusChanged;
  // A script's `ad video`: put up a rewarded video now; false with error when none can be shown.
  std::function<bool(std::string& error)> showRewardVideo;
  // A script's `clock server`: moves the embedded stand-in server's clock alone by `by`; false
  // with error when the run has none (an outside service's clock is not the game's to move).
  // Called with zero by a `clock` that moves both, to learn whether the server follows.
  std::function<bool(std::chrono::seconds by, std::string& error)> moveServerClock;
  // True while an outside answer is on its way that a window's next frame would see (an HTTP
  // transfer of the game, a stand-in's callback whose time has come). A headless frame runs
  // hundreds of times faster than a loopback answer, so it waits for them (at most
  // HeadlessAnswerWait), and a script sees the same order of events on any machine.
  std::function<bool()> outsideAnswerPending;
  // Called with true right before a headless frame and false right after it: outside answers
  // that arrive while a frame runs are held for the next one, so every run of a script sees each
  // answer in the same frame however busy the machine is.
  std::function<void(bool inFrame)> headlessFrame;
  // Drives a run without --script from code (the simulator's players): made once the start
  // hook has run, stepped before every frame as a script would be.
  std::function<std::unique_ptr<FrameDriver>(ScriptHost&)> makeDriver;
};

int RunGame(const RunOptions& options, const GameHooks& hooks);

}  // namespace App
