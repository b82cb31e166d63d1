/*
 * Checks the review rules as plain functions, without a service or a database. A small
 * configuration with one item and a submission that just meets it are built in code, and then one
 * condition or rule is varied at a time. RefusalReason returns a reason or nothing, so an empty
 * optional means the submission is accepted. The last test loads the default rules file and checks
 * that malformed rules are errors.
 */
#include "services/redeem/ReviewRules.h"

#include "services/common/StartError.h"
#include "services/redeem/RedeemServiceOptions.h"

#include <gtest/gtest.h>

namespace Services {
namespace {

TEST(EmailShapeTest, MatchesTheGamesPattern) {
  // The pattern is looser and stricter than one may expect, and the cases fix both sides. A
  // bracket may stand alone at either end of the host. The last part is two to four letters or up
  // to three digits: "info" and "123" pass, "abcde", "1234" and "c0m" do not. Blanks around the
  // address are not trimmed.
  const struct {
    const char* email;
    bool valid;
  } cases[] = {
      {"player@example.com", true},  {"a.b-c_d@mail.example.org", true}, {"x@host.info", true},
      {"x@host.co", true},            {"x@[10.0.0.1]", true},             {"x@[10.0.0.1", true},
      {"x@host.com]", true},          {"x@host.123", true},               {"x@host.abcde", false},
      {"x@host", false},              {" x@host.com", false},             {"x@host.com ", false},
      {"@host.com", false},           {"x@.com", false},                  {"x@host..com", false},
      {"x@ho_st.com", false},         {"x@@host.com", false},             {"x@[10.0.1]", false},
      {"x@[1000.0.0.1]", false},      {"x@host.c", false},                {"x@host.1234", false},
      {"", false},                    {"x@host.c0m", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsWellFormedEmail(c.email), c.valid) << c.email;
}

// A null op stays null in the JSON, which differs from naming an operator. The single item is
// worth 5 and asks for cp_level 10.
ConfigDocument OneItem(const char* op) {
  nlohmann::ordered_json config = nlohmann::ordered_json::parse(R"({"isSuccess": true, "data": {"mulit_currency": [{
    "currency": "USD", "is_float": "1",
    "item_configs": [{"item_name": "card", "value": "5", "item_conditions": [{"name": "cp_level", "param": "10", "op": null}]}],
    "pop_rules": [],
    "cash_rule": {"name": "cost_total", "params": [{"param": "0,1,2"}]}}]}})");
  if (op != nullptr) config["data"]["mulit_currency"][0]["item_configs"][0]["item_conditions"][0]["op"] = op;
  return ConfigDocument::FromJson(config, "test");
}

// Fits the item of OneItem exactly: same name and currency, and an amount of 5 for a value of 5.
// Only the level is left to decide. The values are given by position, so they depend on the order
// of cashInfo's members.
Submission AtLevel(int level) {
  Submission submission;
  submission.deviceId = "d";
  submission.cashInfo = {5, "acct", "a@b.co", "card", 5, "USD"};
  // The configuration says cp_level, while the submission carries the same value with the RDM_
  // prefix and as text.
  submission.achievement["RDM_cp_level"] = std::to_string(level);
  return submission;
}

TEST(ReviewRulesTest, ConditionOperatorsReadAsTheGameNamesThem) {
  const ReviewRules rules;
  // moreThan and lessThan include the limit itself, more and less do not: at level 10 against 10
  // the first two are met and the last two are not. Null gives the same results as moreThan, and
  // Equal the same as equal.
  const struct {
    const char* op;
    int level;
    bool met;
  } cases[] = {
      {nullptr, 10, true},     {nullptr, 9, false},    {"moreThan", 10, true}, {"more", 10, false},
      {"more", 11, true},      {"lessThan", 10, true}, {"lessThan", 11, false}, {"less", 10, false},
      {"equal", 10, true},     {"equal", 11, false},   {"Equal", 10, true},    {"Equal", 9, false},
  };
  for (const auto& c : cases) {
    // Zero as the last argument keeps the daily limit out of the decision.
    const auto reason = RefusalReason(rules, OneItem(c.op), AtLevel(c.level), 0);
    EXPECT_EQ(!reason.has_value(), c.met) << (c.op ? c.op : "null") << " " << c.level << ": " << reason.value_or("");
  }
}

TEST(ReviewRulesTest, SwitchedOffRulesLetTheSubmissionThrough) {
  const ConfigDocument config = OneItem(nullptr);
  // Breaks three rules at once: level 0 is under 10, the amount of 1 is under the value of 5, and
  // the email is no address.
  Submission submission = AtLevel(0);
  submission.cashInfo.amount = 1;
  submission.cashInfo.email = "nonsense";
  ReviewRules rules;
  EXPECT_TRUE(RefusalReason(rules, config, submission, 0).has_value());
  rules.requireConditions = false;
  rules.refuseBelowItemValue = false;
  rules.requireValidContact = false;
  // Zero means no limit, not that none is allowed: the call below passes a count of 5 and is still
  // accepted.
  rules.maxAcceptedPerDevicePerItemPerDay = 0;
  EXPECT_EQ(RefusalReason(rules, config, submission, 5), std::nullopt);
  // With the other rules off, an item that is not in the configuration is still refused, until
  // requireKnownItem is switched off as well.
  submission.cashInfo.itemName = "other";
  EXPECT_TRUE(RefusalReason(rules, config, submission, 0).has_value());
  rules.requireKnownItem = false;
  EXPECT_EQ(RefusalReason(rules, config, submission, 0), std::nullopt);
}

TEST(ReviewRulesTest, DefaultRulesFileLoadsAndRefusesTheExampleDeviceAndChannel) {
  const ReviewRules rules = ReviewRules::Load(DefaultServicesDataDir() / RulesFileName);
  // Either match is enough: here the device is refused on an accepted channel, and next the
  // channel with an accepted device.
  EXPECT_TRUE(IsConfigRefused(rules, "refused-device", "organic"));
  EXPECT_TRUE(IsConfigRefused(rules, "device-1", "refused-channel"));
  EXPECT_FALSE(IsConfigRefused(rules, "device-1", "organic"));
  // A negative limit and a device that is not text must be errors when the rules are read, not
  // values that quietly change a review.
  EXPECT_THROW(ReviewRules::FromJson(nlohmann::json::parse(R"({"maxAcceptedPerDevicePerItemPerDay": -1})"), "t"),
               StartError);
  EXPECT_THROW(ReviewRules::FromJson(nlohmann::json::parse(R"({"refusedDevices": [1]})"), "t"), StartError);
}

}  // namespace
}  // namespace Services
