// Where the redeem service is and the key shared with it. The base address has a scheme, a host
// and a port; the three fixed paths are appended. The key's default is the module's example key,
// which the stand-in service uses too; any real deployment sets its own. Plain values.
#pragma once

#include <filesystem>
#include <string>

namespace Engine {
class Settings;
}

namespace RdmNS {

struct RdmSettings {
  static constexpr const char* DefaultAesSecret = "Kq4mTz8wRb2nLx7P";

  std::string serverUrl;
  std::string aesSecret = DefaultAesSecret;
  // Where the module keeps its files; empty: the app's persistent data folder (DataFolders).
  std::filesystem::path dataFolder;
  // Real seconds a GET (the time service) and an encrypted POST may take.
  double getTimeoutSeconds = 5.0;
  double postTimeoutSeconds = 15.0;

  std::string RuleUrl() const { return Base() + "/mulitConfigV2"; }
  std::string CashUrl() const { return Base() + "/submitV2"; }
  std::string TimeUrl() const { return Base() + "/timestamp"; }

  // The settings "redeem.url", "redeem.key", "redeem.get_timeout" and "redeem.post_timeout"
  // with their types, defaults and descriptions.
  static void Register(Engine::Settings& settings);
  static RdmSettings FromSettings(const Engine::Settings& settings);

  // True for an "http://" address whose host is not loopback: bodies and answers would cross
  // the network without transport security.
  bool IsInsecureRemote() const;
  // True when the address is set and not loopback but the key is still the public example key:
  // everything sent would be readable by anyone who has this program.
  bool UsesExampleKeyRemotely() const;

 private:
  std::string Base() const;
  bool IsRemote() const;
};

}  // namespace RdmNS
