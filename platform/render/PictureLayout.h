// Where a picture of a fixed aspect ratio sits inside an output of any size: as large as fits,
// centred, the rest letterbox bars. Pure functions on pixel sizes; no errors (an empty output
// gives an empty picture).
#pragma once

#include "platform/engine/Math.h"
#include "platform/render/DrawList.h"

namespace Engine {

// aspect = width / height of the picture (9.0 / 16.0 for the portrait game).
PixelRect FitPicture(PixelSize output, double aspect);

// A point in window coordinates as picture pixels, given the window's size in its own
// coordinates, the output's size in pixels and the picture inside the output.
Vector2 WindowPointToPicture(Vector2 windowPoint, PixelSize window, PixelSize output, const PixelRect& picture);

}  // namespace Engine
