/*
 * Turns the command-line words into an output folder, a filter and a list flag, then either prints
 * the catalog or hands the folder to GenerateArt and reports its counts.
 */
#include "tools/art/ArtCommand.h"

#include <iostream>

#include "tools/art/ArtCatalog.h"

namespace Tools {

int RunArtCommand(const std::vector<std::string>& args) {
  std::string out;
  std::string filter;
  bool list = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--only" && i + 1 < args.size()) {
      filter = args[++i];
    } else if (args[i] == "--list") {
      list = true;
    } else if (out.empty() && !args[i].starts_with("--")) {
      out = args[i];
    } else {
      // Reached by a second folder, an unknown option or --only with no word after it. Unless
      // --list came earlier, the emptied out leads to the usage text and result 2, so no drawing
      // starts.
      out.clear();
      break;
    }
  }
  if (list) {
    for (const Art::ArtPiece& piece : Art::ArtCatalog()) std::cout << piece.file << "\t" << piece.description << "\n";
    for (const auto& file : Art::ArtDataFiles()) std::cout << file.first << "\tmaterial\n";
    return 0;
  }
  if (out.empty()) {
    std::cerr << "usage: art OUT_DIR [--only TEXT]   draws the game's pictures into OUT_DIR/Textures/...\n"
                 "       art --list                  lists the pictures\n";
    return 2;
  }
  std::size_t produced = 0;
  std::size_t written = 0;
  const std::string error = Art::GenerateArt(out, filter, produced, written);
  if (!error.empty()) {
    std::cerr << "art failed: " << error << "\n";
    return 1;
  }
  std::cout << "art: " << produced << " files in " << out << " (" << written << " changed)\n";
  return 0;
}

}  // namespace Tools
