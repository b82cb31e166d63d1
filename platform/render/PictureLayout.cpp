/*
 * Fits a picture into an output by width first, then by height, and maps window points into it.
 */
#include "platform/render/PictureLayout.h"

#include <cmath>

namespace Engine {

PixelRect FitPicture(PixelSize output, double aspect) {
  // Written as a negation so that a NaN aspect is refused too.
  if (output.width <= 0 || output.height <= 0 || !(aspect > 0.0)) return {};
  int width = output.width;
  int height = static_cast<int>(std::lround(width / aspect));
  // For 1920 x 1080 at 9/16, the full width would need 3413 rows, so the height becomes 1080 and
  // the width 607.5, rounded to 608, at x 656.
  if (height > output.height) {
    height = output.height;
    width = static_cast<int>(std::lround(height * aspect));
  }
  return {(output.width - width) / 2, (output.height - height) / 2, width, height};
}

// Scales to output pixels, then subtracts the picture's corner: in a 960 x 540 window on that
// output, (480, 270) gives (304, 540). Points on the bars fall outside the picture's range.
Vector2 WindowPointToPicture(Vector2 windowPoint, PixelSize window, PixelSize output, const PixelRect& picture) {
  const float sx = window.width > 0 ? static_cast<float>(output.width) / static_cast<float>(window.width) : 1.f;
  const float sy = window.height > 0 ? static_cast<float>(output.height) / static_cast<float>(window.height) : 1.f;
  return {windowPoint.x * sx - static_cast<float>(picture.x), windowPoint.y * sy - static_cast<float>(picture.y)};
}

}  // namespace Engine
