/*
 * Runs the JSON, encryption and configuration commands inside the test process. Invoke gives a
 * command string streams in place of the standard ones and returns its exit status with the
 * captured text, so one command's output can be fed to the next. In these tests status 1 means
 * that the content or key was refused, and 2 that the arguments or the file path could not be
 * used. The fixture adds a temporary folder for input files and silences log output to stderr.
 */
#include "tools/rdm/RdmCommands.h"

#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace Tools {
namespace {

struct Outcome {
  int status = 0;
  std::string out;
  std::string err;
};

// Fits a callable that takes arguments, input, output and error streams and returns a status. The
// arguments start after the program name, so a subcommand such as encrypt comes first.
template <class Command>
Outcome Invoke(Command command, const std::vector<std::string>& args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  Outcome run;
  run.status = command(args, in, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

class RdmCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _folder = std::filesystem::temp_directory_path() / ("tools-rdm-" + std::to_string(std::random_device()()));
    std::filesystem::create_directories(_folder);
    // This switch outlives the test, so TearDown turns it on again for whatever runs next in the
    // process.
    Engine::Log::SetStderr(false);
  }
  void TearDown() override {
    Engine::Log::SetStderr(true);
    std::filesystem::remove_all(_folder);
  }
  std::string Write(const std::string& name, const std::string& text) {
    const auto path = _folder / name;
    // Binary mode keeps the bytes as given, and the stream closes at the end of the statement,
    // before a command opens the path.
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }
  std::filesystem::path _folder;
};

TEST_F(RdmCommandsTest, JsonReadsWithTheSdkReaderAndWritesWithItsWriter) {
  Outcome run = Invoke(RunJsonCommand, {Write("a.json", "{\"a\": 1, \"b\": [true, null,], \"c\": \"\xC3\xA9\"} trailing")});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "{\"a\":1,\"b\":[true,null],\"c\":\"\\u00e9\"}\n");

  // A literal null gives the same answer as a missing colon, an empty file or an unclosed array,
  // so callers cannot tell these apart.
  for (const char* absent : {"null", "{\"a\" 1}", "", "[1,"}) {
    run = Invoke(RunJsonCommand, {Write("b.json", absent)});
    EXPECT_EQ(run.status, 1) << absent;
    EXPECT_EQ(run.out, "absent\n") << absent;
  }
  // A dash reads the input stream instead of a file. The expected text pins two number rules: 1e5
  // becomes 0, and 2.50 loses its last zero.
  run = Invoke(RunJsonCommand, {"-"}, "[1e5, 2.50]");
  EXPECT_EQ(run.out, "[0,2.5]\n");
  EXPECT_EQ(Invoke(RunJsonCommand, {(_folder / "missing.json").string()}).status, 2);
  EXPECT_EQ(Invoke(RunJsonCommand, {}).status, 2);
}

TEST_F(RdmCommandsTest, EncryptAndDecryptRoundTripThroughTheStreams) {
  const std::string key = "Kq4mTz8wRb2nLx7P";
  const Outcome encrypted = Invoke(RunRdmCommand, {"encrypt", "--key", key}, R"({"isSuccess":false})");
  ASSERT_EQ(encrypted.status, 0) << encrypted.err;
  // The cipher text ends with a newline and goes to decrypt unchanged, so decrypt has to accept
  // it. The plain text comes back without an added newline.
  EXPECT_EQ(encrypted.out.back(), '\n');
  const Outcome decrypted = Invoke(RunRdmCommand, {"decrypt", "--key", key}, encrypted.out);
  EXPECT_EQ(decrypted.status, 0) << decrypted.err;
  EXPECT_EQ(decrypted.out, R"({"isSuccess":false})");

  // This key has the right length and differs in its last character alone, so the failure comes
  // from decrypting and not from the key's form. The five-letter key further down is refused for
  // itself.
  const Outcome wrongKey = Invoke(RunRdmCommand, {"decrypt", "--key", "Kq4mTz8wRb2nLx7Q"}, encrypted.out);
  EXPECT_EQ(wrongKey.status, 1);
  EXPECT_NE(wrongKey.err.find("cannot decrypt"), std::string::npos);
  EXPECT_EQ(Invoke(RunRdmCommand, {"decrypt", "--key", key}, "not base64").status, 1);
  EXPECT_EQ(Invoke(RunRdmCommand, {"encrypt", "--key", "short"}, "x").status, 1);
  EXPECT_EQ(Invoke(RunRdmCommand, {"encrypt"}, "x").status, 2);
  EXPECT_EQ(Invoke(RunRdmCommand, {"scramble", "--key", key}, "x").status, 2);
}

TEST_F(RdmCommandsTest, ConfigCheckSummarisesTheDefaultConfiguration) {
  const std::string file = (std::filesystem::path(NOTESWIPE_SOURCE_DIR) / "data/services/redeem_config.json").string();
  const Outcome run = Invoke(RunRdmConfigCommand, {"check", file});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("isSuccess: true"), std::string::npos);
  // These counts describe the checked-in configuration file, so adding an item or pop rule there
  // means changing them here.
  EXPECT_NE(run.out.find("currency USD (fractional): 3 items, 19 pop rules"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("currency GIFT (whole numbers)"), std::string::npos);
  EXPECT_NE(run.out.find("item 0 \"paypal_10\" value 10; needs active_day >= 1"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("cash rule rand_cost_total: (0; "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("EventWithRate[event:"), std::string::npos);
  EXPECT_EQ(run.out.find("warning:"), std::string::npos) << run.out;
}

TEST_F(RdmCommandsTest, ConfigCheckNamesTheFirstFaultAndWarnsAboutWhatIsLeftOut) {
  // Head and tail enclose the pop rules, so the first two cases differ in those alone. Head brings
  // the unknown currency EUR and the condition level; tail brings the cash-rule bands.
  const std::string head = R"({"isSuccess":true,"data":{"mulit_currency":[{"currency":"EUR","is_float":"1",)"
                           R"("item_configs":[{"item_name":"x","value":"5","item_conditions":[{"name":"level","param":"1","op":"moreThan"}]}],)";
  // The band "0,1" has two numbers where the others have three and is the one that does not read.
  // The two left start at 100 and then 50, which gives the ascending-order warning.
  const std::string tail = R"(,"cash_rule":{"name":"cost_total","params":[{"param":"100,1,2"},{"param":"0,1"},{"param":"50,1,2"}]}}]}})";
  Outcome run = Invoke(RunRdmConfigCommand,
                   {"check", Write("warn.json", head +
                                                    R"("pop_rules":[{"name":"event_with_rate","pick_condition":"ad","param":"5","event":"Nowhere"},)"
                                                    R"({"name":"event_with_rates","pick_condition":"ad","param":"5","event":"FreePP"},)"
                                                    R"({"name":"event_with_interval","pick_condition":"nopop","param":"2","event":"Nowhere","coin_rule_name":"fixed_coin","coin_num":"0.5"}])" +
                                                    tail)});
  EXPECT_EQ(run.status, 0) << run.err;
  // These findings are warnings, so the status stays 0. The first and third pop rules both use
  // Nowhere, which gives the replacement warning besides the one about the unknown occasion.
  for (const char* warning : {"currency \"EUR\" is not one the game knows", "condition \"level\" is no counter",
                              "kind \"event_with_rates\" is unknown", "\"Nowhere\" is not an occasion",
                              "a later rule for \"Nowhere\" replaces", "1 cash-rule band texts do not read",
                              "not in ascending order", "coin fixed 0.5"}) {
    EXPECT_NE(run.out.find(warning), std::string::npos) << warning << "\n" << run.out;
  }

  // A parameter that is not a number stops the rule from being built, which is an error with
  // status 1. The message gives the currency and the rule's index from 0, and repeats the
  // offending text.
  run = Invoke(RunRdmConfigCommand,
               {"check", Write("broken.json", head +
                                                  R"("pop_rules":[{"name":"event_with_cooldown","pick_condition":"ad","param":"sixty","event":"FreePP"}])" +
                                                  tail)});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("rule unbuildable: EUR pop rule 0"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("sixty"), std::string::npos) << run.err;

  run = Invoke(RunRdmConfigCommand, {"check", "-"}, R"({"isSuccess":true,"data":{"mulit_currency":[{"currency":1}]}})");
  EXPECT_EQ(run.status, 1);
  // The whole error text is compared, so it must hold the path to the faulty value and nothing
  // more.
  EXPECT_EQ(run.err, "unreadable: .data.mulit_currency[0].currency is not a string\n");
  // A refusal by the service is a valid answer even without data, hence status 0.
  run = Invoke(RunRdmConfigCommand, {"check", "-"}, R"({"isSuccess":false})");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("the service refuses"), std::string::npos);
  EXPECT_EQ(Invoke(RunRdmConfigCommand, {"lint", "x"}).status, 2);
}

}  // namespace
}  // namespace Tools
