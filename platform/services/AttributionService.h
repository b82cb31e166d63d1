// The install-attribution service the ads module starts: a developer key and app identifier, a
// listener for conversion results, its own install identifier, and the reading of a conversion
// result (a JSON object text) into members. Callbacks come on the main thread, in a later frame
// than Start(). Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine::Services {

struct ConversionListener {
  std::function<void(const std::string& conversionData)> onConversionDataSuccess;
  std::function<void(const std::string& error)> onConversionDataFail;
  std::function<void(const std::string& attributionData)> onAppOpenAttribution;
  std::function<void(const std::string& error)> onAppOpenAttributionFailure;
};

// Members of a conversion result in their order; nullopt for a JSON null. Numbers and booleans
// become their JSON text.
using ConversionData = std::vector<std::pair<std::string, std::optional<std::string>>>;

class AttributionService {
 public:
  virtual ~AttributionService() = default;

  virtual void SetDebugLog(bool on) = 0;
  virtual void SetCollectAndroidId(bool on) = 0;
  // The handler gets the status code of each in-app event upload.
  virtual void SetUploadHandler(std::function<void(int statusCode)> handler) = 0;
  virtual void Init(const std::optional<std::string>& devKey, const std::string& appId, ConversionListener listener) = 0;
  virtual void Start() = 0;
  // This install's identifier at the service.
  virtual std::string InstallId() const = 0;

  // The members of a JSON object text; an empty list for anything else.
  static ConversionData ParseConversionData(const std::string& text);
};

}  // namespace Engine::Services
