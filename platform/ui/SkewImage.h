// An image whose four corners can be moved by offsets (canvas units, in its local space): the
// bent look of flying notes. Offsets apply to every quad corner nearest to that rectangle
// corner, so simple and horizontally or vertically filled images skew as a whole. Main thread.
#pragma once

#include "platform/engine/Math.h"
#include "platform/ui/Image.h"

namespace Engine {

class SkewImage : public Image {
 public:
  Vector3 offsetLeftBottom{};
  Vector3 offsetRightBottom{};
  Vector3 offsetLeftTop{};
  Vector3 offsetRightTop{};

 protected:
  void ModifyQuads(std::vector<DrawQuad>& quads, std::size_t first, const Rect& rect) override;
};

}  // namespace Engine
