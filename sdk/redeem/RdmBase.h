// The redeem module's static base services: HTTP GET and AES-encrypted POST (answered on the
// main thread; dropped when the hosting component is disabled or destroyed first), whole text
// files in the persistent data folder, the AES/Base64 wire form, the module's log ("rdm:" lines,
// only while the debug switch is on), and the fixed text formats (time stamps, cents, floats
// with '.', comparison operators named by text, e-mail shape). Main thread only, except the
// pure text helpers and the debug switch, which are thread-safe.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace RdmNS {

using SuccessDelegate = std::function<void(const std::optional<std::string>& result)>;
using FailDelegate = std::function<void(std::int64_t code, const std::string& errorMsg)>;

class RdmBase {
 public:
  // GET `url` (5 s timeout by default, RdmSettings). A status of 400 or more, or no answer,
  // calls fail(status or 0, error text) after two engine-log lines written whatever the debug
  // switch says. Both requests send nothing while no service address is configured: fail(0,
  // "no service address") runs on a later frame instead.
  static void HttpGET(Engine::Handle<Engine::Component> host, const std::string& url, SuccessDelegate success,
                      FailDelegate fail);
  // POST the Base64 text of `jsonBody` encrypted under `aesSecret` as "text/plain" (15 s
  // timeout by default), with `extraHeaders` besides; success gets the decrypted answer, or
  // nullopt when it does not decrypt.
  static void HttpPostJson(Engine::Handle<Engine::Component> host, const std::string& url, const std::string& jsonBody,
                           const std::string& aesSecret, SuccessDelegate success, FailDelegate fail,
                           const std::vector<std::pair<std::string, std::string>>& extraHeaders = {});

  // Whole-file text in the persistent data folder; SaveFile replaces the file atomically.
  static void SaveFile(const std::string& filename, const std::string& data);
  static std::optional<std::string> LoadFile(const std::string& filename);

  // nullopt (and an engine-log line "aes encryptor error"/"aes decryptor error" + reason) on any
  // failure: bad key length, bad Base64, bad padding or wrong key.
  static std::optional<std::string> AesEncryptorBase64(const std::optional<std::string>& encryptStr,
                                                       const std::string& key);
  static std::optional<std::string> AesDecryptorBase64(const std::optional<std::string>& decryptStr,
                                                       const std::string& key);
  static std::string MD5(std::string_view ori);

  // The debug switch of the module's log (set by the ads module; off by default).
  static void SetDebug(bool on);
  static bool IsDebug();
  static void Log(std::string_view s);
  static void LogException(std::string_view s, const std::exception& e);

  static std::string GetSystem() { return "android"; }
  // "lessThan" <=, "moreThan" >=, "less" <, "more" >, "equal" ==; any other name is false.
  static bool JudgeOp(std::int32_t ori, std::string_view op, std::int32_t value);
  static bool CheckEmail(std::string_view email);

  // Whole seconds since 1970-01-01 00:00 UTC, truncated toward zero (32-bit, as the service
  // exchanges them).
  static std::int32_t ToTimestamp(std::chrono::system_clock::time_point value);
  static std::chrono::sys_seconds FromTimestamp(std::int64_t timestamp);
  // A non-negative amount in cents as units with two decimals: 1234 -> "12.34".
  static std::string CentToString(std::int64_t cent);
  // The device's current offset from UTC in signed whole hours: "+8", "-5", "+0".
  static std::string GetTimeZone();
  // Shortest text that reads back to the same float, '.' as the decimal point in any locale.
  static std::string FloatToStirng(float f);
  // A decimal text with '.' (blanks around it, a sign and an exponent allowed); anything else,
  // or a value out of float range, throws std::invalid_argument.
  static float ParseFloat(const std::optional<std::string>& str);
  // A decimal integer text within 32 bits (blanks around it and a sign allowed); else throws
  // std::invalid_argument.
  static std::int32_t ParseInt(const std::optional<std::string>& str);
};

}  // namespace RdmNS
