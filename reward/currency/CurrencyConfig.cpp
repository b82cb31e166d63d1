/*
 * Fetches a currency's cash-out items by name, with one shared empty list as the fallback so the
 * returned reference stays valid.
 */
#include "reward/currency/CurrencyConfig.h"

#include "sdk/redeem/RdmApi.h"

#include <string>

const std::vector<RdmNS::RdmItem>& CurrencyConfig::GetItems() const {
  static const std::vector<RdmNS::RdmItem> none;
  const std::vector<RdmNS::RdmItem>* items = RdmNS::RdmApi::GetAllItems(std::string(ToName(currencyName)));
  return items != nullptr ? *items : none;
}
