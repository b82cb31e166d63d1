// The mediation layer's short name and version label that the adapter reports in analytics.
#pragma once

namespace PlovexNS {

struct PlovexMediation {
  static constexpr const char* TYPE = "standin";
  static constexpr const char* VERSION = "g1_standin_20261222";
};

}  // namespace PlovexNS
