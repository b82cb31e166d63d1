// One row of the redeemed list: writes an entry's user id, amount, date and share into its four
// labels (the name and e-mail address are not shown). Main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Text.h"
#include "reward/redeemed/MockRedeemedCustomer.h"

#include <optional>

class RedeemedListColumnUI : public Engine::Component {
 public:
  // Scene data (the row's labels).
  Engine::Handle<Engine::Text> userIdText;
  Engine::Handle<Engine::Text> amountText;
  Engine::Handle<Engine::Text> dateText;
  Engine::Handle<Engine::Text> shareText;

  void UpdateInfo(const MockRedeemedCustomer& customer);
  // The entry shown last, if any.
  const std::optional<MockRedeemedCustomer>& Customer() const { return _customer; }

 private:
  std::optional<MockRedeemedCustomer> _customer;
};
