/*
 * Brings a panel's components header in line with its template, or only compares the two. The
 * expected header is built whole in memory before the file on disk is looked at, so a refused
 * template leaves that file as it was. Both modes share this path and part only at the comparison
 * with the current text.
 */
#include "tools/panelgen/PanelGenCommand.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>

#include "tools/panelgen/PanelComponentsGenerator.h"

namespace Tools {

namespace {

// Binary mode leaves line endings as they are, so the later comparison is byte for byte. An empty
// file gives an empty string, not nullopt.
std::optional<std::string> ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return text;
}

// Temporary file, then rename: a reader never sees half a header.
bool WriteText(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::path temporary = path;
  // Appends to the whole name: Panel.h is written through Panel.h.tmp in the same folder, so the
  // rename stays a plain replacement within one directory.
  temporary += ".tmp";
  {
    // The inner block closes the stream before the rename; the explicit flush brings out a write
    // error while it can still be returned.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out.write(text.data(), static_cast<std::streamsize>(text.size())) || !out.flush()) return false;
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (error) std::filesystem::remove(temporary, error);
  return !error;
}

int Usage() {
  std::cerr << "usage: panelgen write TEMPLATE_JSON OUT_HEADER | panelgen check TEMPLATE_JSON HEADER\n";
  return 2;
}

}  // namespace

int RunPanelGenCommand(const std::vector<std::string>& args) {
  if (args.size() != 3 || (args[0] != "write" && args[0] != "check")) return Usage();
  const std::filesystem::path templatePath = args[1];
  const std::filesystem::path headerPath = args[2];
  const std::optional<std::string> source = ReadText(templatePath);
  if (!source) {
    std::cerr << "panelgen: cannot read " << templatePath.string() << "\n";
    return 1;
  }
  const PanelComponentsResult result = GeneratePanelComponents(*source);
  if (!result.error.empty()) {
    std::cerr << "panelgen: " << templatePath.string() << ": " << result.error << "\n";
    return 1;
  }
  // A header that cannot be read is nullopt, which equals no string: check then reports a
  // difference, and write goes on to create the file.
  const std::optional<std::string> current = ReadText(headerPath);
  if (args[0] == "check") {
    if (current == result.header) {
      std::cout << "panelgen: " << headerPath.string() << " is up to date\n";
      return 0;
    }
    std::cerr << "panelgen: " << headerPath.string() << " differs from what " << templatePath.string()
              << " gives; run panelgen write\n";
    return 1;
  }
  if (current == result.header) {
    std::cout << "panelgen: " << headerPath.string() << " unchanged\n";
    return 0;
  }
  if (!WriteText(headerPath, result.header)) {
    std::cerr << "panelgen: cannot write " << headerPath.string() << "\n";
    return 1;
  }
  std::cout << "panelgen: wrote " << result.className << " to " << headerPath.string() << "\n";
  return 0;
}

}  // namespace Tools
