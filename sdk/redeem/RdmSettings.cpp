/*
 * Turns four named settings into a plain struct and judges the address in it. Register declares
 * the names with their defaults, FromSettings reads them with the same values as fallbacks, and
 * Base() supplies the prefix the URL builders share. The address checks lower-case the address,
 * cut out its host and compare that text with the loopback forms; no name is resolved.
 */
#include "sdk/redeem/RdmSettings.h"

#include "platform/settings/Settings.h"

#include <algorithm>
#include <cctype>

namespace RdmNS {
namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The host of "scheme://[user@]host[:port][/...]", brackets kept for IPv6.
std::string HostOf(const std::string& url) {
  const auto scheme = url.find("://");
  std::string rest = scheme == std::string::npos ? url : url.substr(scheme + 3);
  // The path, query and fragment go first, so an '@' or ':' inside them cannot be mistaken for
  // part of the authority.
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (const auto at = rest.rfind('@'); at != std::string::npos) rest = rest.substr(at + 1);
  // "[::1]:8080" gives "[::1]". Without a closing bracket, find returns npos, npos + 1 wraps to 0
  // and the host comes out empty, which counts as not loopback.
  if (!rest.empty() && rest.front() == '[') return rest.substr(0, rest.find(']') + 1);
  return rest.substr(0, rest.find(':'));
}

// 127.0.0.0/8 written as four decimal parts ("127.evil.example" is not loopback).
bool IsLoopbackIpv4(const std::string& host) {
  if (host.rfind("127.", 0) != 0) return false;
  int dots = 0;
  for (const char c : host) {
    if (c == '.') {
      ++dots;
    } else if (!std::isdigit(static_cast<unsigned char>(c))) {
      return false;
    }
  }
  return dots == 3 && host.back() != '.' && host.find("..") == std::string::npos;
}

}  // namespace

void RdmSettings::Register(Engine::Settings& settings) {
  settings.Register("redeem.url", Engine::SettingType::Text, "",
                    "base address of the redeem service (scheme, host, port); empty: the embedded stand-in");
  settings.Register("redeem.key", Engine::SettingType::Text, DefaultAesSecret,
                    "the 16-character AES key shared with the redeem service");
  settings.Register("redeem.get_timeout", Engine::SettingType::Float, "5",
                    "seconds the redeem module's time request may take", {.min = 0.1, .max = 600});
  settings.Register("redeem.post_timeout", Engine::SettingType::Float, "15",
                    "seconds a configuration or cash-out request of the redeem module may take",
                    {.min = 0.1, .max = 600});
}

// dataFolder has no setting and stays empty here.
RdmSettings RdmSettings::FromSettings(const Engine::Settings& settings) {
  RdmSettings result;
  result.serverUrl = settings.GetString("redeem.url", "");
  result.aesSecret = settings.GetString("redeem.key", DefaultAesSecret);
  result.getTimeoutSeconds = settings.GetFloat("redeem.get_timeout", 5.0);
  result.postTimeoutSeconds = settings.GetFloat("redeem.post_timeout", 15.0);
  return result;
}

std::string RdmSettings::Base() const {
  std::string base = serverUrl;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base;
}

bool RdmSettings::IsRemote() const {
  const std::string host = HostOf(Lower(serverUrl));
  // An empty address yields an empty host, which matches no loopback form, so it needs its own
  // test to count as not remote.
  return !serverUrl.empty() && !(host == "localhost" || host == "[::1]" || IsLoopbackIpv4(host));
}

bool RdmSettings::UsesExampleKeyRemotely() const { return aesSecret == DefaultAesSecret && IsRemote(); }

bool RdmSettings::IsInsecureRemote() const {
  const std::string url = Lower(serverUrl);
  if (url.rfind("http://", 0) != 0) return false;
  const std::string host = HostOf(url);
  return !(host == "localhost" || host == "[::1]" || IsLoopbackIpv4(host));
}

}  // namespace RdmNS
