#include "framework/util/CommonTools.h"

#include <cmath>

#include "framework/util/NumberText.h"

namespace Qorvin {

namespace {

std::chrono::system_clock::duration Difference(CommonTools::DateTime start,
                                               CommonTools::DateTime end) {
  return end >= start ? end - start : start - end;
}

}  // namespace

std::string CommonTools::NumUnit(double num) {
  if (!std::isfinite(num)) return "0";
  if (num < 10000) return NumberText::Fixed(num, 0);
  std::size_t i = 0;
  while (num >= 1000000) {
    ++i;
    if (i >= symbol.size()) {
      i = symbol.size() - 1;
      break;
    }
    num /= 1000;
  }
  std::string text = NumberText::Fixed(num / 1000, 2);
  text += symbol[i];
  return text;
}

long long CommonTools::GetSubSeconds(DateTime start, DateTime end, bool onlySecond) {
  const auto total = std::chrono::duration_cast<std::chrono::seconds>(Difference(start, end));
  return onlySecond ? total.count() % 60 : total.count();
}

long long CommonTools::GetSubMinutes(DateTime start, DateTime end, bool onlyMinute) {
  const auto total = std::chrono::duration_cast<std::chrono::minutes>(Difference(start, end));
  return onlyMinute ? total.count() % 60 : total.count();
}

long long CommonTools::GetSubHours(DateTime start, DateTime end, bool onlyHour) {
  const auto total = std::chrono::duration_cast<std::chrono::hours>(Difference(start, end));
  return onlyHour ? total.count() % 24 : total.count();
}

long long CommonTools::GetSubDays(DateTime start, DateTime end, bool) {
  return std::chrono::duration_cast<std::chrono::days>(Difference(start, end)).count();
}

}  // namespace Qorvin
