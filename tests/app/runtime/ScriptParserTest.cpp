/*
 * Checks the parser that turns script text into a list of commands, each with its source line and
 * a typed action. Good scripts go through a helper or straight to ParseScript, and the tests then
 * take the expected action type out of each command. Bad scripts must give an error with a line
 * number and a message. The tables also fix the limits on waits and clock jumps, and how comments,
 * values and timeouts are told apart.
 */
#include "app/runtime/ScriptParser.h"

#include <gtest/gtest.h>

namespace App {
namespace {

// A parse error is reported without ending the test, because the fatal gtest macros cannot be used
// in a function that returns a value. The caller gets an empty script, so it must assert the size
// before it indexes.
Script MustParse(std::string_view text) {
  auto result = ParseScript(text);
  if (auto* error = std::get_if<ScriptError>(&result)) {
    ADD_FAILURE() << "line " << error->line << ": " << error->message;
    return {};
  }
  return std::get<Script>(std::move(result));
}

TEST(ScriptParser, ReadsEveryCommandWithCommentsAndBlankLines) {
  const Script script = MustParse(
      "# a QA run\n"
      "wait 1.5\n"
      "\n"
      "frames 3   # three frames\n"
      "tap RealMoney\n"
      "tap GameUIForm/btnAuto\n"
      "tapxy 540 960\n"
      "type EmailInput someone@example.com\n"
      "until /rdm/status RDM_OPEN 12\n"
      "expect /playerInfo/moneyValueLv 2\n"
      "screenshot out/a.png\n"
      "dump out/state.json\n"
      "ad video\n"
      "ad close\n"
      "focus off\n"
      "tap RdmCollectRewardPanel:Back/NormalCollectBtn\n"
      "quit\n");
  ASSERT_EQ(script.size(), 15u);
  EXPECT_EQ(std::get<WaitCommand>(script[0].action).seconds, 1.5);
  EXPECT_EQ(script[1].line, 4);
  EXPECT_EQ(std::get<FramesCommand>(script[1].action).count, 3);
  EXPECT_EQ(std::get<TapCommand>(script[3].action).target, "GameUIForm/btnAuto");
  EXPECT_EQ(std::get<TapXYCommand>(script[4].action).y, 960.0f);
  EXPECT_EQ(std::get<TypeCommand>(script[5].action).text, "someone@example.com");
  const auto& until = std::get<UntilCommand>(script[6].action);
  EXPECT_EQ(until.pointer, "/rdm/status");
  // A bare word that is not valid JSON is taken as a string, while the 2 in the expect line
  // becomes a number. The type matters, since values are compared as JSON.
  EXPECT_EQ(until.value, "RDM_OPEN");
  EXPECT_EQ(until.timeoutSeconds, 12);
  EXPECT_EQ(std::get<ExpectCommand>(script[7].action).value, 2);
  EXPECT_EQ(std::get<AdCommand>(script[10].action).action, AdAction::ShowRewardVideo);
  EXPECT_EQ(std::get<AdCommand>(script[11].action).action, AdAction::Close);
  EXPECT_FALSE(std::get<FocusCommand>(script[12].action).hasFocus);
  // The colon and the slash stay in the target; the parser does not split it.
  EXPECT_EQ(std::get<TapCommand>(script[13].action).target, "RdmCollectRewardPanel:Back/NormalCollectBtn");
  EXPECT_TRUE(std::holds_alternative<QuitCommand>(script[14].action));
}

TEST(ScriptParser, UntilSeparatesValueFromTimeout) {
  struct Case {
    const char* line;
    nlohmann::json value;
    double timeout;
  };
  // A single number is the value, not the timeout, which is then 30 s. A number after a complete
  // value is the timeout, so blanks inside quotes or braces must not end the value: {"k": [1, 2]}
  // 3 waits 3 s for the object.
  const Case cases[] = {
      {"until /frame 100", 100, 30},
      {"until /frame 100 5", 100, 5},
      {"until /a \"two words\"", "two words", 30},
      {"until /a \"two words\" 2", "two words", 2},
      {"until /a {\"k\": [1, 2]} 3", nlohmann::json{{"k", {1, 2}}}, 3},
      {"until /a true", true, 30},
  };
  for (const Case& c : cases) {
    const Script script = MustParse(c.line);
    ASSERT_EQ(script.size(), 1u) << c.line;
    const auto& until = std::get<UntilCommand>(script[0].action);
    EXPECT_EQ(until.value, c.value) << c.line;
    EXPECT_EQ(until.timeoutSeconds, c.timeout) << c.line;
  }
}

TEST(ScriptParser, TypedTextKeepsHashInsideWords) {
  const Script script = MustParse("type Field a#b c # comment");
  ASSERT_EQ(script.size(), 1u);
  // A # starts a comment only at the start of a word, and the blank before the comment is not part
  // of the text.
  EXPECT_EQ(std::get<TypeCommand>(script[0].action).text, "a#b c");
}

TEST(ScriptParser, ClockJumpsTakeATargetASignAndAUnit) {
  constexpr std::int64_t Day = 86400;
  // Without a target the jump moves both clocks, and without a unit it counts seconds. The limit
  // is inclusive: 36525 days times 86400 is 3155760000 s, exactly MaxClockJumpSeconds.
  const struct {
    const char* text;
    ClockTarget target;
    std::int64_t seconds;
  } cases[] = {
      {"clock +90", ClockTarget::Both, 90},           {"clock -90", ClockTarget::Both, -90},
      {"clock +2d", ClockTarget::Both, 2 * Day},      {"clock -12h", ClockTarget::Both, -12 * 3600},
      {"clock +30m", ClockTarget::Both, 1800},        {"clock +45s", ClockTarget::Both, 45},
      {"clock device +1d", ClockTarget::Device, Day}, {"clock server -1d", ClockTarget::Server, -Day},
      {"clock +0", ClockTarget::Both, 0},             {"clock +36525d", ClockTarget::Both, 36525 * Day},
      {"clock -3155760000", ClockTarget::Both, -MaxClockJumpSeconds},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto result = ParseScript(c.text);
    ASSERT_TRUE(std::holds_alternative<Script>(result)) << std::get<ScriptError>(result).message;
    const Script& script = std::get<Script>(result);
    ASSERT_EQ(script.size(), 1u);
    const auto& clock = std::get<ClockCommand>(script[0].action);
    EXPECT_EQ(clock.target, c.target);
    EXPECT_EQ(clock.by.count(), c.seconds);
  }
}

TEST(ScriptParser, BadClockJumpsAreRefusedWithTheirReason) {
  // The sign is required, so a plain 90 is refused. The two huge numbers test overflow: the first
  // does not fit in 64 bits, and the second fits but overflows once multiplied by 86400. Both must
  // be reported as out of range, not wrap into a small jump.
  const struct {
    const char* text;
    const char* reason;
  } cases[] = {
      {"clock", "signed time"},          {"clock 90", "signed time"},       {"clock +", "signed time"},
      {"clock +d", "signed time"},       {"clock +1w", "signed time"},      {"clock +1.5d", "signed time"},
      {"clock +-1", "signed time"},      {"clock ++1", "signed time"},      {"clock phone +1d", "signed time"},
      {"clock device", "signed time"},   {"clock +1d +1d", "optional"},     {"clock server +1d now", "optional"},
      {"clock +36526d", "hundred years"}, {"clock -3155760001", "hundred years"},
      {"clock +99999999999999999999", "hundred years"}, {"clock +9223372036854775807d", "hundred years"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto result = ParseScript(c.text);
    const auto* error = std::get_if<ScriptError>(&result);
    ASSERT_NE(error, nullptr);
    EXPECT_NE(error->message.find(c.reason), std::string::npos) << error->message;
  }
}

TEST(ScriptParser, BadLinesNameTheirLine) {
  struct Case {
    const char* text;
    int line;
  };
  // Pointers are checked while parsing: one needs a leading slash, and ~ may be followed only by 0
  // or 1, so /a~2 fails before the script runs. A wait may last at most 86400 s.
  const Case cases[] = {
      {"wait\n", 1},        {"wait -1", 1},          {"frames 2.5", 1},       {"wait 1\nfly away", 2},
      {"until frame 3", 1}, {"expect /a", 1},        {"tapxy 1", 1},          {"tapxy 1 2 3", 1},
      {"tap", 1},           {"quit now", 1},         {"print", 1},            {"print a b", 1},        {"ad", 1},               {"ad skip", 1},           {"focus", 1},            {"focus away", 1},      {"wait 1e20", 1},        {"wait 86401", 1},       {"expect /a~2 1", 1},         {"\n\ndump", 3},         {"type OnlyTarget", 1},
  };
  for (const Case& c : cases) {
    const auto result = ParseScript(c.text);
    const auto* error = std::get_if<ScriptError>(&result);
    ASSERT_NE(error, nullptr) << c.text;
    EXPECT_EQ(error->line, c.line) << c.text;
    EXPECT_FALSE(error->message.empty());
  }
}

}  // namespace
}  // namespace App
