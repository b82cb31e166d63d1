// CurrencyManager::CovertToDisplayString: the amount format of every reward screen.
#include "reward/currency/CurrencyManager.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int SignificantDigits = 7;

// The amount's seven significant digits and the power of ten of the first one, as written in
// its general form: rounding works on these decimal digits, not on the binary value, so 2.675
// rounds up like the number it is shown as.
struct Digits {
  bool negative = false;
  char digits[SignificantDigits] = {};
  int exponent = 0;
};

Digits ReadDigits(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*E", SignificantDigits - 1, value);
  Digits out;
  const char* p = text;
  if (*p == '-') {
    out.negative = true;
    ++p;
  }
  int count = 0;
  for (; *p != '\0' && *p != 'E'; ++p) {
    if (*p >= '0' && *p <= '9' && count < SignificantDigits) out.digits[count++] = *p;
  }
  if (*p == 'E') out.exponent = std::atoi(p + 1);
  return out;
}

// The digits rounded half away from zero to `decimals` places, with the point put in.
std::string Fixed(const Digits& value, int decimals) {
  // Digits kept: those whose place is at least 10^-decimals.
  const int kept = value.exponent + 1 + decimals;
  std::string units;  // the amount in units of 10^-decimals, most significant digit first
  if (kept >= SignificantDigits) {
    units.assign(value.digits, SignificantDigits);
    units.append(static_cast<std::size_t>(kept - SignificantDigits), '0');
  } else if (kept >= 0) {
    units.assign(value.digits, static_cast<std::size_t>(kept));
    if (value.digits[kept] >= '5') {
      int i = kept - 1;
      for (; i >= 0 && units[static_cast<std::size_t>(i)] == '9'; --i) units[static_cast<std::size_t>(i)] = '0';
      if (i >= 0) {
        ++units[static_cast<std::size_t>(i)];
      } else {
        units.insert(units.begin(), '1');
      }
    }
  }
  const std::size_t firstNonZero = units.find_first_not_of('0');
  const bool zero = firstNonZero == std::string::npos;
  units.erase(0, zero ? units.size() : firstNonZero);
  if (units.size() < static_cast<std::size_t>(decimals) + 1) {
    units.insert(0, static_cast<std::size_t>(decimals) + 1 - units.size(), '0');
  }
  if (decimals > 0) units.insert(units.size() - static_cast<std::size_t>(decimals), 1, '.');
  // No "-0.00": an amount that rounds to nothing shows as nothing.
  if (value.negative && !zero) units.insert(units.begin(), '-');
  return units;
}

}  // namespace

std::string CurrencyManager::CovertToDisplayString(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // The general form (seven significant digits, shortest, exponent below 1E-04 and from 1E+07)
  // decides whether the amount has decimals.
  char general[32];
  std::snprintf(general, sizeof general, "%.*G", SignificantDigits, static_cast<double>(value));
  const int decimals = std::strchr(general, '.') != nullptr ? 2 : 0;
  return Fixed(ReadDigits(static_cast<double>(value)), decimals);
}
