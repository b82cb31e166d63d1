// Makes up the redeemed list's nine entries when created (a component of the game scene, made
// once) from the game's random source; they stay the same until the app restarts. They are
// samples, not other players' redemptions: nothing is fetched. Main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "reward/redeemed/MockRedeemedCustomer.h"

#include <array>
#include <cstddef>
#include <string_view>

class MockRedeemedCustomerManager : public Engine::Component {
 public:
  static constexpr std::size_t CustomerCount = 9;
  // The domains of the made-up e-mail addresses, reserved for examples.
  static constexpr std::array<std::string_view, 3> EmailDomains = {"example.com", "example.net", "example.org"};

  std::array<MockRedeemedCustomer, CustomerCount> redeemedCustomers;

  // The component while it lives, else null.
  static MockRedeemedCustomerManager* Instance();

  // A new entry: user id "{100..998}***{100..998}", amount "1", date "Dec {10..19},2020", share
  // "${150..299}", a name of one or two letters, "***", one or two letters, and that name at
  // one of the example domains.
  static MockRedeemedCustomer MakeCustomer();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  inline static Engine::Handle<MockRedeemedCustomerManager> _instance;
};
