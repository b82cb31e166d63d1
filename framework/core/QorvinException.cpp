/*
 * Hands each message to std::runtime_error, which keeps its own copy for what(), and stores a
 * wrapped exception as a shared exception_ptr.
 */
#include "framework/core/QorvinException.h"

#include <utility>

namespace Qorvin {

QorvinException::QorvinException() : std::runtime_error("Exception of type 'Qorvin.QorvinException' was thrown.") {}

QorvinException::QorvinException(const std::string& message) : std::runtime_error(message) {}

QorvinException::QorvinException(const std::string& message, std::exception_ptr innerException)
    : std::runtime_error(message), _innerException(std::move(innerException)) {}

}  // namespace Qorvin
