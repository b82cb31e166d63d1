/*
 * Covers the shared helpers of the redeem code: comparisons by name, email and number texts, time
 * and cents, encryption, the module log and file storage. The debug switch, the locale, the recent
 * log and the SDK settings outlive a single test. Tests that change the first two or the settings
 * put them back, and those that look for log lines clear the recent ones first.
 */
#include "sdk/redeem/RdmBase.h"

#include "platform/log/Log.h"
#include "sdk/redeem/RdmSdk.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>

namespace RdmNS {
namespace {

// The name picks the comparison, with ori on its left. "lessThan" and "moreThan" include equality,
// "less" and "more" do not: 5 against 5 is true for "moreThan" and false for "more". Names that
// differ in case, symbols and the empty text give false instead of an error.
TEST(RdmBaseTest, JudgeOpNamesAreExactAndInclusiveWhereNamed) {
  struct Case {
    int ori;
    const char* op;
    int value;
    bool expected;
  };
  const Case cases[] = {
      {5, "lessThan", 5, true}, {6, "lessThan", 5, false}, {5, "less", 5, false}, {4, "less", 5, true},
      {6, "moreThan", 5, true}, {5, "moreThan", 5, true},  {4, "moreThan", 5, false}, {5, "more", 5, false},
      {6, "more", 5, true},     {5, "equal", 5, true},     {5, "Equal", 5, false},  {5, "", 5, false},
      {5, "==", 5, false},
  };
  for (const Case& c : cases) EXPECT_EQ(RdmBase::JudgeOp(c.ori, c.op, c.value), c.expected) << c.ori << c.op << c.value;
}

// The last label is either a few letters or a short run of digits: "co" and "1" pass, while "c",
// "comxx" and "1234" fail. The case ending in a newline matters because the end anchor of some
// regex dialects would let it through.
TEST(RdmBaseTest, CheckEmailMatchesTheWholeText) {
  const std::pair<const char*, bool> cases[] = {
      {"player@mail.com", true},
      {"first.last_2-x@sub.mail.org", true},
      {"a@b.co", true},
      {"player@[10.0.0.1]", true},
      {"player@[10.0.0.abc]", true},   // the bracketed form ends in a last label too
      {"player@[10.0.1]", false},
      {"player@[1000.0.0.1]", false},
      {"player@10.0.0.1", true},       // four labels, the last of digits
      {"player@mail.c", false},        // last label too short
      {"player@mail.1234", false},
      {"player@-.com", true},
      {"player@mail..com", false},
      {"a@b@mail.com", false},
      {"player@mail.com]", true},      // the closing bracket is optional on its own
      {"player@mail.com\n", false},
      {"player@mail.comxx", false},  // last label longer than four letters
      {"player@mailcom", false},     // no dot after the at sign
      {" player@mail.com", false},   // no trimming
      {"player@mail.com ", false},
      {"play er@mail.com", false},
      {"player+tag@mail.com", false},
      {"@mail.com", false},
      {"", false},
  };
  for (const auto& [email, expected] : cases) EXPECT_EQ(RdmBase::CheckEmail(email), expected) << email;
}

TEST(RdmBaseTest, TimeStampsAndCents) {
  using namespace std::chrono;
  // One day after the epoch, hence 86400 seconds, and an extra 999 milliseconds must not round
  // that up.
  const auto dayTwo = sys_days(year(1970) / January / 2);
  EXPECT_EQ(RdmBase::ToTimestamp(dayTwo), 86400);
  EXPECT_EQ(RdmBase::ToTimestamp(dayTwo + milliseconds(999)), 86400);  // truncated
  EXPECT_EQ(RdmBase::FromTimestamp(86400), dayTwo);

  // The remainder is padded to two digits, so 7 cents read 0.07 and 100005 cents read 1000.05.
  const std::pair<std::int64_t, const char*> cents[] = {{0, "0.00"}, {7, "0.07"}, {100, "1.00"}, {500, "5.00"},
                                                        {1234, "12.34"}, {100005, "1000.05"}};
  for (const auto& [cent, text] : cents) EXPECT_EQ(RdmBase::CentToString(cent), text);

  const std::string zone = RdmBase::GetTimeZone();
  // The offset depends on the machine, so only its form is checked: a sign followed by something.
  // The assertion also guards the indexing below.
  ASSERT_GE(zone.size(), 2u);
  EXPECT_TRUE(zone[0] == '+' || zone[0] == '-') << zone;
}

// Under a decimal comma, the C library's own formatting would write "0,5" and its parsing would
// stop at the point. If the system lacks this locale, setlocale changes nothing and the checks
// still hold.
TEST(RdmBaseTest, FloatTextsIgnoreTheLocale) {
  // A locale with a decimal comma, where the system has one; the texts must not change.
  std::setlocale(LC_ALL, "de_DE.UTF-8");
  EXPECT_EQ(RdmBase::FloatToStirng(0.5f), "0.5");
  EXPECT_EQ(RdmBase::FloatToStirng(2.0f), "2");
  EXPECT_EQ(RdmBase::FloatToStirng(-1.0f), "-1");
  EXPECT_EQ(RdmBase::FloatToStirng(7.3f), "7.3");
  EXPECT_EQ(RdmBase::ParseFloat(std::string("0.05")), 0.05f);
  // Back to the locale a C program starts with, as the setting holds for the whole process.
  std::setlocale(LC_ALL, "C");
}

TEST(RdmBaseTest, ParseFloatAndParseIntAcceptDecimalTextsOnly) {
  // Blanks around the number, a sign, an exponent, and a point with digits on just one side are
  // all accepted.
  const std::pair<const char*, float> floats[] = {{"0", 0.f},       {"0.5", 0.5f},   {" 100 ", 100.f}, {"-2.5", -2.5f},
                                                  {"+3", 3.f},      {"1e2", 100.f},  {".5", 0.5f},     {"5.", 5.f},
                                                  {"\t0.01\n", 0.01f}};
  for (const auto& [text, value] : floats) EXPECT_EQ(RdmBase::ParseFloat(std::string(text)), value) << text;
  // The whole text must be one decimal number. Hex, "inf" and "nan" are refused although strtof
  // would read them, a plus may not hide a second sign, and a value too large for a float is an
  // error, not infinity.
  for (const char* bad : {"", " ", "abc", "1,5", "0x10", "inf", "nan", "1e999", "1.2.3", "--1", "+-1", "5 5", "1e"}) {
    EXPECT_THROW(RdmBase::ParseFloat(std::string(bad)), std::invalid_argument) << bad;
  }
  EXPECT_THROW(RdmBase::ParseFloat(std::nullopt), std::invalid_argument);

  // 2147483647 is the largest 32-bit int; one more throws instead of wrapping. Exponents are
  // refused here, unlike in ParseFloat.
  const std::pair<const char*, int> ints[] = {{"0", 0}, {"42", 42}, {" -7 ", -7}, {"+8", 8}, {"2147483647", 2147483647}};
  for (const auto& [text, value] : ints) EXPECT_EQ(RdmBase::ParseInt(std::string(text)), value) << text;
  for (const char* bad : {"", "1.5", "2147483648", "ten", "1e3", "--1"}) {
    EXPECT_THROW(RdmBase::ParseInt(std::string(bad)), std::invalid_argument) << bad;
  }
}

TEST(RdmBaseTest, AesWireFormRoundTripsAndReportsFailures) {
  const std::string key = "Kq4mTz8wRb2nLx7P";
  const auto cipher = RdmBase::AesEncryptorBase64(std::string(R"({"gameId":"g"})"), key);
  ASSERT_TRUE(cipher);
  // Equal input gives equal text, so stored or sent forms can be compared directly.
  EXPECT_EQ(RdmBase::AesEncryptorBase64(std::string(R"({"gameId":"g"})"), key), cipher);  // no IV: same text
  EXPECT_EQ(RdmBase::AesDecryptorBase64(cipher, key), R"({"gameId":"g"})");
  // Padding turns empty text into one full block of 16 bytes, which is 24 characters in Base64.
  EXPECT_EQ(RdmBase::AesEncryptorBase64(std::string(), key)->size(), 24u);

  Engine::Log::ClearRecent();
  EXPECT_FALSE(RdmBase::AesDecryptorBase64(std::string("not base64!"), key));
  EXPECT_TRUE(Engine::Log::RecentContains("aes decryptor error"));
  // This key differs from the right one only in its last character. Failure comes back as an empty
  // optional and does not throw.
  EXPECT_FALSE(RdmBase::AesDecryptorBase64(cipher, "Kq4mTz8wRb2nLx7Q"));
  EXPECT_FALSE(RdmBase::AesDecryptorBase64(std::nullopt, key));
  Engine::Log::ClearRecent();
  // Five bytes are no valid AES key length, which is 16, 24 or 32.
  EXPECT_FALSE(RdmBase::AesEncryptorBase64(std::string("x"), "short"));
  EXPECT_TRUE(Engine::Log::RecentContains("aes encryptor error"));
  EXPECT_EQ(RdmBase::MD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

// The first half shows that a line logged with the switch off is dropped, not kept for later.
TEST(RdmBaseTest, ModuleLogOnlyInDebug) {
  Engine::Log::ClearRecent();
  RdmBase::SetDebug(false);
  RdmBase::Log("quiet line");
  EXPECT_FALSE(Engine::Log::RecentContains("quiet line"));
  RdmBase::SetDebug(true);
  RdmBase::Log("loud line");
  // Both the given text and the exception's message must reach the log.
  RdmBase::LogException("with error", std::runtime_error("the cause"));
  RdmBase::SetDebug(false);
  EXPECT_TRUE(Engine::Log::RecentContains("rdm:loud line"));
  EXPECT_TRUE(Engine::Log::RecentContains("rdm:with error"));
  EXPECT_TRUE(Engine::Log::RecentContains("the cause"));
}

TEST(RdmBaseTest, FilesAreReplacedWholeAndMissingOnesAreAbsentQuietly) {
  RdmSettings settings;
  // The random suffix keeps runs at the same time out of each other's folder.
  settings.dataFolder = std::filesystem::temp_directory_path() / ("rdm-files-" + std::to_string(std::random_device()()));
  RdmSdk::Configure(settings);
  // With the switch off nothing would be logged at all, and the empty log expected below would
  // prove nothing.
  RdmBase::SetDebug(true);
  Engine::Log::ClearRecent();
  EXPECT_FALSE(RdmBase::LoadFile("rdm_config.dat").has_value());
  EXPECT_TRUE(Engine::Log::Recent().empty());
  RdmBase::SaveFile("rdm_config.dat", std::string(1000, 'x'));
  // Five characters over a thousand: the size check further down shows that no tail of the longer
  // content is left.
  RdmBase::SaveFile("rdm_config.dat", "short");
  EXPECT_EQ(RdmBase::LoadFile("rdm_config.dat"), "short");
  EXPECT_EQ(std::filesystem::file_size(settings.dataFolder / "rdm_config.dat"), 5u);

  // A folder where the file should be: both sides fail with their log line, nothing throws.
  std::filesystem::create_directories(settings.dataFolder / "taken");
  RdmBase::SaveFile("taken", "data");
  // The name runs straight into the words after it, without a space, so the expected text has to
  // do the same.
  EXPECT_TRUE(Engine::Log::RecentContains("rdm:save file to takencatch exception"));
  EXPECT_FALSE(RdmBase::LoadFile("taken").has_value());
  EXPECT_TRUE(Engine::Log::RecentContains("rdm:read file with takencatch exception"));
  RdmBase::SetDebug(false);
  // Default settings return before the folder is removed, so later tests do not point at it.
  RdmSdk::Configure({});
  std::filesystem::remove_all(settings.dataFolder);
}

}  // namespace
}  // namespace RdmNS
