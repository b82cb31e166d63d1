/*
 * Chooses the outcome of a failed submission from the redeem module's pending state.
 */
#include "reward/submit/SubmitResultType.h"

#include "sdk/redeem/RdmApi.h"

SubmitResultType FailedSubmissionResult(const RdmNS::RdmItem& item) {
  return RdmNS::RdmApi::IsReviewPending(item) ? SubmitResultType::SubmitPending : SubmitResultType::SubmitFailed;
}
