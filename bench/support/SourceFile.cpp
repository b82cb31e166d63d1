/*
 * Looks a text up by its relative path and reads the file only on a miss.
 */
#include "bench/support/SourceFile.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace Bench {

const std::string& SourceFileText(std::string_view relativePath) {
  // Map nodes do not move, so returned references stay valid as more files are added.
  static std::map<std::string, std::string, std::less<>> texts;
  const auto found = texts.find(relativePath);
  if (found != texts.end()) return found->second;
  // A failed read is kept as empty text too, and is not tried again.
  std::ifstream in(std::filesystem::path(NOTESWIPE_SOURCE_DIR) / relativePath, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return texts.emplace(std::string(relativePath), out.str()).first->second;
}

}  // namespace Bench
