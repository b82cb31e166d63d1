// The redeemed lists: the same nine made-up entries in every list and every showing, new ones
// after a restart, the entries' formats, and what a scene missing its rows or entries shows.
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/ui/Text.h"
#include "tests/reward/redeemed/RedeemedListScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <regex>
#include <set>
#include <string>

namespace RedeemedTests {
namespace {

using RedeemedListTest = RedeemedListScene;

// Shows the lists through the panel manager, lets simulated time pass and compares the label texts
// with the entries' manager, or with a set of rows read earlier. This first test keeps the rows of
// the first showing and holds a second showing, the other currency's list and a restarted app
// against them. The others cover the entry maker by itself, scenes with parts taken away, and
// closing.
TEST_F(RedeemedListTest, EveryShowingOfEitherListShowsTheSameNineEntriesAndARestartMakesNewOnes) {
  const MockRedeemedCustomerManager& customers = *MockRedeemedCustomerManager::Instance();
  RedeemedListPanel& usd = List(CurrencyName::USD);
  usd.Show({});
  Run(0.4f);
  const auto first = Rows(usd);
  ASSERT_EQ(first.size(), 9u);
  for (std::size_t i = 0; i < 9; ++i) {
    const MockRedeemedCustomer& entry = customers.redeemedCustomers[i];
    EXPECT_EQ(first[i], (std::array<std::string, 4>{entry.userId, entry.amount, entry.date, entry.share})) << i;
  }
  EXPECT_EQ(usd.RedeemedListTitleText()->GetText(), "Sample redemptions") << "the entries are samples, and say so";
  usd.Hide();
  Run(0.4f);
  usd.Show({});
  Run(0.4f);
  EXPECT_EQ(Rows(usd), first);
  RedeemedListPanel& amazon = List(CurrencyName::Amazon);
  // Two separate panels, so equal rows below mean that both read the same entries, not that one
  // panel kept its old texts.
  ASSERT_NE(&amazon, &usd);
  amazon.Show({});
  Run(0.4f);
  EXPECT_EQ(Rows(amazon), first);

  StartApp();
  // The list is fetched anew because usd, amazon and customers all belong to the world that
  // StartApp destroyed.
  List(CurrencyName::USD).Show({});
  Run(0.4f);
  EXPECT_NE(Rows(List(CurrencyName::USD)), first);
}

TEST_F(RedeemedListTest, EntriesFollowTheirFormats) {
  const std::regex userId(R"(([0-9]+)\*\*\*([0-9]+))");
  const std::regex date(R"(Dec ([0-9]+),2020)");
  const std::regex share(R"(\$([0-9]+))");
  const std::regex userName(R"([a-z]{1,2}\*\*\*[a-z]{1,2})");
  std::set<std::string> domains;
  std::set<std::size_t> nameLengths;
  int lowest = 999, highest = 0;
  // So many draws make it practically certain that each domain and both name lengths turn up,
  // which the set comparisons after the loop need.
  for (int i = 0; i < 3000; ++i) {
    const MockRedeemedCustomer entry = MockRedeemedCustomerManager::MakeCustomer();
    SCOPED_TRACE(entry.userId + " " + entry.date + " " + entry.share + " " + entry.email);
    std::smatch parts;
    // Three digits on each side of the stars, never 999.
    ASSERT_TRUE(std::regex_match(entry.userId, parts, userId));
    for (const int side : {1, 2}) {
      // Counts digits, so "42" fails here, while a padded "042" passes and is caught by the check
      // on lowest after the loop.
      ASSERT_EQ(parts[side].length(), 3);
      const int number = std::stoi(parts[side].str());
      EXPECT_LE(number, 998);
      lowest = std::min(lowest, number);
      highest = std::max(highest, number);
    }
    EXPECT_EQ(entry.amount, "1");
    ASSERT_TRUE(std::regex_match(entry.date, parts, date));
    EXPECT_GE(std::stoi(parts[1].str()), 10);
    EXPECT_LE(std::stoi(parts[1].str()), 19);
    ASSERT_TRUE(std::regex_match(entry.share, parts, share));
    EXPECT_GE(std::stoi(parts[1].str()), 150);
    EXPECT_LE(std::stoi(parts[1].str()), 299);
    ASSERT_TRUE(std::regex_match(entry.userName, userName));
    const std::size_t at = entry.email.find('@');
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(entry.email.substr(0, at), entry.userName);
    domains.insert(entry.email.substr(at + 1));
    // The position of the first star is the number of letters before it: "ab***c" gives 2.
    nameLengths.insert(entry.userName.find('*'));
  }
  EXPECT_GE(lowest, 100);
  EXPECT_EQ(domains, (std::set<std::string>{"example.com", "example.net", "example.org"}));
  EXPECT_EQ(nameLengths, (std::set<std::size_t>{1, 2}));
}

TEST_F(RedeemedListTest, ASceneWithFewerRowsShowsWhatItCanAndSaysSo) {
  RedeemedListPanel& list = List(CurrencyName::USD);
  // Drops the last four row handles, leaving five rows for nine entries. Index 4 below is
  // therefore the last row, and it must hold the fifth entry.
  list.redeemedList.resize(5);
  list.Show({});
  EXPECT_TRUE(Engine::Log::RecentContains("has rows for 5 of the 9 entries"));
  const auto rows = Rows(list);
  EXPECT_EQ(rows[4][0], MockRedeemedCustomerManager::Instance()->redeemedCustomers[4].userId);
}

TEST_F(RedeemedListTest, WithoutTheEntriesManagerTheListSaysSoAndStaysAsItWas) {
  // Destroyed at once and not at the end of a frame, so Instance() is already null on the next
  // line and Show meets a scene without the manager.
  Engine::GameObject::DestroyImmediate(
      Engine::Handle<Engine::GameObject>(&MockRedeemedCustomerManager::Instance()->GetGameObject()));
  ASSERT_EQ(MockRedeemedCustomerManager::Instance(), nullptr);
  RedeemedListPanel& list = List(CurrencyName::Amazon);
  list.Show({});
  EXPECT_TRUE(Engine::Log::RecentContains("no MockRedeemedCustomerManager in the scene"));
  EXPECT_TRUE(list.isShowIng);
  // The labels are blank before the first showing, and without entries nothing is written to them,
  // though the list itself still opens.
  for (const auto& row : Rows(list)) EXPECT_EQ(row[0], "");
}

TEST_F(RedeemedListTest, TheCloseButtonHidesItOnceFadedAndRunsTheHideCallback) {
  RedeemedListPanel& list = List(CurrencyName::USD);
  int hides = 0;
  // The callback is attached to what Show returns, after the opening has begun, and counts into a
  // local, so the count must be read before the test ends.
  list.Show({}).OnPanelHide([&](const std::any&) { ++hides; });
  Run(0.4f);
  EXPECT_FLOAT_EQ(list.GetGameObject().LocalScale().x, 1.f);
  list.RedeemedListPanelCloseBtnBtn->Press();
  // Closing has two stages: the flag drops with the press, while the object stays active until the
  // fade ends. The hide callback is checked after that second stage.
  EXPECT_FALSE(list.isShowIng);
  EXPECT_TRUE(list.GetGameObject().ActiveSelf()) << "still fading";
  Run(0.3f);
  EXPECT_FALSE(list.GetGameObject().ActiveSelf());
  EXPECT_EQ(hides, 1);
}

}  // namespace
}  // namespace RedeemedTests
