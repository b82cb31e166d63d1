/*
 * Checks how a settings store merges text values from several layers and turns them into typed
 * answers. Registered defaults lie at the bottom, hidden name by name by the file, then the
 * environment, then command-line assignments; the typed getters read the winning text. Text that
 * does not parse or lies outside its range gives way to a fallback, with a warning in the log and
 * an error from Validate. The tests build fresh stores, but the log and the process environment
 * are shared between them, so the tests clear or restore what they touch there.
 */
#include "platform/settings/Settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/log/Log.h"

namespace Engine {
namespace {

// The game's own settings, as the app would register them.
void RegisterSome(Settings& settings) {
  // The listing test counts these five names and indexes them in sorted order, so an entry added
  // here shifts its numbers.
  settings.Register("redeem.url", SettingType::Text, "", "redeem service base address");
  settings.Register("redeem.key", SettingType::Text, "Kq4mTz8wRb2nLx7P", "AES key shared with the redeem service");
  settings.Register("ads.fill_rate", SettingType::Float, "0.9", "share of ad loads that succeed");
  settings.Register("ads.latency_ms", SettingType::Int, "300");
  settings.Register("ads.enabled", SettingType::Bool, "true");
}

// Each layer sets fewer names than the one beneath it, which leaves every layer as the winner of
// one name. ads.latency_ms, for example, is 300 by default, 100 in the file and 200 in the
// environment, so 200 must come out.
TEST(Settings, HigherLayersWinNameByName) {
  Settings settings;
  RegisterSome(settings);
  ASSERT_TRUE(settings.LoadText("redeem.url = http://file:1\nads.latency_ms=100\nads.fill_rate = 0.5\n"));
  settings.LoadEnvironment({{"NOTESWIPE_REDEEM_URL", "http://env:2"}, {"NOTESWIPE_ADS_LATENCY_MS", "200"}});
  // The split is at the first equals sign, so the one inside "?a=b" stays part of the value.
  ASSERT_TRUE(settings.ApplyAssignment("redeem.url=http://cli:3/?a=b"));

  struct Case {
    const char* name;
    const char* value;
    SettingSource source;
  };
  for (const Case& c : {Case{"redeem.url", "http://cli:3/?a=b", SettingSource::CommandLine},
                        Case{"ads.latency_ms", "200", SettingSource::Environment},
                        Case{"ads.fill_rate", "0.5", SettingSource::File},
                        Case{"ads.enabled", "true", SettingSource::Default}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(settings.GetString(c.name), c.value);
    EXPECT_EQ(settings.SourceOf(c.name), c.source);
  }
  EXPECT_EQ(settings.GetInt("ads.latency_ms"), 200);
  EXPECT_DOUBLE_EQ(settings.GetFloat("ads.fill_rate"), 0.5);
  EXPECT_TRUE(settings.GetBool("ads.enabled"));
  // With no layer and no registration behind a name, the caller's fallback is the answer and the
  // source is None.
  EXPECT_EQ(settings.GetString("not.set", "fallback"), "fallback");
  EXPECT_EQ(settings.SourceOf("not.set"), SettingSource::None);
  // An empty value is a value: it hides the lower layers.
  ASSERT_TRUE(settings.ApplyAssignment("ads.fill_rate="));
  // Find returns an optional, so this tells a value that is empty from one that is absent; an
  // absent one would not compare equal to "".
  EXPECT_EQ(settings.Find("ads.fill_rate"), "");
}

TEST(Settings, TheProcessEnvironmentIsRead) {
  // The variable is visible to the whole process, so it is unset straight after the load, before
  // any check can end the test early. The value must still be readable from the store afterwards.
  ASSERT_EQ(::setenv("NOTESWIPE_ANALYTICS_CHN_HOST", "http://127.0.0.1:9", 1), 0);
  Settings settings;
  settings.LoadEnvironment();
  ::unsetenv("NOTESWIPE_ANALYTICS_CHN_HOST");
  // Dots and underscores both become underscores, so a variable cannot be turned back into one
  // certain name. The name is also never registered here, yet its value must be found.
  EXPECT_EQ(Settings::EnvironmentName("analytics.chn_host"), "NOTESWIPE_ANALYTICS_CHN_HOST");
  EXPECT_EQ(settings.GetString("analytics.chn_host"), "http://127.0.0.1:9");
  EXPECT_EQ(settings.SourceOf("analytics.chn_host"), SettingSource::Environment);
}

TEST(Settings, TypedGettersParseAndFallBackWithOneWarningNamingTheSetting) {
  struct Case {
    const char* text;
    // The -1 marks double as the fallbacks handed to the getters below, which works because no
    // text in the table parses to -1.
    std::int64_t asInt;  // -1: not an integer
    double asFloat;      // -1: not a number
    int asBool;          // -1: not a boolean
  };
  const Case cases[] = {
      {"42", 42, 42.0, -1},    {" -7 ", -7, -7.0, -1},  {"+3", 3, 3.0, -1},         {"1", 1, 1.0, 1},
      {"0", 0, 0.0, 0},        {"2.5", -1, 2.5, -1},    {"1e3", -1, 1000.0, -1},    {"abc", -1, -1, -1},
      {"", -1, -1, -1},        {"12abc", -1, -1, -1},   {"nan", -1, -1, -1},        {"inf", -1, -1, -1},
      {"YES", -1, -1, 1},      {"off", -1, -1, 0},      {"True", -1, -1, 1},        {"99999999999999999999", -1, 1e20, -1},
  };
  // some.value is not registered, so a failed parse has no default to use and the caller's
  // fallback shows through. The 20-digit number is too large for 64 bits and fails as an integer,
  // but still reads as 1e20.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Settings settings;
    ASSERT_TRUE(settings.SetCommandLine("some.value", c.text));
    EXPECT_EQ(settings.GetInt("some.value", -1), c.asInt);
    EXPECT_DOUBLE_EQ(settings.GetFloat("some.value", -1), c.asFloat);
    // The fallback is false, so texts marked 0 and -1 both expect 0 here.
    EXPECT_EQ(settings.GetBool("some.value", false) ? 1 : 0, c.asBool == 1 ? 1 : 0);
  }

  Settings settings;
  RegisterSome(settings);
  settings.LoadEnvironment({{"NOTESWIPE_ADS_LATENCY_MS", "abc"}});
  Log::ClearRecent();
  // The registered default wins over the caller's when the value is bad.
  EXPECT_EQ(settings.GetInt("ads.latency_ms", 5), 300);
  // The second read must give the same answer without logging again, which is why the count below
  // stays at 1.
  EXPECT_EQ(settings.GetInt("ads.latency_ms", 5), 300);
  EXPECT_TRUE(Log::RecentContains(LogLevel::Warning,
                                  "setting ads.latency_ms: \"abc\" from environment NOTESWIPE_ADS_LATENCY_MS is not an "
                                  "integer; using the default \"300\""));
  EXPECT_EQ(Log::RecentCount(LogLevel::Warning), 1u);
  // Validate reports the bad value even though a getter has already warned about it.
  const auto validation = settings.Validate();
  ASSERT_EQ(validation.errors.size(), 1u);
  EXPECT_NE(validation.errors[0].find("ads.latency_ms"), std::string::npos);
}

TEST(Settings, FileLinesCommentsAndMistakes) {
  Settings settings;
  RegisterSome(settings);
  const auto result = settings.LoadText(
      "\xEF\xBB\xBF# comment\n"
      "\n"
      "   redeem.url =  http://127.0.0.1:8080/a#b=c  \r\n"
      "no equals sign here\n"
      "Bad.Name = 1\n"
      "ads.latency_ms = 1\n"
      "ads.latency_ms = 2\n"
      "future.switch = on",
      "settings.txt");
  ASSERT_EQ(result.errors.size(), 3u);
  EXPECT_EQ(result.errors[0], "settings.txt:4: not a \"name = value\" line; skipped");
  EXPECT_NE(result.errors[1].find("settings.txt:5: \"Bad.Name\""), std::string::npos);
  EXPECT_NE(result.errors[2].find("settings.txt:7: ads.latency_ms is set again"), std::string::npos);
  EXPECT_EQ(settings.GetString("redeem.url"), "http://127.0.0.1:8080/a#b=c");
  EXPECT_EQ(settings.GetInt("ads.latency_ms"), 2);
  // Unknown names are kept, and reported by the check.
  EXPECT_TRUE(settings.GetBool("future.switch"));
  // Mistakes in the form of the file are not repeated here; the one error is the unregistered
  // name.
  const auto validation = settings.Validate();
  ASSERT_EQ(validation.errors.size(), 1u);
  EXPECT_EQ(validation.errors[0], "setting future.switch from settings.txt:8 is not a known setting (kept)");

  // An assignment needs an equals sign and a lower-case name whose dotted parts are not empty.
  for (const char* bad : {"noequals", "=value", "UPPER=1", "a..b=1", ".a=1", "a.=1"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(settings.ApplyAssignment(bad));
  }
}

TEST(Settings, FilesAreReadAndMissingOnesReported) {
  // The process id keeps test runs that share the temporary folder from using the same file.
  const auto file = std::filesystem::temp_directory_path() / ("noteswipe-settings-" + std::to_string(::getpid()));
  // The unnamed stream closes at the end of this statement, so the bytes are in the file before
  // LoadFile opens it.
  std::ofstream(file) << "redeem.url = http://127.0.0.1:1\n";
  Settings settings;
  EXPECT_TRUE(settings.LoadFile(file));
  EXPECT_EQ(settings.GetString("redeem.url"), "http://127.0.0.1:1");
  std::filesystem::remove(file);
  const auto missing = settings.LoadFile(file);
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.errors[0].find(file.string()), std::string::npos);
  // A path that exists but is a folder must fail as well.
  EXPECT_FALSE(settings.LoadFile(std::filesystem::temp_directory_path()));
}

TEST(Settings, SecretsNeverAppearInLogsOrListings) {
  const std::string secret = "s3cr3t-v4lue-xyz";
  Settings settings;
  RegisterSome(settings);
  // Nothing in this call marks the value as secret, yet it must be masked like redeem.key. The Int
  // type makes the secret text unparsable later, which forces a warning about it.
  settings.Register("pay.key", SettingType::Int, "12");
  Log::ClearRecent();
  // The three lines take different paths: a normal value, a repeat that is reported, and a bare
  // line without an equals sign that is rejected. None of them may put the text in the log.
  settings.LoadText("redeem.key = " + secret + "\nredeem.key = " + secret + "\n" + secret + "\n");
  ASSERT_TRUE(settings.SetCommandLine("pay.key", secret));
  EXPECT_EQ(settings.GetInt("pay.key"), 12);
  settings.Validate();
  const std::string listing = settings.Describe();
  EXPECT_EQ(settings.GetString("redeem.key"), secret);
  for (const auto& entry : Log::Recent()) EXPECT_EQ(entry.text.find(secret), std::string::npos) << entry.text;
  EXPECT_EQ(listing.find(secret), std::string::npos);
  EXPECT_EQ(listing.find("Kq4mTz8wRb2nLx7P"), std::string::npos);
  // The mask gives the length alone, here the 16 characters of the loaded value.
  EXPECT_NE(listing.find("(secret, 16 characters)"), std::string::npos);
  // Masking must not hide which setting is wrong, so the warning still names it.
  EXPECT_TRUE(Log::RecentContains(LogLevel::Warning, "pay.key"));
}

TEST(Settings, ListingShowsEveryEffectiveSettingWithItsSource) {
  Settings settings;
  RegisterSome(settings);
  settings.LoadText("ads.latency_ms = 10\nextra.thing = x\n");
  ASSERT_TRUE(settings.ApplyAssignment("ads.enabled=no"));
  const auto list = settings.List();
  // Five registered names and the unknown extra.thing make six. They come sorted by name, so
  // ads.fill_rate takes index 1 and ads.latency_ms index 2.
  ASSERT_EQ(list.size(), 6u);
  EXPECT_EQ(list[0].name, "ads.enabled");
  EXPECT_EQ(list[0].source, SettingSource::CommandLine);
  // The listing shows the text as it was given, in quotes, not the parsed false.
  EXPECT_EQ(list[0].displayValue, "\"no\"");
  EXPECT_EQ(list[0].defaultDisplay, "\"true\"");
  EXPECT_EQ(list[2].name, "ads.latency_ms");
  EXPECT_EQ(list[2].source, SettingSource::File);
  EXPECT_EQ(list[2].type, SettingType::Int);
  EXPECT_EQ(list[3].name, "extra.thing");
  EXPECT_FALSE(list[3].registered);
  const std::string text = settings.Describe();
  EXPECT_NE(text.find("extra.thing"), std::string::npos);
  EXPECT_NE(text.find("(not a known setting)"), std::string::npos);
  EXPECT_NE(text.find("redeem service base address"), std::string::npos);

  Log::ClearRecent();
  // A default that does not fit its type is logged as an error and dropped, so Find has nothing to
  // return.
  settings.Register("bad.default", SettingType::Int, "ten");
  EXPECT_TRUE(Log::RecentContains(LogLevel::Error, "bad.default"));
  EXPECT_FALSE(settings.Find("bad.default").has_value());
}

// Numbers with the meaning ranges the game gives its timeouts, sizes and shares.
void RegisterRanged(Settings& settings) {
  // A bound left out is open, which the messages word as "at least 0" or "at most 99". The
  // defaults must lie inside their own ranges, or Register would drop them.
  settings.Register("net.timeout", SettingType::Float, "5", "seconds", {.min = 0.1, .max = 600});
  settings.Register("view.width", SettingType::Int, "540", "pixels", {.min = 1, .max = 16384});
  settings.Register("ads.share", SettingType::Float, "1", "share", {.min = 0, .max = 1});
  settings.Register("ads.count", SettingType::Int, "0", "count", {.min = 0});
  settings.Register("pay.key", SettingType::Int, "12", "secret number", {.max = 99});
}

TEST(Settings, NumbersOutsideTheirRangeFallBackWithOneWarningNamingValueRangeAndDefault) {
  struct Case {
    const char* name;
    const char* value;
    // One double serves both getters. The largest 64-bit integer is not exact as a double, but the
    // expected literal and the cast result round to the same value.
    double seen;          // what the getter answers
    const char* warning;  // null: none
  };
  // Both bounds belong to the range: 0.1 and 600 pass while 0.05 and 600.5 fail. An integer too
  // long for 64 bits is "not an integer", while the largest that fits is parsed and then found out
  // of range.
  const Case cases[] = {
      {"net.timeout", "-5", 5,
       "setting net.timeout: \"-5\" from --set is outside the range 0.1 to 600; using the default \"5\""},
      {"net.timeout", "0", 5, "\"0\" from --set is outside the range 0.1 to 600"},
      {"net.timeout", "0.05", 5, "is outside the range 0.1 to 600"},
      {"net.timeout", "600.5", 5, "is outside the range 0.1 to 600"},
      {"net.timeout", "1e300", 5, "\"1e300\" from --set is outside the range 0.1 to 600"},
      {"net.timeout", "soon", 5, "\"soon\" from --set is not a finite number; using the default \"5\""},
      {"net.timeout", "inf", 5, "is not a finite number"},
      {"net.timeout", "0.1", 0.1, nullptr},
      {"net.timeout", "600", 600, nullptr},
      {"view.width", "-1", 540,
       "setting view.width: \"-1\" from --set is outside the range 1 to 16384; using the default \"540\""},
      {"view.width", "0", 540, "is outside the range 1 to 16384"},
      {"view.width", "16385", 540, "is outside the range 1 to 16384"},
      {"view.width", "9223372036854775807", 540, "is outside the range 1 to 16384"},
      {"view.width", "99999999999999999999", 540, "is not an integer"},
      {"view.width", "2.5", 540, "is not an integer"},
      {"view.width", "1", 1, nullptr},
      {"view.width", "16384", 16384, nullptr},
      {"ads.share", "0", 0, nullptr},
      {"ads.share", "1.5", 1, "is outside the range 0 to 1"},
      {"ads.count", "-1", 0, "is outside the range at least 0"},
      {"ads.count", "9223372036854775807", 9223372036854775807.0, nullptr},
      {"pay.key", "100", 12, "setting pay.key: (secret, 3 characters) from --set is outside the range at most 99"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + "=" + c.value);
    Settings settings;
    RegisterRanged(settings);
    ASSERT_TRUE(settings.SetCommandLine(c.name, c.value));
    // Clearing after the value is set leaves the reads below as the source of the counted
    // warnings.
    Log::ClearRecent();
    const bool isInt = std::string_view(c.name) == "view.width" || std::string_view(c.name) == "ads.count" ||
                       std::string_view(c.name) == "pay.key";
    // Two reads prove that the warning comes once. The -7 fallback would show if the registered
    // default were not preferred to it.
    for (int read = 0; read < 2; ++read) {
      if (isInt) {
        EXPECT_EQ(static_cast<double>(settings.GetInt(c.name, -7)), c.seen);
      } else {
        EXPECT_DOUBLE_EQ(settings.GetFloat(c.name, -7), c.seen);
      }
    }
    EXPECT_EQ(Log::RecentCount(LogLevel::Warning), c.warning != nullptr ? 1u : 0u);
    if (c.warning != nullptr) {
      EXPECT_TRUE(Log::RecentContains(LogLevel::Warning, c.warning));
    }
    const auto validation = settings.Validate();
    EXPECT_EQ(validation.errors.size(), c.warning != nullptr ? 1u : 0u);
  }
}

TEST(Settings, RangesAreListedAndMisregisteredOnesAreProgrammingErrors) {
  Settings settings;
  RegisterRanged(settings);
  const std::string text = settings.Describe();
  EXPECT_NE(text.find("seconds [range 0.1 to 600]"), std::string::npos) << text;
  EXPECT_NE(text.find("pixels [range 1 to 16384]"), std::string::npos) << text;
  EXPECT_NE(text.find("count [range at least 0]"), std::string::npos) << text;
  const auto list = settings.List();
  // Searching by name keeps this check free of the list's order.
  const auto share = std::find_if(list.begin(), list.end(), [](const SettingInfo& i) { return i.name == "ads.share"; });
  ASSERT_NE(share, list.end());
  EXPECT_EQ(share->rangeDisplay, "0 to 1");

  Log::ClearRecent();
  settings.Register("bad.default", SettingType::Float, "0", "", {.min = 0.1, .max = 600});
  EXPECT_TRUE(
      Log::RecentContains(LogLevel::Error, "setting bad.default: the registered default \"0\" is outside the range"));
  EXPECT_FALSE(settings.Find("bad.default").has_value());
  // A range on a Bool is an error, but the setting stays registered with its default, and the
  // range is left out of the listing.
  settings.Register("bad.range", SettingType::Bool, "true", "", {.min = 0});
  EXPECT_TRUE(Log::RecentContains(LogLevel::Error, "setting bad.range: a range only applies to numbers"));
  EXPECT_TRUE(settings.GetBool("bad.range"));
  EXPECT_EQ(settings.Describe().find("true [range"), std::string::npos);
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

// Arbitrary bytes as a settings file and as assignments: reported, never a crash or a throw.
TEST(Settings, ArbitraryBytesAreReportedNotFatal) {
  // The fixed seed gives the same texts on every run, so a failing round can be repeated. The
  // unsigned arithmetic wraps by definition.
  std::uint32_t seed = 777;
  const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  using namespace std::string_literals;
  // The s suffix builds the string with its full length; a plain literal would end at the zero
  // byte.
  const std::string alphabet = "ab.=_ #\n\r\t\xEF\xBB\xBF\x00zZ9-"s;
  Log::SetStderr(false);  // thousands of expected warnings
  for (int round = 0; round < 500; ++round) {
    std::string text;
    for (int i = static_cast<int>(next() % 200); i > 0; --i) text += alphabet[next() % alphabet.size()];
    Settings settings;
    RegisterSome(settings);
    settings.LoadText(text, "fuzz");
    // The assignment is a prefix of the text, from nothing up to all of it. The + 1 allows the
    // full length and avoids a modulo by zero when the text is empty.
    settings.ApplyAssignment(text.substr(0, next() % (text.size() + 1)));
    settings.Validate();
    for (const auto& info : settings.List()) {
      // Names come from random bytes, so one that breaks the naming rule must have been refused on
      // loading.
      EXPECT_TRUE(Settings::IsValidName(info.name)) << info.name;
      // All three getters run whatever the type; their results are ignored because the point is
      // that none of them throws.
      settings.GetInt(info.name);
      settings.GetFloat(info.name);
      settings.GetBool(info.name);
    }
    EXPECT_FALSE(settings.Describe().empty());
  }
  // The switch belongs to the log, not to this test, so it is put back for the tests that follow.
  Log::SetStderr(true);
}

}  // namespace
}  // namespace Engine
