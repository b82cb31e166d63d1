// noteswipe-tools: the build-time and inspection tools behind one command.
//   noteswipe-tools art OUT_DIR [--only TEXT] [--list]
//   noteswipe-tools bundle build SRC_DATA_DIR [MORE_SRC...] OUT_DIR | list FILE | deps ROOT NAME
//   noteswipe-tools panelgen write|check TEMPLATE HEADER
//   noteswipe-tools json FILE
//   noteswipe-tools rdm encrypt|decrypt --key KEY      (standard input to standard output)
//   noteswipe-tools rdm-config check FILE [--simulate PROFILE]
#include "tools/art/ArtCommand.h"
#include "tools/bundle/BundleCommand.h"
#include "tools/panelgen/PanelGenCommand.h"
#include "tools/rdm/RdmCommands.h"

#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

using Command = std::function<int(const std::vector<std::string>&)>;

const std::map<std::string, Command>& Commands() {
  static const std::map<std::string, Command> commands = {
      {"art", Tools::RunArtCommand},
      {"bundle", Tools::RunBundleCommand},
      {"panelgen", Tools::RunPanelGenCommand},
      {"json", [](const std::vector<std::string>& args) { return Tools::RunJsonCommand(args, std::cin, std::cout, std::cerr); }},
      {"rdm", [](const std::vector<std::string>& args) { return Tools::RunRdmCommand(args, std::cin, std::cout, std::cerr); }},
      {"rdm-config",
       [](const std::vector<std::string>& args) { return Tools::RunRdmConfigCommand(args, std::cin, std::cout, std::cerr); }},
  };
  return commands;
}

int Usage(std::ostream& out, int status) {
  out << "usage: noteswipe-tools COMMAND [ARGS]\ncommands:";
  for (const auto& [name, command] : Commands()) out << ' ' << name;
  out << '\n';
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage(std::cerr, 2);
  const std::string name = argv[1];
  if (name == "--help" || name == "-h") return Usage(std::cout, 0);
  const auto found = Commands().find(name);
  if (found == Commands().end()) {
    std::cerr << "noteswipe-tools: unknown command '" << name << "'\n";
    return Usage(std::cerr, 2);
  }
  return found->second(std::vector<std::string>(argv + 2, argv + argc));
}
