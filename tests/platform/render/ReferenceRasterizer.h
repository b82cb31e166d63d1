// The rasteriser's arithmetic written out pixel by pixel, one thread, no vectors and no shortcuts:
// what the tests hold SoftwareRasterizer's fast paths to, byte for byte. Slow on purpose.
#pragma once

#include "platform/render/DrawList.h"
#include "platform/render/SoftwareRasterizer.h"

namespace RenderTest {

// Draws the quads in order over the target, as SoftwareRasterizer::Draw promises to.
void ReferenceDraw(const Engine::DrawList& list, const Engine::PixelTarget& target);

}  // namespace RenderTest
