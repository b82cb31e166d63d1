// One parsed line of a headless script. Values are kept as JSON so `expect` and `until`
// compare by JSON equality rather than by text.
#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <string>
#include <variant>
#include <vector>

namespace App {

struct WaitCommand { double seconds = 0; };
struct FramesCommand { int count = 0; };
struct UntilCommand {
  std::string pointer;
  nlohmann::json value;
  double timeoutSeconds = 30;  // real time
};
struct TapCommand { std::string target; };
struct TapXYCommand { float x = 0, y = 0; };  // reference-resolution units
struct TypeCommand { std::string target, text; };
struct ScreenshotCommand { std::string file; };
struct DumpCommand { std::string file; };
struct ExpectCommand {
  std::string pointer;
  nlohmann::json value;
};
struct PrintCommand { std::string pointer; };  // writes "POINTER = VALUE" to the output
// The stand-in ad network's full-screen ad: finish it (watched to the end, a video pays), close it
// now (before the end a video pays nothing), or ask the game's ads facade to show a rewarded video.
enum class AdAction { Finish, Close, ShowRewardVideo };
struct AdCommand { AdAction action = AdAction::Finish; };
// The app goes to the background (off) and comes back (on), as a phone or window would tell it.
struct FocusCommand { bool hasFocus = true; };
struct QuitCommand {};
// Whose clock a `clock` jump moves: the device's and the stand-in server's together, or one alone.
enum class ClockTarget { Both, Device, Server };
struct ClockCommand {
  ClockTarget target = ClockTarget::Both;
  std::chrono::seconds by{0};
};

using ScriptAction = std::variant<WaitCommand, FramesCommand, UntilCommand, TapCommand, TapXYCommand,
                                  TypeCommand, ScreenshotCommand, DumpCommand, ExpectCommand, PrintCommand,
                                  AdCommand, FocusCommand, ClockCommand, QuitCommand>;

struct ScriptCommand {
  int line = 0;          // 1-based line in the script file, for messages
  std::string source;    // the line as written, without its comment
  ScriptAction action;
};

using Script = std::vector<ScriptCommand>;

}  // namespace App
