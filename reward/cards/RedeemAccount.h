// The payout details of one currency: the PayPal or Amazon account and a contact e-mail
// address, both empty for a new account. The public fields are its stored JSON, in this order
// (the currency as its number). Plain value.
#pragma once

#include "platform/json/JsonMapper.h"
#include "reward/common/CurrencyName.h"

#include <string>

struct RedeemAccount {
  CurrencyName currencyName = CurrencyName::USD;
  std::string account;
  std::string email;

  // Both texts, without surrounding white space, are not empty (the texts are not changed).
  bool IsFilled() const;
};

NOTESWIPE_JSON_RECORD(RedeemAccount, currencyName, account, email)
