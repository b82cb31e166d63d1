#include "platform/render/PngWriter.h"

#include <filesystem>
#include <system_error>

#include <SDL2/SDL_image.h>

namespace Engine {

std::string WritePng(SDL_Surface* surface, const std::string& path) {
  if (!surface) return "no picture to write";
  if (path.empty()) return "no file name for the PNG";
  const std::string temporary = path + ".tmp";
  if (IMG_SavePNG(surface, temporary.c_str()) != 0) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return "cannot write \"" + path + "\": " + SDL_GetError();
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (error) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return "cannot write \"" + path + "\": " + error.message();
  }
  return {};
}

}  // namespace Engine
