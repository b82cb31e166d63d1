// The player's payout accounts (one per configured currency) and postal address, kept in the
// preferences store, and the cash-out submission to the redeem module. A component of the game
// scene made once; before its first frame it loads the address, then the accounts (which needs
// the CurrencyManager: every currency it configures gets an account), and writes both back.
//
// Stored: "AccountsJsonPrefKey" (JSON array of the accounts in list order) and
// "AddressJsonPrefKey" (JSON object of the address, null for fields never set): the records'
// public fields in order, enumerations as numbers, no white space. A stored text that does not
// read as such is moved aside to "<key>.damaged" with a warning and the empty form is used.
// Main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "reward/cards/RedeemAccount.h"
#include "reward/cards/RedeemAddress.h"
#include "reward/common/CurrencyName.h"
#include "sdk/redeem/RdmCallbackManager.h"
#include "sdk/redeem/RdmConfig.h"

#include <list>
#include <map>
#include <string>

class RdmRedeemManager : public Engine::Component {
 public:
  static constexpr const char* AccountsJsonPrefKey = "AccountsJsonPrefKey";
  static constexpr const char* AddressJsonPrefKey = "AddressJsonPrefKey";

  // The component while it lives, else null.
  static RdmRedeemManager* Instance();

  // The account of the currency. Every currency with a CurrencyConfig has one once the manager
  // has loaded; any other throws std::out_of_range.
  RedeemAccount& GetAccount(CurrencyName currencyName);
  // Stores both texts as given (untrimmed) and saves the accounts. A currency without an
  // account gets one.
  void SetAccount(CurrencyName currencyName, const std::string& account, const std::string& email);
  // Stores the six texts as given and saves the address.
  void SetAddress(const std::string& redeemName, const std::string& phoneNumber, const std::string& email,
                  const std::string& addressLine1, const std::string& addressLine2, const std::string& city);
  const RedeemAddress& Address() const { return _address; }

  // Submits the item to the redeem service with the account's e-mail and payout account;
  // success(result, timestamp) or fail(code, message) runs later on the main thread, once, for
  // this submission (overlapping submissions each get their own answer). Nothing happens while
  // the module is not open.
  void SubmitRedeemRequest(const RedeemAccount& account, const RdmNS::RdmItem& item,
                           RdmNS::ReviewSuccessDelegate success, RdmNS::ReviewFailDelegate fail);

  void LoadAddressFromLocal();
  void SaveAddress();
  void LoadAccountsFromLocal();
  void SaveAccountsToLocal();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  RedeemAccount& AddAccount(CurrencyName currencyName);

  // The stored list, in order; a std::list so the map's references stay valid as it grows.
  std::list<RedeemAccount> _redeemAccounts;
  std::map<CurrencyName, RedeemAccount*> _redeemAccountDict;
  RedeemAddress _address;
  inline static RdmRedeemManager* _instance = nullptr;
};
