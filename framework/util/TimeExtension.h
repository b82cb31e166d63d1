// Date-time text in the framework's one display form, "yyyy/MM/dd HH:mm:ss", on the device's
// local clock (the time zone the process runs in). Safe on any thread.
#pragma once

#include <chrono>
#include <string>

namespace Qorvin {

class TimeExtension {
 public:
  static std::string ToDefaultDateString(std::chrono::system_clock::time_point time);
};

}  // namespace Qorvin
