// Writes an SDL surface as a PNG file through SDL_image, whole or not at all: the bytes go to a
// temporary file next to the target, which is then renamed over it. Main thread only.
#pragma once

#include <string>

#include <SDL2/SDL.h>

namespace Engine {

// Empty text on success, else what went wrong (the target is left as it was).
std::string WritePng(SDL_Surface* surface, const std::string& path);

}  // namespace Engine
