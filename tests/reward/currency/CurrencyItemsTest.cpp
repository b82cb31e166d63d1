// A currency configuration's cash-out items come from the redeem module, opened here against the
// stand-in redeem service with the shipped configuration.
#include "reward/currency/CurrencyConfig.h"
#include "tests/sdk/redeem/RdmSdkFixture.h"

#include <gtest/gtest.h>

namespace {

class CurrencyItemsTest : public RdmNS::Testing::RdmSdkFixture {};

TEST_F(CurrencyItemsTest, ItemsAreTheOpenModulesItemsOfThatCurrencyAndNoneBefore) {
  StartService();
  StartApp();
  CurrencyConfig usd;
  CurrencyConfig amazon;
  amazon.currencyName = CurrencyName::Amazon;
  EXPECT_TRUE(usd.GetItems().empty()) << "the module is not open yet";

  InitAndWait();
  ASSERT_EQ(RdmNS::RdmApi::GetRdmStatus(), RdmNS::RdmStatus::RDM_OPEN);
  for (const CurrencyConfig& config : {usd, amazon}) {
    const std::vector<RdmNS::RdmItem>& items = config.GetItems();
    ASSERT_FALSE(items.empty()) << ToName(config.currencyName);
    for (const RdmNS::RdmItem& item : items) EXPECT_EQ(item.currency, ToName(config.currencyName));
    EXPECT_EQ(&items, RdmNS::RdmApi::GetAllItems(std::string(ToName(config.currencyName))));
  }
}

}  // namespace
