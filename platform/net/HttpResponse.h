// What came back: the status code (0 when no response arrived), the body and, when the transfer
// failed (network error, timeout, oversized body, cancellation), an error text. An HTTP error
// status is not a transfer error: `error` stays empty and IsHttpError() says so. Redirects are
// not followed, so a 3xx is an HTTP error too: its body is not the answer that was asked for.
#pragma once

#include <string>

namespace Engine::Net {

struct HttpResponse {
  long status = 0;
  std::string body;
  std::string error;

  bool IsTransferError() const { return !error.empty(); }
  bool IsHttpError() const { return status >= 300; }
  // A complete answer with a 2xx status.
  bool IsSuccess() const { return !IsTransferError() && status >= 200 && status < 300; }
};

}  // namespace Engine::Net
