/*
 * Checks how a command line becomes either run options or an early exit with a status and a
 * message. Each test passes its arguments through one helper that builds argc and argv, then looks
 * at which variant alternative came back. Good lines must fill the options, bad ones must exit
 * with status 2, and help exits with status 0.
 */
#include "app/runtime/CommandLine.h"

#include <gtest/gtest.h>

#include <vector>

namespace App {
namespace {

std::variant<RunOptions, CommandLineExit> Parse(std::vector<const char*> args) {
  // The parser expects argv[0] to be the program name, so it is put in front here and the tests
  // list just the real arguments. The vector is a copy, so the caller's list stays as it was.
  args.insert(args.begin(), "noteswipe");
  return ParseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, ReadsTheWholeContract) {
  const auto result = Parse({"--headless", "--data-dir", "/tmp/d", "--set", "redeem.url=http://127.0.0.1:1",
                             "--set", "ads.fill_rate=0.5", "--seed", "7", "--fps", "30", "--dump-state", "s.json",
                             "--screenshot", "s.png", "--max-seconds", "2.5"});
  ASSERT_TRUE(std::holds_alternative<RunOptions>(result));
  const auto& o = std::get<RunOptions>(result);
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  // A repeated --set adds to the list in the order given, and each entry stays one name=value
  // string.
  EXPECT_EQ(o.assignments, (std::vector<std::string>{"redeem.url=http://127.0.0.1:1", "ads.fill_rate=0.5"}));
  EXPECT_EQ(o.seed, 7u);
  EXPECT_EQ(o.fps, 30);
  EXPECT_EQ(o.dumpState, "s.json");
  EXPECT_EQ(o.screenshot, "s.png");
  EXPECT_EQ(o.maxSeconds, 2.5);
}

TEST(CommandLine, DefaultsLeaveOptionalsUnset) {
  const auto result = Parse({});
  const auto& o = std::get<RunOptions>(result);
  EXPECT_FALSE(o.headless);
  EXPECT_FALSE(o.seed.has_value());
  EXPECT_FALSE(o.maxSeconds.has_value());
  EXPECT_EQ(o.fps, 60);
}

TEST(CommandLine, BadLinesExitWithStatusTwo) {
  // A script path that does not exist is refused while parsing, before a run could start.
  const std::vector<std::vector<const char*>> cases = {
      {"--fps", "0"},       {"--set", "novalue"}, {"--set", "=x"},       {"--max-seconds", "-1"},
      {"--seed", "abc"},    {"--bogus"},          {"--script", "/no/such/script.txt"},
  };
  for (const auto& args : cases) {
    const auto result = Parse(args);
    ASSERT_TRUE(std::holds_alternative<CommandLineExit>(result)) << args[0];
    EXPECT_EQ(std::get<CommandLineExit>(result).status, 2) << args[0];
  }
  // A seed a person mistyped is named in words, not in the option parser's conversion jargon.
  for (const char* seed : {"-1", "4294967296", "7x", ""}) {
    // 4294967296 is 2^32, one more than 32 bits hold, and the empty string is a real argument, not
    // a missing one.
    const auto result = Parse({"--seed", seed});
    ASSERT_TRUE(std::holds_alternative<CommandLineExit>(result)) << seed;
    EXPECT_EQ(std::get<CommandLineExit>(result).status, 2);
    EXPECT_NE(std::get<CommandLineExit>(result).message.find("--seed needs a whole number from 0 to 4294967295"),
              std::string::npos)
        << std::get<CommandLineExit>(result).message;
  }
  // The upper bound itself is still a legal seed.
  EXPECT_EQ(std::get<RunOptions>(Parse({"--seed", "4294967295"})).seed, 4294967295u);
  const auto help = Parse({"--help"});
  ASSERT_TRUE(std::holds_alternative<CommandLineExit>(help));
  EXPECT_EQ(std::get<CommandLineExit>(help).status, 0);
  EXPECT_NE(std::get<CommandLineExit>(help).message.find("--max-seconds"), std::string::npos);
}

}  // namespace
}  // namespace App
