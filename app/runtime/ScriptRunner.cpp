/*
 * Carries out a parsed script against a ScriptHost, in step with the game's frames. Step works
 * through the commands until one needs a frame, and the next call enters that same command again,
 * with _progress telling Execute how far it got. Execute picks the branch by the command's type,
 * and ValueAt reads the dump for the branches that look at game state. Fail stores the message and
 * a flag that stops the script for good.
 */
#include "app/runtime/ScriptRunner.h"

#include <exception>
#include <fstream>
#include <type_traits>

namespace App {

std::string DescribeJson(const nlohmann::json& value) { return value.dump(); }

// `frames 2` answers RunFrame on two calls; the third finds no frames left and goes straight on to
// the next command. Once the script has ended, further calls give the same answer, since neither
// the flags nor _next go back.
ScriptStep ScriptRunner::Step() {
  while (!_failed && !_quit && _next < _script.size()) {
    const ScriptCommand& command = _script[_next];
    const bool done = Execute(command);
    // Must come before the test of done: Fail returns true, and a failed command would otherwise
    // count as completed.
    if (_failed) break;
    if (!done) return ScriptStep::RunFrame;
    ++_next;
    // Without this reset the command after a tap would find started set and tapStage at 2, and a
    // second tap would end without pressing.
    _progress = {};
  }
  return _failed ? ScriptStep::Failed : ScriptStep::Finished;
}

// Returns true so that a branch of Execute can end with `return Fail(...)`; Step looks at _failed
// before it uses that value.
bool ScriptRunner::Fail(const ScriptCommand& command, const std::string& message) {
  _failed = true;
  _failure = "line " + std::to_string(command.line) + " (" + command.source + "): " + message;
  return true;
}

// A pointer that cannot name anything in the dump (an array index past 2^64, a malformed escape)
// reads as absent, so the line fails or waits as for any missing value.
std::optional<nlohmann::json> ScriptRunner::ValueAt(const std::string& pointer) {
  try {
    const nlohmann::json::json_pointer at(pointer);
    // Only the top-level member the pointer starts in is built (the empty pointer reads it all).
    nlohmann::json dump;
    if (at.empty()) {
      dump = _host.DumpState();
    } else {
      // For "/rdm/cash/USD" this climbs to "/rdm", so only the section "rdm" is asked for. The
      // full pointer is then looked up in that smaller dump.
      nlohmann::json::json_pointer top = at;
      while (!top.parent_pointer().empty()) top = top.parent_pointer();
      dump = _host.DumpSections({top.back()});
    }
    if (!dump.contains(at)) return std::nullopt;
    return dump.at(at);
  } catch (const std::exception&) {  // the JSON library's own errors and std::out_of_range
    return std::nullopt;
  }
}

bool ScriptRunner::Execute(const ScriptCommand& command) {
  Progress& p = _progress;
  // True only on the first call for a command, when the branches below take their start times and
  // counts.
  const bool first = !p.started;
  p.started = true;
  return std::visit(
      [&](const auto& action) -> bool {
        using T = std::decay_t<decltype(action)>;
        if constexpr (std::is_same_v<T, WaitCommand>) {
          if (first) p.startGameTime = _host.GameTime();
          // A little slack so a wait of a whole number of frames does not take one more frame
          // through rounding of the summed frame times.
          return _host.GameTime() - p.startGameTime >= action.seconds - 1e-6;
        } else if constexpr (std::is_same_v<T, FramesCommand>) {
          if (first) p.framesLeft = action.count;
          // Tested before counting down, so `frames 0` is done at once and takes no frame.
          if (p.framesLeft == 0) return true;
          --p.framesLeft;
          return false;
        } else if constexpr (std::is_same_v<T, UntilCommand>) {
          // The limit runs on real time, so it ends the wait even when game time stands still.
          if (first) p.startRealTime = _host.RealTime();
          const auto value = ValueAt(action.pointer);
          // Compared before the timeout: a value that is already right costs no frame, and one
          // that arrives just as the time runs out still counts.
          if (value && *value == action.value) return true;
          if (_host.RealTime() - p.startRealTime > action.timeoutSeconds) {
            return Fail(command, "still " + (value ? DescribeJson(*value) : std::string("absent")) + " after " +
                                     std::to_string(action.timeoutSeconds) + " s, waiting for " +
                                     DescribeJson(action.value));
          }
          return false;
        } else if constexpr (std::is_same_v<T, TapCommand>) {
          // A tap takes three calls: press, release, done. Press and release each get a frame of
          // their own, and the next command starts only after the frame of the release.
          if (p.tapStage == 2) return true;
          std::string error;
          if (!_host.PointerAtTarget(action.target, p.tapStage == 1, error)) return Fail(command, error);
          ++p.tapStage;
          return false;
        } else if constexpr (std::is_same_v<T, TapXYCommand>) {
          if (p.tapStage == 2) return true;
          _host.PointerAt(action.x, action.y, p.tapStage == 1);
          ++p.tapStage;
          return false;
        } else if constexpr (std::is_same_v<T, TypeCommand>) {
          std::string error;
          if (!_host.TypeInto(action.target, action.text, error)) return Fail(command, error);
          return true;
        } else if constexpr (std::is_same_v<T, ScreenshotCommand>) {
          std::string error;
          if (!_host.Screenshot(action.file, error)) return Fail(command, error);
          return true;
        } else if constexpr (std::is_same_v<T, DumpCommand>) {
          std::ofstream out(action.file, std::ios::binary | std::ios::trunc);
          out << _host.DumpState().dump(2) << '\n';
          // A file that could not be opened leaves the stream failed and the output above does
          // nothing, so this one test reports that case as well.
          if (!out) return Fail(command, "cannot write " + action.file);
          return true;
        } else if constexpr (std::is_same_v<T, ExpectCommand>) {
          // Reads the value once and does not wait; a script that must wait for a value uses
          // `until` first.
          const auto value = ValueAt(action.pointer);
          if (!value) return Fail(command, "expected " + DescribeJson(action.value) + " but nothing is at " + action.pointer);
          if (*value != action.value) {
            return Fail(command, "expected " + DescribeJson(action.value) + " but found " + DescribeJson(*value));
          }
          return true;
        } else if constexpr (std::is_same_v<T, AdCommand>) {
          std::string error;
          if (!_host.ControlAd(action.action, error)) return Fail(command, error);
          return true;
        } else if constexpr (std::is_same_v<T, ClockCommand>) {
          std::string error;
          if (!_host.JumpClock(action.target, action.by, error)) return Fail(command, error);
          return true;
        } else if constexpr (std::is_same_v<T, FocusCommand>) {
          _host.SetFocus(action.hasFocus);
          return true;
        } else if constexpr (std::is_same_v<T, PrintCommand>) {
          const auto value = ValueAt(action.pointer);
          // A missing value is printed as absent and does not fail the script.
          _out << action.pointer << " = " << (value ? DescribeJson(*value) : std::string("absent")) << std::endl;
          return true;
        } else {
          // Stops the build when a new command type is added without a branch of its own above.
          static_assert(std::is_same_v<T, QuitCommand>);
          // Ends the loop in Step as Finished, so the lines after `quit` are not run.
          _quit = true;
          return true;
        }
      },
      command.action);
}

}  // namespace App
