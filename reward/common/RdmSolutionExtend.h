// Text-to-enumeration for the reward layer's enumerations (currencies, occasions), by the exact,
// case-sensitive name the redeem module and its remote configuration use. A text that names no
// value (or an empty one) throws std::invalid_argument naming the text and the enumeration.
#pragma once

#include "reward/common/CurrencyName.h"
#include "reward/common/RdmEventName.h"

#include <stdexcept>
#include <string>
#include <string_view>

class RdmSolutionExtend {
 public:
  template <class T>
  static T ToEnumType(std::string_view typeStr);

  // The same for a text that may be absent.
  template <class T>
  static T ToEnumType(const std::string* typeStr) {
    if (typeStr == nullptr) throw std::invalid_argument(std::string("no text to read as ") + EnumName<T>());
    return ToEnumType<T>(std::string_view(*typeStr));
  }

 private:
  template <class T>
  static constexpr const char* EnumName();
  template <class T>
  static constexpr int ValueCount();
};

template <>
constexpr const char* RdmSolutionExtend::EnumName<CurrencyName>() { return "CurrencyName"; }
template <>
constexpr const char* RdmSolutionExtend::EnumName<RdmEventName>() { return "RdmEventName"; }
template <>
constexpr int RdmSolutionExtend::ValueCount<CurrencyName>() { return 3; }
template <>
constexpr int RdmSolutionExtend::ValueCount<RdmEventName>() { return 19; }

template <class T>
T RdmSolutionExtend::ToEnumType(std::string_view typeStr) {
  for (int value = 0; value < ValueCount<T>(); ++value) {
    if (!typeStr.empty() && ToName(static_cast<T>(value)) == typeStr) return static_cast<T>(value);
  }
  throw std::invalid_argument("\"" + std::string(typeStr) + "\" names no " + EnumName<T>() + " value");
}
