// The payout accounts and the postal address in the preferences store, across restarts, with
// damaged stored texts, and the submission they feed to the real module and the stand-in
// service.
#include "tests/reward/cards/CardScene.h"

#include "reward/cards/RedeemAccount.h"
#include "sdk/redeem/CoinRule.h"
#include "sdk/redeem/RdmApi.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using CardTests::CardScene;
using CardTests::json;
using CardTests::Stored;

// Compared as raw text, so the order of the members and the lack of spaces matter as much as the
// values. The numbers 0, 1 and 2 are USD, Amazon and GIFT.
constexpr const char* EmptyAccounts =
    R"([{"currencyName":0,"account":"","email":""},{"currencyName":1,"account":"","email":""},)"
    R"({"currencyName":2,"account":"","email":""}])";
// Null marks a field that was never given, as opposed to an empty text, which is a value the
// player left blank.
constexpr const char* EmptyAddress =
    R"({"name":null,"phoneNumber":null,"email":null,"addressLine1":null,"addressLine2":null,"city":null})";

// Drives the redeem manager through its stored texts alone, so most tests here need no open
// module.
class AccountsTest : public CardScene {
 protected:
  // The scene without the ads module (the redeem module stays closed) and its first frame.
  void StartGame() {
    StartScene(false);
    RunFrames(1);
  }
  // Restart replaces the world but keeps the preferences store, so the new managers can know
  // earlier accounts only by reading the stored texts.
  void RestartGame() {
    Restart();
    StartGame();
  }
};

TEST_F(AccountsTest, AFreshInstallWritesAnEmptyAccountPerCurrencyAndAnAddressOfNulls) {
  StartService();
  StartGame();
  // The store is read before any account is set, so the empty forms must be written by the start
  // itself.
  EXPECT_EQ(Engine::Prefs::GetString(RdmRedeemManager::AccountsJsonPrefKey), EmptyAccounts);
  EXPECT_EQ(Engine::Prefs::GetString(RdmRedeemManager::AddressJsonPrefKey), EmptyAddress);
  for (const CurrencyName currency : {CurrencyName::USD, CurrencyName::Amazon, CurrencyName::GIFT}) {
    EXPECT_EQ(Accounts().GetAccount(currency).currencyName, currency);
    EXPECT_FALSE(Accounts().GetAccount(currency).IsFilled());
  }
  EXPECT_FALSE(Accounts().Address().name.has_value());
  // A missing key is a fresh install and not damage, so it must not be reported as unreadable.
  EXPECT_FALSE(Engine::Log::RecentContains(Engine::LogLevel::Warning, "does not read"));
}

// White space is ignored only for this decision, and the form of the text is not checked: "a" and
// "b" count as filled.
TEST_F(AccountsTest, AnAccountIsFilledWhenBothTextsHoldMoreThanWhiteSpace) {
  const std::pair<RedeemAccount, bool> cases[] = {
      {{CurrencyName::USD, "   ", "player@mail.com"}, false},
      {{CurrencyName::USD, "player@pay.com", " \t\n"}, false},
      {{CurrencyName::USD, "", ""}, false},
      {{CurrencyName::USD, " player@pay.com ", " player@mail.com\n"}, true},
      {{CurrencyName::Amazon, "a", "b"}, true},
  };
  for (const auto& [account, filled] : cases) {
    EXPECT_EQ(account.IsFilled(), filled) << "\"" << account.account << "\" \"" << account.email << "\"";
  }
}

TEST_F(AccountsTest, AccountsAndTheAddressAreStoredAsGivenAndReadBackAfterARestart) {
  StartService();
  StartGame();
  Accounts().SetAccount(CurrencyName::Amazon, "  gift@pay.com ", " me@mail.com");
  EXPECT_EQ(Accounts().GetAccount(CurrencyName::Amazon).account, "  gift@pay.com ") << "not trimmed";
  EXPECT_TRUE(Accounts().GetAccount(CurrencyName::Amazon).IsFilled());
  // A fresh list is in currency order, so index 1 is Amazon.
  EXPECT_EQ(Stored(RdmRedeemManager::AccountsJsonPrefKey)[1],
            json({{"currencyName", 1}, {"account", "  gift@pay.com "}, {"email", " me@mail.com"}}));
  Accounts().SetAddress("Ann Lee", "+1 555 0100", "ann@mail.com", "1 Main St", "", "Springfield");
  EXPECT_EQ(Engine::Prefs::GetString(RdmRedeemManager::AddressJsonPrefKey),
            R"({"name":"Ann Lee","phoneNumber":"+1 555 0100","email":"ann@mail.com","addressLine1":"1 Main St",)"
            R"("addressLine2":"","city":"Springfield"})");

  RestartGame();
  EXPECT_EQ(Accounts().GetAccount(CurrencyName::Amazon).account, "  gift@pay.com ");
  EXPECT_EQ(Accounts().GetAccount(CurrencyName::Amazon).email, " me@mail.com");
  // Setting the Amazon account must leave the other currencies' accounts as they were.
  EXPECT_FALSE(Accounts().GetAccount(CurrencyName::USD).IsFilled());
  EXPECT_EQ(Accounts().Address().name, "Ann Lee");
  EXPECT_EQ(Accounts().Address().addressLine2, "") << "an empty text stays a text, not null";
  EXPECT_EQ(Accounts().Address().city, "Springfield");
}

// Accounts are found by their currency and not by their place. The stored list holds only Amazon
// (1); after the start it reads 1, 0, 2, with the missing currencies added behind it in currency
// order.
TEST_F(AccountsTest, StoredAccountsKeepTheirOrderAndCurrenciesNewSinceGetAnAccountAtTheEnd) {
  StartService();
  // The text has to be in the store before the scene starts, because the managers read it then.
  Engine::Prefs::SetString(RdmRedeemManager::AccountsJsonPrefKey,
                           R"([{"currencyName":1,"account":"gift@pay.com","email":"me@mail.com"}])");
  StartGame();
  const json stored = Stored(RdmRedeemManager::AccountsJsonPrefKey);
  ASSERT_EQ(stored.size(), 3u);
  EXPECT_EQ(stored[0]["currencyName"], 1);
  EXPECT_EQ(stored[0]["account"], "gift@pay.com");
  EXPECT_EQ(stored[1]["currencyName"], 0);
  EXPECT_EQ(stored[2]["currencyName"], 2);
  EXPECT_EQ(Accounts().GetAccount(CurrencyName::Amazon).email, "me@mail.com");
}

// The unreadable text is kept under the key with ".damaged" added, so nothing the player entered
// is lost when the empty form takes its place.
TEST_F(AccountsTest, StoredTextsThatDoNotReadAreMovedAsideAndTheEmptyFormsUsed) {
  StartService();
  // Each reason is the start of the logged explanation and names the entry and member at fault. In
  // the fourth case the entries also lack their texts, yet the repeated currency is what gets
  // reported.
  const std::pair<const char*, const char*> accountCases[] = {
      {"not json", "not JSON"},
      {R"({"currencyName":0})", "expected an array"},
      {R"([{"currencyName":7,"account":"a","email":"b"}])", "[0].currencyName: names no currency"},
      {R"([{"currencyName":0},{"currencyName":0}])", "[1].currencyName: USD has a second account"},
      {R"([{"currencyName":0,"account":5}])", "[0].account: expected a text"},
  };
  const std::pair<const char*, const char*> addressCases[] = {
      {"[1]", "expected an object"},
      {R"({"name":3})", "name: expected a text"},
      {"{\"city\":\"Spring", "not JSON"},
  };
  // Five rounds, as many as the longer list has; the shorter one wraps around, so rounds 3 and 4
  // use address cases 0 and 1 again. Both texts are damaged in each round, which shows that one
  // failure does not hide the other.
  for (std::size_t i = 0; i < std::max(std::size(accountCases), std::size(addressCases)); ++i) {
    const auto& [accounts, accountReason] = accountCases[i % std::size(accountCases)];
    const auto& [address, addressReason] = addressCases[i % std::size(addressCases)];
    SCOPED_TRACE(std::string(accounts) + " / " + address);
    // The old world goes first, so that the managers reading the damaged texts are new ones.
    Restart();
    // Without this a warning from an earlier round could satisfy the checks below.
    Engine::Log::ClearRecent();
    Engine::Prefs::SetString(RdmRedeemManager::AccountsJsonPrefKey, accounts);
    Engine::Prefs::SetString(RdmRedeemManager::AddressJsonPrefKey, address);
    StartGame();

    // The same key is used in each round, so it must hold this round's text and not the first one
    // that was damaged.
    EXPECT_EQ(Engine::Prefs::GetString("AccountsJsonPrefKey.damaged"), accounts);
    EXPECT_EQ(Engine::Prefs::GetString("AddressJsonPrefKey.damaged"), address);
    EXPECT_EQ(Engine::Prefs::GetString(RdmRedeemManager::AccountsJsonPrefKey), EmptyAccounts);
    EXPECT_EQ(Engine::Prefs::GetString(RdmRedeemManager::AddressJsonPrefKey), EmptyAddress);
    EXPECT_TRUE(Engine::Log::RecentContains(Engine::LogLevel::Warning,
                                            std::string("\"AccountsJsonPrefKey\" does not read (") + accountReason));
    EXPECT_TRUE(Engine::Log::RecentContains(Engine::LogLevel::Warning,
                                            std::string("\"AddressJsonPrefKey\" does not read (") + addressReason));
    EXPECT_FALSE(Accounts().GetAccount(CurrencyName::USD).IsFilled()) << "the game runs on with empty forms";
  }
}

TEST_F(AccountsTest, ASubmissionSendsTheAccountAsThePayoutAccountAndTheEmailAsTheContact) {
  Services::RedeemService& service = StartService();
  StartScene();
  WaitForOpen();
  // The active day is counted by the module some time after the open, so the test waits for it
  // before it submits.
  ASSERT_TRUE(RunUntil([] { return RdmNS::RdmApi::GetDayActive() == 1; }));
  for (int i = 0; i < 5; ++i) RdmNS::RdmApi::IncShowAdNumber();
  RdmNS::RdmApi::AddCashWithType(RdmNS::CoinRuleType::Fixed, "Amazon", 6);

  // The two texts begin and end with different letters, so that the masked forms below would show
  // them swapped.
  Accounts().SetAccount(CurrencyName::Amazon, "account@pay.com", "zed@mail.org");
  std::string reviewId;
  std::vector<std::string> fails;
  Accounts().SubmitRedeemRequest(
      Accounts().GetAccount(CurrencyName::Amazon), *RdmSdkManager::GetTargetRdmItem(CurrencyName::Amazon, 0),
      [&](const std::string& result, std::int32_t) { reviewId = result; },
      [&](std::int64_t, const std::string& message) { fails.push_back(message); });
  // Either callback ends the wait, so a refused request fails on the next line with its message
  // and not by running out of time.
  ASSERT_TRUE(RunUntil([&] { return !reviewId.empty() || !fails.empty(); }));
  ASSERT_TRUE(fails.empty()) << fails[0];
  const auto reviews = service.Reviews().All();
  ASSERT_EQ(reviews.size(), 1u);
  EXPECT_EQ(reviews[0].reviewId, reviewId);
  // The service shows only the first and last characters: a and m come from the account, z and g
  // from the email.
  EXPECT_EQ(reviews[0].accountMasked, "a*************m");
  EXPECT_EQ(reviews[0].emailMasked, "z**********g");
  // The balance was 6, so the submission has taken the item's price of 5.
  EXPECT_FLOAT_EQ(CurrencyManager::GetCash(CurrencyName::Amazon), 1);
}

}  // namespace
