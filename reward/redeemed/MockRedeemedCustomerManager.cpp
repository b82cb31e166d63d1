/*
 * Makes up the redeemed list's entries from random pieces. Awake publishes the component as the
 * instance and fills the whole array once, so readers of the array see the same entries for as
 * long as the component lives.
 */
#include "reward/redeemed/MockRedeemedCustomerManager.h"

#include "platform/engine/Random.h"

#include <string>

namespace {

// One or two letters, each from a to z.
std::string RandomLetters() {
  std::string letters;
  // Range leaves out its upper bound: 1 to 3 gives one or two letters, and 0 to 26 gives offsets 0
  // to 25, 'a' to 'z'.
  const int count = Engine::Random::Range(1, 3);
  for (int i = 0; i < count; ++i) letters += static_cast<char>('a' + Engine::Random::Range(0, 26));
  return letters;
}

}  // namespace

MockRedeemedCustomerManager* MockRedeemedCustomerManager::Instance() { return _instance.Get(); }

MockRedeemedCustomer MockRedeemedCustomerManager::MakeCustomer() {
  MockRedeemedCustomer customer;
  const int left = Engine::Random::Range(100, 999);
  const int right = Engine::Random::Range(100, 999);
  customer.userId = std::to_string(left) + "***" + std::to_string(right);
  customer.amount = "1";
  customer.date = "Dec " + std::to_string(Engine::Random::Range(10, 20)) + ",2020";
  customer.share = "$" + std::to_string(Engine::Random::Range(150, 300));
  // Drawn in a statement of its own because the operands of + have no fixed order of evaluation,
  // and both halves draw from the same random source.
  const std::string first = RandomLetters();
  customer.userName = first + "***" + RandomLetters();
  const auto domain = static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(EmailDomains.size())));
  customer.email = customer.userName + "@" + std::string(EmailDomains[domain]);
  return customer;
}

void MockRedeemedCustomerManager::Awake() {
  _instance = this;
  for (MockRedeemedCustomer& customer : redeemedCustomers) customer = MakeCustomer();
}

void MockRedeemedCustomerManager::OnDestroy() {
  // A newer component may have taken the slot in its Awake; it stays published.
  if (_instance.Get() == this) _instance = {};
}
