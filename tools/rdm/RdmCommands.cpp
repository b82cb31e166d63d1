/*
 * Runs three inspectors over streams handed in by the caller, so no function here touches the
 * process's own streams by name. Each one checks its words first, then reads its whole input into
 * memory, hands it to the SDK or crypto code and turns the outcome into an exit status. Results go
 * to out and complaints to err.
 */
#include "tools/rdm/RdmCommands.h"

#include "platform/crypto/AesBase64.h"
#include "sdk/json/Json.h"
#include "tools/rdm/RdmConfigCheck.h"
#include "tools/rdm/SimulateCommand.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>

namespace Tools {
namespace {

// A path of "-" takes everything left in the given stream; nullopt comes back only after the
// reason has been written to err.
std::optional<std::string> ReadFile(const std::string& path, std::istream& in, std::ostream& err) {
  if (path == "-") return std::string(std::istreambuf_iterator<char>(in), {});
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    err << "cannot read " << path << "\n";
    return std::nullopt;
  }
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Cuts blanks at both ends and keeps those inside. For "  ab\n" the first kept index is 2 and the
// last 3, giving a length of 2; a text of blanks alone returns early, since there is no first
// index to count from.
std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

int RunJsonCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  if (args.size() != 1) {
    err << "usage: json FILE   (FILE may be - for standard input)\n";
    return 2;
  }
  const auto text = ReadFile(args[0], in, err);
  if (!text) return 2;
  const RdmNS::JsonValue value = RdmNS::Json::Deserialize(*text);
  if (value.IsNull()) {
    out << "absent\n";
    return 1;
  }
  out << RdmNS::Json::Serialize(value) << "\n";
  return 0;
}

int RunRdmCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  if (args.size() != 3 || (args[0] != "encrypt" && args[0] != "decrypt") || args[1] != "--key") {
    err << "usage: rdm encrypt|decrypt --key KEY   (standard input to standard output)\n";
    return 2;
  }
  // Encryption takes this text as it is, so a newline added by echo becomes part of the plain
  // text.
  const std::string input(std::istreambuf_iterator<char>(in), {});
  const std::string& key = args[2];
  if (args[0] == "encrypt") {
    const auto cipher = Engine::Crypto::EncryptToBase64(key, input);
    if (!cipher) {
      err << "cannot encrypt: " << cipher.Error() << "\n";
      return 1;
    }
    out << cipher.Value() << "\n";
    return 0;
  }
  // Blanks around the Base64 (a newline from echo or from encrypt) are not part of it.
  const auto plain = Engine::Crypto::DecryptFromBase64(key, Trimmed(input));
  if (!plain) {
    err << "cannot decrypt: " << plain.Error() << "\n";
    return 1;
  }
  // No newline is added, so the output holds exactly the decrypted bytes.
  out << plain.Value();
  return 0;
}

int RunRdmConfigCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                        std::ostream& err) {
  // Simulation needs a real file: the simulator opens the configuration by path, while standard
  // input would already be used up by the check.
  const bool simulate = args.size() == 4 && args[2] == "--simulate";
  if ((args.size() != 2 && !simulate) || args[0] != "check" || (simulate && args[1] == "-")) {
    err << "usage: rdm-config check FILE [--simulate PROFILE]   (FILE may be - for standard input without --simulate)\n";
    return 2;
  }
  const auto text = ReadFile(args[1], in, err);
  if (!text) return 2;
  const RdmConfigReport report = CheckRdmConfig(*text);
  // The summary is printed even when an error follows, so the reader sees how far the check came.
  out << report.summary;
  if (!report.error.empty()) {
    err << report.error << "\n";
    return 1;
  }
  if (!simulate) return 0;
  // Pushes the summary out before the child starts, since the child may write to the shared error
  // stream directly.
  out.flush();
  return SimulateConfig(std::filesystem::absolute(args[1]).string(), args[3], out, err);
}

}  // namespace Tools
