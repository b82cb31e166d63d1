// What the result box reports: the account form's two refusals, the server's answer to a
// submission, and the address form's refusal. The numbers are the outcome's identity.
#pragma once

#include <cstdint>

enum class SubmitResultType : std::int32_t {
  EmailError = 0,
  AccountError = 1,
  SubmitSuccess = 2,
  SubmitFailed = 3,
  AddressError = 4,
};
