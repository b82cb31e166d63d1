// What the result box reports: the account form's two refusals, the server's answer to a
// submission (or that its answer was lost and it may still be reviewed), and the address form's
// refusal. The numbers are the outcome's identity.
#pragma once

#include <cstdint>

enum class SubmitResultType : std::int32_t {
  EmailError = 0,
  AccountError = 1,
  SubmitSuccess = 2,
  SubmitFailed = 3,
  AddressError = 4,
  SubmitPending = 5,
};

namespace RdmNS {
struct RdmItem;
}

// The outcome a failed submission of the item shows: SubmitPending while the redeem module keeps
// the item's cash-out pending (its answer was lost), else SubmitFailed.
SubmitResultType FailedSubmissionResult(const RdmNS::RdmItem& item);
