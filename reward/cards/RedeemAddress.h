// The postal address of prize deliveries. The public fields are its stored JSON, in this order;
// a field never set is absent and written as null. Plain value.
#pragma once

#include "platform/json/JsonMapper.h"

#include <optional>
#include <string>

struct RedeemAddress {
  std::optional<std::string> name;
  std::optional<std::string> phoneNumber;
  std::optional<std::string> email;
  std::optional<std::string> addressLine1;
  std::optional<std::string> addressLine2;
  std::optional<std::string> city;
};

NOTESWIPE_JSON_RECORD(RedeemAddress, name, phoneNumber, email, addressLine1, addressLine2, city)
