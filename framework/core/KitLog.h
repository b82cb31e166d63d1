// The framework log: the engine log with a rich-text prefix per level (bold, coloured tag, one
// blank) written into the message as it stands. Thread-safe, as the engine log is.
#pragma once

#include <concepts>
#include <cstddef>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

namespace Qorvin {

class KitLog {
 public:
  static constexpr std::string_view InfoPrefix = "<b><color=cyan>[Info]</color></b> ";
  static constexpr std::string_view WarningPrefix = "<b><color=yellow>[Warning]</color></b> ";
  static constexpr std::string_view ErrorPrefix = "<b><color=red>[Error]</color></b> ";

  static void Log(std::string_view content);
  // An absent text or object adds nothing: only the prefix is written.
  static void Log(const char* content);
  static void Log(std::nullptr_t) { Log(std::string_view{}); }
  template <typename T>
  static void Log(const T* content) {
    if (content == nullptr) {
      Log(std::string_view{});
    } else {
      Log(*content);
    }
  }
  // Any other value in its text form (what operator<< writes).
  template <typename T>
    requires(!std::convertible_to<const T&, std::string_view> &&
             requires(std::ostream& out, const T& value) { out << value; })
  static void Log(const T& content) {
    std::ostringstream text;
    text << content;
    Log(std::string_view(text.str()));
  }

  static void Warning(std::string_view content);
  static void Error(std::string_view content);
};

}  // namespace Qorvin
