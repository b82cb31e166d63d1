// Writes what the player does as a script of the headless language, so a play in a window or a
// headless run replays with --script: each pointer press as `tapxy` in reference units (the
// runner releases it a frame later), typed text as `type` into the field's path, focus changes,
// a script's clock jumps and ad controls, and `wait` in game time before each, so every action
// lands on the frame it was made in. The header comment holds the seed, the device clock's start,
// the settings that differ from their defaults and the command line that replays the file. Text a
// `type` line cannot hold becomes a comment line; a drag is its press, a hold a tap. Lines are
// flushed as they are written, so the file holds the play however the run ends. Main thread only.
#pragma once

#include "app/runtime/ScriptCommand.h"
#include "platform/engine/Math.h"
#include "platform/ui/PointerInput.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class GameObject;
}

namespace App {

struct RecordingHeader {
  bool window = false;
  std::uint32_t seed = 0;
  int fps = 60;
  std::string clockStart;                // ISO date-time the device clock started at
  std::vector<std::string> assignments;  // NAME=VALUE of the settings that differ from defaults
  std::vector<std::string> withheld;     // names of secret settings that are not written
};

class PlayRecorder {
 public:
  // Creates (or empties) the file and writes the header; nothing, with error, when it cannot.
  static std::unique_ptr<PlayRecorder> Open(const std::filesystem::path& file, const RecordingHeader& header,
                                            std::string& error);

  // Each pass of the frame loop, before the script steps and the frame runs: the game time now.
  void BeginPass(double gameTime);
  // After the frame: its pointer transitions in screen pixels, and the screen's size.
  void Pointer(const std::vector<Engine::PointerTransition>& transitions, Engine::Vector2 screenSize);
  // Text typed into the field a script names `target`; pieces typed one after another into the
  // same field are written as one line.
  void Typed(const std::string& target, std::string_view text);
  void Focus(bool hasFocus);
  void Clock(ClockTarget target, std::chrono::seconds by);
  void Ad(AdAction action);
  // The run ends at `gameTime`: the last wait, so a replay runs the same frames.
  void Finish(double gameTime);

  bool Failed() const { return !_out; }

  // The path from its scene root a script names an object by: "Root/Child/Field".
  static std::string TargetOf(const Engine::GameObject& object);

 private:
  explicit PlayRecorder(std::ofstream out) : _out(std::move(out)) {}
  // Waits from where a replay's script stands up to `at`, then writes the command.
  void Write(const std::string& command, double at);
  void Comment(const std::string& text);
  void FlushTyped();
  void WaitUntil(double at);

  std::ofstream _out;
  double _passTime = 0;
  double _cursor = 0;         // the game time a replay's script has reached
  int _tapPassesLeft = 0;     // passes until the replay's last tapxy has pressed and released
  bool _hasFocus = true;
  std::string _typedTarget;   // text typed but not yet written, and when its first piece came
  std::string _typedText;
  double _typedAt = 0;
  bool _finished = false;
};

}  // namespace App
