// Culture-invariant number texts shared by the framework's formatting: fixed decimals rounded
// half away from zero (2.5 -> "3", 0.125 -> "0.13"), and the shortest text that reads back as
// the same value ("0.1", "1E+15"). Non-finite values give "NaN", "Infinity", "-Infinity".
// Pure functions, safe on any thread.
#pragma once

#include <string>

namespace Qorvin {

class NumberText {
 public:
  // decimals in 0..100; more are clamped to 100.
  static std::string Fixed(double value, int decimals);
  static std::string Shortest(double value);
  static std::string Shortest(float value);
  // Inserts "," between groups of three digits of the integer part of a plain number text.
  static std::string Grouped(const std::string& plain);
};

}  // namespace Qorvin
