// One made-up entry of the redeemed list: a masked user id, an amount, a date, a share and a
// masked name with an e-mail address on an example domain. All texts; a plain value.
#pragma once

#include <string>

struct MockRedeemedCustomer {
  std::string userId;  // "123***456"
  std::string amount;  // "1"
  std::string date;    // "Dec 13,2020"
  std::string share;   // "$150"
  std::string userName;  // "ab***c"
  std::string email;     // "ab***c@example.com"
};
