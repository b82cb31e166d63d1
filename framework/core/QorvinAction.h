// The framework's callback types. An empty value means "no callback": callers test it before
// invoking. QorvinAction<> takes nothing, QorvinAction<T> one value, QorvinAction<T1, T2> two.
#pragma once

#include <functional>

namespace Qorvin {

template <typename... Args>
using QorvinAction = std::function<void(Args...)>;

using QorvinFuncBool = std::function<bool()>;

}  // namespace Qorvin
