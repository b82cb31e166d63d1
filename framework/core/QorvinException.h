// The framework's exception type: thrown for misuse of the object pools, bad format strings in the
// text helpers and a missing animator. Carries a message and, optionally, the exception that caused it.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace Qorvin {

class QorvinException : public std::runtime_error {
 public:
  QorvinException();
  explicit QorvinException(const std::string& message);
  QorvinException(const std::string& message, std::exception_ptr innerException);

  // The exception this one wraps, or null.
  std::exception_ptr InnerException() const { return _innerException; }

 private:
  std::exception_ptr _innerException;
};

}  // namespace Qorvin
