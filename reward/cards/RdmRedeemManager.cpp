/*
 * Keeps the payout accounts and the address in memory, mirrors them to the preferences store as
 * JSON, and passes cash-out requests to the redeem module. Start loads both records through
 * ReadStored, which turns absent or unreadable text into an empty result, and then writes them
 * back. The accounts live in a list, and a map of pointers into that list finds them by currency,
 * so the two must change together. The setters save at once.
 */
#include "reward/cards/RdmRedeemManager.h"

#include "platform/log/Log.h"
#include "platform/store/Prefs.h"
#include "reward/currency/CurrencyManager.h"
#include "reward/time/StoredText.h"
#include "sdk/redeem/RdmApi.h"

#include <set>
#include <stdexcept>
#include <vector>

namespace {

// The record under key; nullopt when the key holds nothing, and when its text does not read
// (then it is moved aside).
template <class T, class Check>
std::optional<T> ReadStored(std::string_view key, Check check) {
  const std::string text = Engine::Prefs::GetString(key);
  if (text.empty()) return std::nullopt;
  Engine::Json::ReadResult<T> read = Engine::Json::FromJsonText<T>(text);
  if (!read) {
    StoredText::MoveAside(key, read.error);
    return std::nullopt;
  }
  // Text can parse and still break the manager's rules, so the check runs on the parsed value; an
  // empty reason means accepted.
  if (const std::string reason = check(*read.value); !reason.empty()) {
    StoredText::MoveAside(key, reason);
    return std::nullopt;
  }
  return std::move(read.value);
}

// Why the stored accounts are not a list the manager wrote; empty when they are.
std::string CheckAccounts(const std::vector<RedeemAccount>& accounts) {
  // The map holds one account per currency, so a second one for the same currency would stay in
  // the list where lookups cannot reach it. One such entry rejects the whole stored list.
  std::set<CurrencyName> seen;
  for (std::size_t i = 0; i < accounts.size(); ++i) {
    const CurrencyName currency = accounts[i].currencyName;
    const std::string at = "[" + std::to_string(i) + "].currencyName: ";
    // Currencies are stored as numbers, so the number is checked for a name before it is used as a
    // key.
    if (ToName(currency).empty()) return at + "names no currency";
    if (!seen.insert(currency).second) return at + std::string(ToName(currency)) + " has a second account";
  }
  return {};
}

}  // namespace

RdmRedeemManager* RdmRedeemManager::Instance() { return _instance; }

void RdmRedeemManager::Awake() {
  if (_instance != nullptr && _instance != this) {
    Engine::Log::Warning("a second RdmRedeemManager is ignored: the game scene holds one");
    return;
  }
  _instance = this;
}

void RdmRedeemManager::Start() {
  // A manager ignored in Awake must not load either, because loading also writes to the store.
  if (_instance != this) return;
  LoadAddressFromLocal();
  LoadAccountsFromLocal();
}

void RdmRedeemManager::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

RedeemAccount& RdmRedeemManager::GetAccount(CurrencyName currencyName) {
  const auto found = _redeemAccountDict.find(currencyName);
  if (found == _redeemAccountDict.end()) {
    throw std::out_of_range("no redeem account for the currency " + std::string(ToName(currencyName)));
  }
  return *found->second;
}

// Adds to the list and the map together without saving. The currency must not have an account yet:
// emplace would keep the old pointer and the new list entry would be unreachable.
RedeemAccount& RdmRedeemManager::AddAccount(CurrencyName currencyName) {
  RedeemAccount& account = _redeemAccounts.emplace_back();
  account.currencyName = currencyName;
  _redeemAccountDict.emplace(currencyName, &account);
  return account;
}

void RdmRedeemManager::SetAccount(CurrencyName currencyName, const std::string& account, const std::string& email) {
  const auto found = _redeemAccountDict.find(currencyName);
  // The account is changed in place, so references handed out by GetAccount see the new texts.
  RedeemAccount& stored = found != _redeemAccountDict.end() ? *found->second : AddAccount(currencyName);
  stored.account = account;
  stored.email = email;
  SaveAccountsToLocal();
}

void RdmRedeemManager::SetAddress(const std::string& redeemName, const std::string& phoneNumber,
                                  const std::string& email, const std::string& addressLine1,
                                  const std::string& addressLine2, const std::string& city) {
  // Assigning marks the field as set, so an empty text given here is stored as "" and not as null.
  _address.name = redeemName;
  _address.phoneNumber = phoneNumber;
  _address.email = email;
  _address.addressLine1 = addressLine1;
  _address.addressLine2 = addressLine2;
  _address.city = city;
  SaveAddress();
}

void RdmRedeemManager::SubmitRedeemRequest(const RedeemAccount& account, const RdmNS::RdmItem& item,
                                           RdmNS::ReviewSuccessDelegate success, RdmNS::ReviewFailDelegate fail) {
  // The module takes the e-mail first and the payout account second. Both are strings, so a swap
  // would compile unnoticed.
  RdmNS::RdmApi::SendReviewByItem(account.email, account.account, item, std::move(success), std::move(fail));
}

void RdmRedeemManager::LoadAddressFromLocal() {
  // An address has no rules beyond being readable, so its check accepts whatever parses.
  auto stored = ReadStored<RedeemAddress>(AddressJsonPrefKey, [](const RedeemAddress&) { return std::string(); });
  if (stored) {
    _address = std::move(*stored);
    return;
  }
  // Nothing usable was stored: the address is reset and written, so the key holds a readable
  // record from now on.
  _address = RedeemAddress{};
  SaveAddress();
}

void RdmRedeemManager::LoadAccountsFromLocal() {
  // The map points into the list, so both are emptied together. References obtained from
  // GetAccount before a reload are no longer valid afterwards.
  _redeemAccounts.clear();
  _redeemAccountDict.clear();
  if (auto stored = ReadStored<std::vector<RedeemAccount>>(AccountsJsonPrefKey, CheckAccounts)) {
    // The slot is filed under its currency first and then takes over the whole stored account; the
    // currency is the same in both, so the map key still fits.
    for (RedeemAccount& account : *stored) AddAccount(account.currencyName) = std::move(account);
  }
  if (const CurrencyManager* currencies = CurrencyManager::Instance()) {
    for (const CurrencyConfig& config : currencies->currencyConfigs) {
      // Fills gaps without touching stored accounts: with USD stored and USD and Amazon
      // configured, the list becomes USD, then an empty Amazon. A stored account whose currency is
      // not configured is kept.
      if (!_redeemAccountDict.contains(config.currencyName)) AddAccount(config.currencyName);
    }
  } else {
    Engine::Log::Error("RdmRedeemManager: no CurrencyManager in the scene; only the stored accounts are known");
  }
  SaveAccountsToLocal();
}

void RdmRedeemManager::SaveAccountsToLocal() {
  // Copied into a vector, the same type LoadAccountsFromLocal reads back; list order becomes the
  // order in the JSON array.
  const std::vector<RedeemAccount> accounts(_redeemAccounts.begin(), _redeemAccounts.end());
  Engine::Prefs::SetString(AccountsJsonPrefKey, Engine::Json::ToJsonText(accounts));
}

void RdmRedeemManager::SaveAddress() {
  Engine::Prefs::SetString(AddressJsonPrefKey, Engine::Json::ToJsonText(_address));
}
