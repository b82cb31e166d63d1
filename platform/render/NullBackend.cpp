/*
 * Answers a screenshot request with an error text naming the path, writing no file.
 */
#include "platform/render/NullBackend.h"

namespace Engine {

std::string NullBackend::Screenshot(const std::string& path) {
  return "cannot write \"" + path + "\": rendering is off (null backend); use the offscreen backend for screenshots";
}

}  // namespace Engine
