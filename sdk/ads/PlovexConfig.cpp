/*
 * Turns the text of the configuration file into an optional PlovexConfig and hands it to a
 * callback. GetConfig starts the read, and the reader's callback enters RunAfterReadFile, which
 * parses the text, lets an installed loader replace the result and then reports it. The loader
 * sits in one process-wide slot that is looked up only once the text has arrived, so it must be
 * set before then to have an effect.
 */
#include "sdk/ads/PlovexConfig.h"

#include "platform/log/Log.h"
#include "sdk/ads/PlovexBase.h"
#include "sdk/ads/PlovexJson.h"

#include <stdexcept>

namespace PlovexNS {
namespace {

// A function-local static is built on first use and starts out empty, which RunAfterReadFile takes
// to mean that there is no hook.
PlovexConfig::PlovexConigLoader& Loader() {
  static PlovexConfig::PlovexConigLoader loader;
  return loader;
}

// A missing member and a JSON null both give nullopt, while an empty string stays a present value.
// The throw for other types ends in ParseFileContent's catch.
std::optional<std::string> Text(const JsonObject& object, const char* key) {
  const JsonValue* value = object.Find(key);
  if (value == nullptr || value->IsNull()) return std::nullopt;
  if (const auto* text = value->GetIf<std::string>()) return *text;
  throw std::invalid_argument(std::string("member \"") + key + "\" is not a string");
}

// Only a missing member counts as false here; unlike in Text, a JSON null is a wrong type and
// throws.
bool Flag(const JsonObject& object, const char* key) {
  const JsonValue* value = object.Find(key);
  if (value == nullptr) return false;
  if (const bool* flag = value->GetIf<bool>()) return *flag;
  throw std::invalid_argument(std::string("member \"") + key + "\" is not a boolean");
}

std::string Show(const std::optional<std::string>& text) { return text ? "\"" + *text + "\"" : "null"; }

}  // namespace

void PlovexConfig::GetConfig(Engine::Handle<Engine::Component> host, ConfigCallback configCallback) {
  PlovexBase::ReadStreamAssetsFile(host, fileName,
                                   [callback = std::move(configCallback)](const std::optional<std::string>& text) {
                                     RunAfterReadFile(text, callback);
                                   });
}

void PlovexConfig::SetPlovexConfigLoader(PlovexConigLoader loader) { Loader() = std::move(loader); }

void PlovexConfig::RunAfterReadFile(const std::optional<std::string>& text, const ConfigCallback& callback) {
  std::optional<PlovexConfig> config = ParseFileContent(text);
  // The loader also runs when parsing gave nothing, so it can supply a configuration of its own.
  // Its return value replaces the parsed one entirely, so returning nullopt drops a good file.
  if (Loader()) {
    Engine::Log::Info("Plovex run config loader");
    config = Loader()(config);
  }
  Engine::Log::Info("config load finish and callback");
  if (callback) callback(config);
}

std::optional<PlovexConfig> PlovexConfig::ParseFileContent(const std::optional<std::string>& text) {
  if (!text || text->empty()) {
    Engine::Log::Info("Plovex fail to read config file");
    return std::nullopt;
  }
  // One bad member rejects the whole file: with "chn": "yes", Flag throws after the earlier fields
  // were filled, and the catch returns nullopt rather than a half-filled config.
  try {
    const JsonValue value = Json::Deserialize(*text);
    const JsonObject* object = value.GetIf<JsonObject>();
    if (object == nullptr) throw std::invalid_argument("the file is not a JSON object");
    PlovexConfig config;
    config.gameName = Text(*object, "gameName");
    config.attributionKey = Text(*object, "androidAttributionKey");
    config.ryChannel = Text(*object, "androidRychannel");
    config.mediationKey = Text(*object, "androidMediationKey");
    config.rewardPlacementId = Text(*object, "androidRewardPlacementId");
    config.interstitialPlacementId = Text(*object, "androidInterstitialPlacementId");
    config.bannePlacementId = Text(*object, "androidBannerPlacementId");
    config.chn = Flag(*object, "chn");
    config.adtag = Text(*object, "adtag");
    config.debug = Flag(*object, "debug");
    Engine::Log::Info("Plovex load config success from file " + config.toString());
    return config;
  } catch (const std::exception& e) {
    Engine::Log::Info(std::string("get config from file getting unknow error ") + e.what());
    return std::nullopt;
  }
}

std::string PlovexConfig::toString() const {
  // Keys are left out: the line goes to the engine log.
  return "PlovexConfig{gameName=" + Show(gameName) + ", attributionKey=" + (attributionKey ? "set" : "null") +
         ", ryChannel=" + Show(ryChannel) + ", mediationKey=" + (mediationKey ? "set" : "null") +
         ", rewardPlacementId=" + Show(rewardPlacementId) + ", interstitialPlacementId=" +
         Show(interstitialPlacementId) + ", bannePlacementId=" + Show(bannePlacementId) +
         ", chn=" + (chn ? "true" : "false") + ", adtag=" + Show(adtag) + ", debug=" + (debug ? "true" : "false") + "}";
}

}  // namespace PlovexNS
