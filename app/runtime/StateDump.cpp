/*
 * Builds the state dump by calling one registered function per section. The functions run inside
 * Build, so a dump shows the state at that moment and nothing is cached. The constructor registers
 * placeholders, which SetSection later replaces by name.
 */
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

namespace {

// Keeps one failing section from losing the rest of the dump. Exceptions not derived from
// std::exception still pass through.
nlohmann::json Run(const StateDump::Section& section) {
  try {
    return section();
  } catch (const std::exception& error) {
    return {{"error", error.what()}};
  }
}

}  // namespace

nlohmann::json StateDump::Build(std::uint64_t frame, double time) const {
  nlohmann::json dump = {{"frame", frame}, {"time", time}};
  // Sections are written after frame and time, so one registered under either name would replace
  // that member.
  for (const auto& [name, section] : _sections) dump[name] = Run(section);
  return dump;
}

nlohmann::json StateDump::Build(std::uint64_t frame, double time, const std::vector<std::string>& sections) const {
  nlohmann::json dump = {{"frame", frame}, {"time", time}};
  for (const std::string& name : sections) {
    if (const auto found = _sections.find(name); found != _sections.end()) dump[name] = Run(found->second);
  }
  return dump;
}

}  // namespace App
