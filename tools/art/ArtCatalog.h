// Every picture the game asks for, with the file it is written to under the art output folder
// ("Textures/GameBg/1.png", whose logical texture path is "GameBg/1") and its generator.
// GenerateArt writes them all (or those whose file contains a filter text); unchanged files
// keep their bytes and time, so the data build re-packs only what changed. Not thread-safe.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/art/ArtPieces.h"

namespace Tools::Art {

struct ArtPiece {
  std::string file;         // relative to the output folder
  std::string description;  // what it shows, for the catalog listing
  std::function<Picture(std::string& error)> make;
};

std::vector<ArtPiece> ArtCatalog();

// Files that are not pictures (the grey material), as relative path and text.
std::vector<std::pair<std::string, std::string>> ArtDataFiles();

// Empty text on success; `written` counts files whose bytes changed.
std::string GenerateArt(const std::filesystem::path& out, const std::string& filter, std::size_t& produced,
                        std::size_t& written);

}  // namespace Tools::Art
