/*
 * Renames a file to a free, time-stamped name in the same folder and returns the new path or an
 * error text.
 */
#include "platform/store/DamagedFile.h"

#include <chrono>
#include <ctime>
#include <system_error>

namespace Engine {

namespace {

std::string DamagedStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
  return text;
}

}  // namespace

MovedAside MoveAsideDamaged(const std::filesystem::path& file) {
  const std::string stem = file.string() + ".damaged-" + DamagedStamp();
  std::filesystem::path aside = stem;
  std::error_code ec;
  // A failed look also returns false, so ec is tested too, or the name would pass for free. A
  // second move within the same second gets "-2".
  for (int n = 2; std::filesystem::exists(aside, ec) || ec; ++n) {
    if (ec) return {{}, "cannot look at " + aside.string() + ": " + ec.message()};
    aside = stem + "-" + std::to_string(n);
  }
  std::filesystem::rename(file, aside, ec);
  if (ec) return {{}, "cannot move " + file.string() + " aside: " + ec.message()};
  return {aside, {}};
}

}  // namespace Engine
