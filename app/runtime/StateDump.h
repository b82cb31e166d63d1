// The state dump of docs/scripting.md: frame, time and one member per section. Layers that
// have something to show register a section; every member of the contract is present from the
// start with an empty value of its final shape. Main thread only.
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace App {

class StateDump {
 public:
  using Section = std::function<nlohmann::json()>;

  StateDump();
  // Replaces the section of that name (a later registration wins).
  void SetSection(const std::string& name, Section section);
  // {"frame", "time", then every section}; a section that throws shows {"error": text}.
  nlohmann::json Build(std::uint64_t frame, double time) const;
  // The same with only the named sections (unknown names are left out): what a script line or a
  // simulated player reads every frame need not build the rest.
  nlohmann::json Build(std::uint64_t frame, double time, const std::vector<std::string>& sections) const;

 private:
  std::map<std::string, Section> _sections;
};

}  // namespace App
