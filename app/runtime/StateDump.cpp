#include "app/runtime/StateDump.h"

#include <exception>

namespace App {

StateDump::StateDump() {
  SetSection("playerInfo", [] { return nlohmann::json::object(); });
  SetSection("prefs", [] { return nlohmann::json::object(); });
  SetSection("rdm", [] { return nlohmann::json{{"status", "NOT_INIT"}, {"cash", nlohmann::json::object()}}; });
  SetSection("ui", [] {
    return nlohmann::json{{"forms", nlohmann::json::array()}, {"panels", nlohmann::json::array()}};
  });
}

void StateDump::SetSection(const std::string& name, Section section) { _sections[name] = std::move(section); }

nlohmann::json StateDump::Build(std::uint64_t frame, double time) const {
  nlohmann::json dump = {{"frame", frame}, {"time", time}};
  for (const auto& [name, section] : _sections) {
    try {
      dump[name] = section();
    } catch (const std::exception& error) {
      dump[name] = {{"error", error.what()}};
    }
  }
  return dump;
}

}  // namespace App
