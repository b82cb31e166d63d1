// The ads module's configuration, read from "PlovexConfig.json" in the read-only data folder
// with the module's JSON reader: text members are JSON strings or null (absent), "chn" and
// "debug" JSON booleans (false when missing); other members are ignored. A text that is empty,
// not an object or has a member of the wrong type gives no configuration, with the engine-log
// line saying why. Reading happens in a routine on the host; main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

#include <functional>
#include <optional>
#include <string>

namespace PlovexNS {

class PlovexConfig {
 public:
  static constexpr const char* fileName = "PlovexConfig.json";

  std::optional<std::string> gameName;
  std::optional<std::string> attributionKey;
  std::optional<std::string> ryChannel;
  std::optional<std::string> mediationKey;
  std::optional<std::string> rewardPlacementId;
  std::optional<std::string> interstitialPlacementId;
  std::optional<std::string> bannePlacementId;
  bool chn = false;
  std::optional<std::string> adtag;
  bool debug = false;

  using ConfigCallback = std::function<void(const std::optional<PlovexConfig>& config)>;
  // Receives the file's configuration and returns the one to use.
  using PlovexConigLoader = std::function<std::optional<PlovexConfig>(const std::optional<PlovexConfig>&)>;

  // Reads the file on `host` and calls configCallback with the result (absent on any failure).
  static void GetConfig(Engine::Handle<Engine::Component> host, ConfigCallback configCallback);
  // An empty loader removes the hook.
  static void SetPlovexConfigLoader(PlovexConigLoader loader);

  // The file text to a configuration, logging as described above.
  static std::optional<PlovexConfig> ParseFileContent(const std::optional<std::string>& text);
  // Handles the text the reader produced: parse, the loader hook, then the callback.
  static void RunAfterReadFile(const std::optional<std::string>& text, const ConfigCallback& callback);

  // Diagnostic text for log lines.
  std::string toString() const;
};

}  // namespace PlovexNS
