// Small static helpers of the framework: the money abbreviation of the HUD, index and sorting
// helpers, date-time differences. Main thread unless said otherwise; NumUnit and the pure
// helpers are safe on any thread.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace Qorvin {

class CommonTools {
 public:
  using DateTime = std::chrono::system_clock::time_point;

  static constexpr std::array<std::string_view, 8> symbol = {"K",  "M",  "B",  "T",
                                                             "aa", "ab", "ac", "ad"};

  // 9999 -> "9999", 10000 -> "10.00K", 1500000000 -> "1.50B"; halves round away from zero.
  // Not-a-number and infinities, which no amount can be, give "0".
  static std::string NumUnit(double num);

  // Index of the first largest (smallest) element by the elements' operator<; 0 for fewer
  // than two elements.
  template <typename T>
  static std::size_t GetMaxIndex(std::span<const T> array) {
    std::size_t best = 0;
    for (std::size_t i = 1; i < array.size(); ++i) {
      if (array[best] < array[i]) best = i;
    }
    return best;
  }
  template <typename T>
  static std::size_t GetMinIndex(std::span<const T> array) {
    std::size_t best = 0;
    for (std::size_t i = 1; i < array.size(); ++i) {
      if (array[i] < array[best]) best = i;
    }
    return best;
  }

  // Sorts array[lIndex..rIndex] in place, ascending by operator<, pivot at the middle index.
  // An index outside the array throws std::out_of_range; an empty range does nothing.
  template <typename T>
  static void QuickSort(std::span<T> array, int lIndex, int rIndex) {
    if (lIndex >= rIndex) return;
    if (lIndex < 0 || static_cast<std::size_t>(rIndex) >= array.size()) {
      throw std::out_of_range("CommonTools::QuickSort: range outside the array");
    }
    SortRange(array, lIndex, rIndex);
  }

  static bool IsEvennumber(int val) { return val % 2 == 0; }

  // |end - start| in whole units; with the flag only that unit's part of the difference
  // (seconds 0-59, minutes 0-59, hours 0-23; days are the whole days either way).
  static long long GetSubSeconds(DateTime start, DateTime end, bool onlySecond);
  static long long GetSubMinutes(DateTime start, DateTime end, bool onlyMinute);
  static long long GetSubHours(DateTime start, DateTime end, bool onlyHour);
  static long long GetSubDays(DateTime start, DateTime end, bool onlyDay);

 private:
  template <typename T>
  static void SortRange(std::span<T> array, int lIndex, int rIndex) {
    int i = lIndex;
    int j = rIndex;
    const T pivot = array[static_cast<std::size_t>(lIndex + (rIndex - lIndex) / 2)];
    while (i <= j) {
      while (array[static_cast<std::size_t>(i)] < pivot) ++i;
      while (pivot < array[static_cast<std::size_t>(j)]) --j;
      if (i <= j) {
        std::swap(array[static_cast<std::size_t>(i)], array[static_cast<std::size_t>(j)]);
        ++i;
        --j;
      }
    }
    if (lIndex < j) SortRange(array, lIndex, j);
    if (i < rIndex) SortRange(array, i, rIndex);
  }
};

}  // namespace Qorvin
