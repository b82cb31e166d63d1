/*
 * Turns presses, typed text, focus changes, clock jumps and ad controls into script lines, each
 * preceded by the waits that bring a replay to the same game time. BeginPass stamps the pass, and
 * the recording calls pass their command to Write, which asks WaitUntil for the gap between
 * _cursor, where the replay stands, and the command's time. Typed text is held back to join its
 * pieces, so every other recording call flushes it first to keep the lines in order. After Finish
 * nothing more is written.
 */
#include "app/runtime/PlayRecorder.h"

#include "app/runtime/ScriptParser.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UIScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace App {
namespace {

// Enough digits for a wait to end on its frame: a replay's wait ends within a microsecond of
// the value (ScriptRunner's slack), and frames are milliseconds apart.
std::string Decimal(double value, int digits) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", digits, value);
  std::string result(text);
  // Zeros are trimmed only behind a decimal point: 1.500000 becomes 1.5 and 2.000000 becomes 2. A
  // tiny negative value would end as -0 and is written as 0.
  if (result.find('.') != std::string::npos) {
    while (result.back() == '0') result.pop_back();
    if (result.back() == '.') result.pop_back();
  }
  return result == "-0" ? "0" : result;
}

// Shell quoting for the replay command line in the header.
std::string Quoted(const std::string& text) {
  // Plain words stay unquoted for readability; an empty text must be quoted or the shell would
  // drop the argument.
  if (!text.empty() && text.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._-/=:+,@") ==
                           std::string::npos) {
    return text;
  }
  std::string quoted = "'";
  // A single quote cannot be escaped inside single quotes, so it closes them, adds an escaped
  // quote and opens them again: it's becomes 'it'\''s'.
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// A text the `type` line gives back as it was: the parser trims the line and starts a comment
// at a '#' after a blank, and a line cannot hold a line break.
bool TypeLineKeeps(std::string_view text) {
  if (text.empty() || text.find_first_of("\n\r") != std::string_view::npos) return false;
  if (text.front() == ' ' || text.front() == '\t' || text.back() == ' ' || text.back() == '\t') return false;
  // Starts at 1 because each step looks at the character before: "a#b" passes, "a #b" does not. A
  // '#' in front is tested at the end.
  for (std::size_t i = 1; i < text.size(); ++i) {
    if (text[i] == '#' && (text[i - 1] == ' ' || text[i - 1] == '\t')) return false;
  }
  return text.front() != '#';
}

}  // namespace

std::unique_ptr<PlayRecorder> PlayRecorder::Open(const std::filesystem::path& file, const RecordingHeader& header,
                                                 std::string& error) {
  std::error_code ignored;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = "cannot write the recording " + file.string();
    return nullptr;
  }
  std::string replay = "noteswipe --headless --seed " + std::to_string(header.seed) + " --fps " + std::to_string(header.fps) +
                       " --set " + Quoted("clock.start=" + header.clockStart);
  for (const std::string& assignment : header.assignments) replay += " --set " + Quoted(assignment);
  // Only the file's name is written, so the command is meant to be run from the recording's
  // folder.
  replay += " --script " + Quoted(file.filename().string());
  out << "# noteswipe play recorded from a " << (header.window ? "window" : "headless run")
      << ". Replay it on the data folder the play started from (a fresh one for a new install):\n"
      << "#   " << replay << '\n'
      << "# seed " << header.seed << '\n'
      << "# fps " << header.fps << '\n'
      << "# clock.start " << header.clockStart << '\n';
  for (const std::string& assignment : header.assignments) out << "# set " << assignment << '\n';
  for (const std::string& name : header.withheld) out << "# " << name << " is a secret and not written; set it again\n";
  // Flushed before the test, so that a header that cannot reach the disk is reported at start-up
  // instead of staying in the buffer.
  out.flush();
  if (!out) {
    error = "cannot write the recording " + file.string();
    return nullptr;
  }
  // The constructor is private, so make_unique cannot call it.
  return std::unique_ptr<PlayRecorder>(new PlayRecorder(std::move(out)));
}

std::string PlayRecorder::TargetOf(const Engine::GameObject& object) {
  std::string path = object.Name();
  for (const Engine::GameObject* parent = object.Parent(); parent != nullptr; parent = parent->Parent()) {
    path = parent->Name() + "/" + path;
  }
  return path;
}

void PlayRecorder::BeginPass(double gameTime) {
  _passTime = gameTime;
  // A tap written in pass N sets the count to 2. Pass N+1 makes it 1, pass N+2 makes it 0, and the
  // replay's script then stands at that pass's time.
  if (_tapPassesLeft > 0 && --_tapPassesLeft == 0) _cursor = gameTime;
}

void PlayRecorder::WaitUntil(double at) {
  // While a replay's tap is still pressing and releasing, what comes next waits for it.
  if (_tapPassesLeft > 0 || at <= _cursor) return;
  double left = at - _cursor;
  // A long gap becomes several lines of at most MaxWaitSeconds each. The small tolerance keeps a
  // rounding remainder from adding a wait of 0.
  while (left > 1e-9) {
    const double step = std::min(left, MaxWaitSeconds);
    _out << "wait " << Decimal(step, 6) << '\n';
    left -= step;
  }
  _cursor = at;
}

void PlayRecorder::Write(const std::string& command, double at) {
  if (_finished) return;
  WaitUntil(at);
  _out << command << '\n';
  _out.flush();
}

void PlayRecorder::Comment(const std::string& text) {
  if (_finished) return;
  _out << "# " << text << '\n';
  _out.flush();
}

// An empty target means nothing is pending. The line is timed at the first piece, not at the
// flush, so it must be written before any later command moves _cursor past that time.
void PlayRecorder::FlushTyped() {
  if (_typedTarget.empty()) return;
  const std::string target = std::exchange(_typedTarget, {});
  const std::string text = std::exchange(_typedText, {});
  if (TypeLineKeeps(text)) {
    Write("type " + target + " " + text, _typedAt);
  } else {
    Comment("typed into " + target + " what a type line cannot hold (blanks at an end, a line break, \" #\"): " +
            std::to_string(text.size()) + " bytes");
  }
}

void PlayRecorder::Pointer(const std::vector<Engine::PointerTransition>& transitions, Engine::Vector2 screenSize) {
  // Avoids dividing by zero when the screen has no size; that frame's presses are not recorded.
  if (screenSize.x <= 0 || screenSize.y <= 0) return;
  for (const Engine::PointerTransition& transition : transitions) {
    if (transition.kind != Engine::PointerTransitionKind::Down) continue;
    FlushTyped();
    const float x = transition.position.x / screenSize.x * Engine::UIScreen::ReferenceWidth;
    const float y = transition.position.y / screenSize.y * Engine::UIScreen::ReferenceHeight;
    // A second press in the same frame finds the count at 2, so it gets no wait, and the count
    // rises to 4.
    Write("tapxy " + Decimal(x, 3) + " " + Decimal(y, 3), _passTime);
    // The replay presses in this pass and releases in the next; its next line starts after that.
    _tapPassesLeft += 2;
  }
}

void PlayRecorder::Typed(const std::string& target, std::string_view text) {
  // Pieces for the same field are joined: "ab" then "c" gives one line with "abc" at the time of
  // "ab". Another field flushes the first.
  if (target != _typedTarget) {
    FlushTyped();
    _typedTarget = target;
    _typedAt = _passTime;
  }
  _typedText.append(text);
}

void PlayRecorder::Focus(bool hasFocus) {
  // Repeated reports of the same state give one line, and as the state starts as focused, a first
  // gain writes nothing.
  if (hasFocus == _hasFocus) return;
  _hasFocus = hasFocus;
  FlushTyped();
  Write(hasFocus ? "focus on" : "focus off", _passTime);
}

void PlayRecorder::Clock(ClockTarget target, std::chrono::seconds by) {
  FlushTyped();
  const char* who = target == ClockTarget::Device ? "device " : target == ClockTarget::Server ? "server " : "";
  // The sign is written apart from the absolute value, so a forward jump has its plus: 90 s back
  // on the device gives "clock device -90".
  Write(std::string("clock ") + who + (by.count() < 0 ? "-" : "+") + std::to_string(std::llabs(by.count())),
        _passTime);
}

void PlayRecorder::Ad(AdAction action) {
  FlushTyped();
  Write(action == AdAction::Finish ? "ad finish" : action == AdAction::Close ? "ad close" : "ad video", _passTime);
}

void PlayRecorder::Finish(double gameTime) {
  if (_finished) return;
  // Must come before _finished is set, since Write drops everything after that.
  FlushTyped();
  // A tap still pressing and releasing: the replay ends once it has, a pass or two later.
  if (_tapPassesLeft == 0) WaitUntil(gameTime);
  _out << "# end of the play at " << Decimal(gameTime, 6) << " s of game time\n";
  _out.flush();
  _finished = true;
}

}  // namespace App
