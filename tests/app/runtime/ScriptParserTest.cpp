#include "app/runtime/ScriptParser.h"

#include <gtest/gtest.h>

namespace App {
namespace {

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
  EXPECT_EQ(until.value, "RDM_OPEN");
  EXPECT_EQ(until.timeoutSeconds, 12);
  EXPECT_EQ(std::get<ExpectCommand>(script[7].action).value, 2);
  EXPECT_EQ(std::get<AdCommand>(script[10].action).action, AdAction::ShowRewardVideo);
  EXPECT_EQ(std::get<AdCommand>(script[11].action).action, AdAction::Close);
  EXPECT_FALSE(std::get<FocusCommand>(script[12].action).hasFocus);
  EXPECT_EQ(std::get<TapCommand>(script[13].action).target, "RdmCollectRewardPanel:Back/NormalCollectBtn");
  EXPECT_TRUE(std::holds_alternative<QuitCommand>(script[14].action));
}

TEST(ScriptParser, UntilSeparatesValueFromTimeout) {
  struct Case {
    const char* line;
    nlohmann::json value;
    double timeout;
  };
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
  EXPECT_EQ(std::get<TypeCommand>(script[0].action).text, "a#b c");
}

TEST(ScriptParser, BadLinesNameTheirLine) {
  struct Case {
    const char* text;
    int line;
  };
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
