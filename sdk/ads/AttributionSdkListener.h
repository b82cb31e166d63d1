// The scene component the attribution service reports to: logs each report to the engine log
// and hands a successful conversion result to the attribution helper in use. Main thread only.
#pragma once

#include "platform/engine/Component.h"

#include <string>

namespace PlovexNS {

class AttributionSdkListener : public Engine::Component {
 public:
  void onConversionDataSuccess(const std::string& conversionData);
  void onConversionDataFail(const std::string& error);
  void onAppOpenAttribution(const std::string& attributionData);
  void onAppOpenAttributionFailure(const std::string& error);
};

}  // namespace PlovexNS
