/*
 * Turns script text into commands, one for each line that holds more than blanks and a comment.
 * ParseScript cuts the lines and splits off the verb; ParseLine picks the command by that verb and
 * passes the longer arguments to ParsePointerAndValue or ParseClockJump. These give back either a
 * result or a LineError, to which ParseScript adds the line number before it stops. The helpers
 * pass views into the caller's text, so whatever a command keeps is copied into a std::string.
 */
#include "app/runtime/ScriptParser.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <optional>
#include <vector>

namespace App {
namespace {

// Counting '\r' as blank lets files with Windows line ends parse like the rest. The result is a
// view into the same text, empty when there is nothing but blanks.
std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// A '#' that starts a word begins a comment; one inside a word (a colour "#fff" in typed text
// stays) does not.
std::string_view StripComment(std::string_view line) {
  // `tap Btn#2` keeps its '#', while `tap Btn #2` is cut to `tap Btn `; the caller trims the blank
  // left at the end.
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
  }
  return line;
}

// Splits off the first word; `rest` gets what follows, trimmed.
std::string_view NextWord(std::string_view& rest) {
  rest = Trim(rest);
  // With one word left, end is npos: substr takes the whole text as the word and rest becomes
  // empty. An empty rest gives an empty word, which callers must check for.
  const auto end = rest.find_first_of(" \t");
  const std::string_view word = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view{} : Trim(rest.substr(end));
  return word;
}

std::optional<double> ParseNumber(std::string_view text) {
  double value = 0;
  const auto* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  // ptr != end refuses trailing text such as "3s". from_chars also reads "inf" and "nan", which
  // would break the comparisons made with waits and timeouts, so they are refused too.
  if (error != std::errc{} || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<int> ParseCount(std::string_view text) {
  int value = 0;
  const auto* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  // Zero is allowed. A number too large for an int comes back as an error from from_chars and is
  // refused, not clamped.
  if (error != std::errc{} || ptr != end || value < 0) return std::nullopt;
  return value;
}

// Why one line was refused, without its position: the line parsers don't know the line number.
struct LineError {
  std::string message;
};

// "+90", "-2d", "+12h", "+30m", "+45s": a sign, a whole number and an optional unit.
std::variant<std::chrono::seconds, LineError> ParseClockJump(std::string_view text) {
  const LineError malformed{"clock needs a signed time such as +90, -2d, +12h or +30m"};
  if (text.size() < 2 || (text.front() != '+' && text.front() != '-')) return malformed;
  std::int64_t unit = 1;
  std::string_view digits = text.substr(1);
  // The length check above leaves at least one character here, so back() is valid. Without a unit
  // the number counts seconds.
  if (const char last = digits.back(); last == 'd' || last == 'h' || last == 'm' || last == 's') {
    unit = last == 'd' ? 86400 : last == 'h' ? 3600 : last == 'm' ? 60 : 1;
    digits.remove_suffix(1);
  }
  std::int64_t count = 0;
  const auto* end = digits.data() + digits.size();
  const auto [ptr, error] = std::from_chars(digits.data(), end, count);
  // An overflowing number is let through to the range message below, since it is well formed:
  // from_chars still moves ptr past all its digits. The '-' test stops "+-5", which from_chars
  // would read as a negative count, and "+d" fails because no digits remain.
  if (digits.empty() || digits.front() == '-' || ptr != end || (error != std::errc{} && error != std::errc::result_out_of_range)) {
    return malformed;
  }
  // Dividing the limit instead of multiplying the count avoids overflow. For days the limit is
  // 3155760000 / 86400 = 36525, so "+36525d" passes and "+36526d" is refused.
  if (error == std::errc::result_out_of_range || count > MaxClockJumpSeconds / unit) {
    return LineError{"clock jumps at most " + std::to_string(MaxClockJumpSeconds) + " seconds (a hundred years) either way"};
  }
  const std::int64_t seconds = count * unit;
  return std::chrono::seconds(text.front() == '-' ? -seconds : seconds);
}

using LineResult = std::variant<ScriptAction, LineError>;

// Shared by `until` and `expect`. Only `until` may end in a timeout; for `expect` everything after
// the pointer is the value, so a trailing number belongs to it.
LineResult ParsePointerAndValue(std::string_view rest, bool allowTimeout, std::string_view verb) {
  const std::string_view pointer = NextWord(rest);
  if (pointer.empty() || rest.empty()) {
    return LineError{std::string(verb) + " needs a JSON pointer and a value"};
  }
  if (pointer.front() != '/') return LineError{"a JSON pointer starts with '/': " + std::string(pointer)};
  // The pointer is built only to check its syntax, for instance a '~' not followed by 0 or 1. The
  // command keeps the text and the runner builds the pointer again.
  try {
    (void)nlohmann::json::json_pointer(std::string(pointer));
  } catch (const nlohmann::json::exception&) {
    return LineError{"not a JSON pointer: " + std::string(pointer)};
  }
  if (!allowTimeout) return ExpectCommand{std::string(pointer), ParseScriptValue(rest)};

  // 30 seconds is the timeout when the line names none.
  UntilCommand until{std::string(pointer), {}, 30};
  std::string_view valueText = rest;
  const auto lastSpace = rest.find_last_of(" \t");
  if (lastSpace != std::string_view::npos) {
    const std::string_view head = Trim(rest.substr(0, lastSpace));
    // A last word of zero or less is no timeout and stays part of the value. In `until /a 5` there
    // is no blank after the pointer's own, so 5 is the value.
    if (const auto seconds = ParseNumber(rest.substr(lastSpace + 1)); seconds && *seconds > 0) {
      // `RDM_OPEN 10` waits for the word with a timeout of 10, and `[1, 2] 10` for the array. In
      // `hello world 5` the head is neither JSON nor a single word, so the whole text is the value
      // and the timeout stays at 30.
      const nlohmann::json headValue = nlohmann::json::parse(head, nullptr, false);
      // Only take the last word as a timeout when what precedes it is a value of its own.
      if (!headValue.is_discarded() || head.find_first_of(" \t") == std::string_view::npos) {
        valueText = head;
        until.timeoutSeconds = *seconds;
      }
    }
  }
  until.value = ParseScriptValue(valueText);
  return until;
}

// Expects rest already trimmed, so an empty rest means no arguments. NextWord shortens rest as it
// reads, which is why a command that takes a fixed number of words checks that nothing is left.
LineResult ParseLine(std::string_view verb, std::string_view rest) {
  if (verb == "wait") {
    const auto seconds = ParseNumber(rest);
    if (!seconds || *seconds < 0) return LineError{"wait needs a number of seconds"};
    // Longer waits are typos or hostile lines: a run that never ends helps nobody.
    if (*seconds > MaxWaitSeconds) return LineError{"wait takes at most 86400 seconds (a day of game time)"};
    return WaitCommand{*seconds};
  }
  if (verb == "frames") {
    const auto count = ParseCount(rest);
    if (!count) return LineError{"frames needs a whole number"};
    return FramesCommand{*count};
  }
  if (verb == "until") return ParsePointerAndValue(rest, true, verb);
  if (verb == "expect") return ParsePointerAndValue(rest, false, verb);
  if (verb == "tap") {
    // The target is the whole rest of the line and may contain blanks. For `type` it ends at the
    // first blank, because the text follows it.
    if (rest.empty()) return LineError{"tap needs a target"};
    return TapCommand{std::string(rest)};
  }
  if (verb == "tapxy") {
    // x and y are read in separate statements because each NextWord call moves rest on. A missing
    // number gives an empty word, which ParseNumber refuses.
    const auto x = ParseNumber(NextWord(rest));
    const auto y = ParseNumber(NextWord(rest));
    if (!x || !y || !rest.empty()) return LineError{"tapxy needs two numbers"};
    return TapXYCommand{static_cast<float>(*x), static_cast<float>(*y)};
  }
  if (verb == "type") {
    const std::string_view target = NextWord(rest);
    if (target.empty() || rest.empty()) return LineError{"type needs a target and a text"};
    return TypeCommand{std::string(target), std::string(rest)};
  }
  if (verb == "screenshot" || verb == "dump") {
    if (rest.empty()) return LineError{std::string(verb) + " needs a file"};
    if (verb == "dump") return DumpCommand{std::string(rest)};
    return ScreenshotCommand{std::string(rest)};
  }
  if (verb == "print") {
    // Only the first character and the absence of blanks are checked here. A malformed escape gets
    // through and the runner prints it as absent.
    if (rest.empty() || rest.front() != '/' || rest.find_first_of(" \t") != std::string_view::npos) {
      return LineError{"print needs one JSON pointer"};
    }
    return PrintCommand{std::string(rest)};
  }
  if (verb == "ad") {
    if (rest == "finish") return AdCommand{AdAction::Finish};
    if (rest == "close") return AdCommand{AdAction::Close};
    if (rest == "video") return AdCommand{AdAction::ShowRewardVideo};
    return LineError{"ad needs finish, close or video"};
  }
  if (verb == "focus") {
    if (rest == "off") return FocusCommand{false};
    if (rest == "on") return FocusCommand{true};
    return LineError{"focus needs off or on"};
  }
  if (verb == "clock") {
    ClockCommand clock;
    // The first word is either the clock's name or already the jump; in the second case the target
    // keeps ClockCommand's default. `clock device` alone leaves jump empty, which ParseClockJump
    // refuses.
    std::string_view jump = NextWord(rest);
    if (jump == "device" || jump == "server") {
      clock.target = jump == "device" ? ClockTarget::Device : ClockTarget::Server;
      jump = NextWord(rest);
    }
    if (!rest.empty()) return LineError{"clock takes an optional device or server and one signed time"};
    auto by = ParseClockJump(jump);
    if (auto* error = std::get_if<LineError>(&by)) return *error;
    clock.by = std::get<std::chrono::seconds>(by);
    return clock;
  }
  if (verb == "quit") {
    if (!rest.empty()) return LineError{"quit takes nothing"};
    return QuitCommand{};
  }
  return LineError{"unknown command: " + std::string(verb)};
}

}  // namespace

nlohmann::json ParseScriptValue(std::string_view text) {
  const std::string_view trimmed = Trim(text);
  // Exceptions are switched off, so text that is not JSON comes back as discarded. `5` becomes a
  // number and `true` a boolean; to get the string, a script must write `"5"` with its quotes.
  nlohmann::json value = nlohmann::json::parse(trimmed, nullptr, false);
  if (value.is_discarded()) return std::string(trimmed);
  return value;
}

std::variant<Script, ScriptError> ParseScript(std::string_view text) {
  Script script;
  int lineNumber = 0;
  // The second condition lets empty text through the body once, where the break ends it: an empty
  // script is valid and has no commands.
  while (!text.empty() || lineNumber == 0) {
    ++lineNumber;
    const auto newline = text.find('\n');
    const std::string_view raw = text.substr(0, newline);
    text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
    std::string_view rest = Trim(StripComment(raw));
    // Blank and comment lines are skipped after the count went up, so error messages match the
    // line numbers of the file.
    if (rest.empty()) {
      if (text.empty()) break;
      continue;
    }
    // Copied before NextWord cuts the verb off rest, so that a failure at run time can quote the
    // whole line.
    const std::string source(rest);
    const std::string_view verb = NextWord(rest);
    LineResult result = ParseLine(verb, rest);
    if (auto* error = std::get_if<LineError>(&result)) return ScriptError{lineNumber, error->message};
    script.push_back(ScriptCommand{lineNumber, source, std::get<ScriptAction>(std::move(result))});
  }
  return script;
}

}  // namespace App
