// What came back: the status code (0 when no response arrived), the body and, when the transfer
// failed (network error, timeout, oversized body, cancellation), an error text. An HTTP error
// status is not a transfer error: `error` stays empty and IsHttpError() says so.
#pragma once

#include <string>

namespace Engine::Net {

struct HttpResponse {
  long status = 0;
  std::string body;
  std::string error;

  bool IsTransferError() const { return !error.empty(); }
  bool IsHttpError() const { return status >= 400; }
  // A complete answer with a status below 400.
  bool IsSuccess() const { return !IsTransferError() && status > 0 && status < 400; }
};

}  // namespace Engine::Net
