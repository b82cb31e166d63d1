// The size a picture is uploaded at in the window: the coarsest halving that still gives every
// screen pixel where it is drawn about one texel, and the picture's pixels reduced to that size.
// Pure functions on plain values, any thread.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/DrawList.h"

namespace Engine {

// The coarsest level a picture is reduced to (a half). A panel that zooms in from nothing is
// decoded again at each level it passes on its way, a frame's hitch each time, and a quarter
// level would save little: the pictures shown at a quarter or less are icons.
inline constexpr int MaxUploadLevel = 1;

// How much larger than its texels a level may be shown: a popup's bounce overshoots its size by
// about 7 %, and layouts put pictures a hair above an exact half (0.51 of their size); a texel
// drawn up to 1/8 wider is not seen, while re-uploading for it keeps the whole picture for good.
inline constexpr float LevelSlack = 1.f / 8.f;

// Screen pixels per texel of a `textureSize` texture in the direction the quad stretches it
// most (rotation and mirroring do not matter); a quad whose uvs cover no area gives a huge value,
// so its picture is kept whole.
float ShownScale(const DrawQuad& quad, PixelSize textureSize);

// The coarsest level (0 = as decoded, at most MaxUploadLevel) at which a picture shown at
// `shownScale` keeps a texel for every screen pixel, within LevelSlack; 0 where halving would
// not make the picture smaller.
int UploadLevelFor(float shownScale, PixelSize textureSize);

// A picture's size at `level`: each side halved `level` times, rounded up, at least 1.
PixelSize LevelSize(PixelSize textureSize, int level);

// The picture's RGBA pixels (straight alpha, rows `size.width` texels long) reduced to
// LevelSize(size, level): each texel is the area-weighted average of the texels it covers, the
// same colour and alpha that bilinear sampling of the whole picture gives at an exact halving.
// Empty when `pixels` is not size.width * size.height texels.
std::vector<std::uint8_t> ReducePixels(const std::vector<std::uint8_t>& pixels, PixelSize size, int level);

}  // namespace Engine
