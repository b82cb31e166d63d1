// What every renderer offers the frame loop: begin a frame with a clear colour, draw draw lists
// in submission order, finish (present) the frame, and write the last finished frame as PNG.
// The picture is the 9:16 (or configured) area the game draws into; on a window it is
// letterboxed and centred. Main thread only. Errors come back as text, never as exceptions.
#pragma once

#include <string>

#include "platform/engine/Math.h"
#include "platform/render/DrawList.h"

namespace Engine {

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;

  // Starts a frame: the picture is filled with `clear` (the letterbox bars stay black).
  virtual void BeginFrame(Color clear) = 0;
  // Draws the list's quads in order over what is already there. May be called several times.
  virtual void Submit(const DrawList& list) = 0;
  // Finishes the frame: presents it on a window (waiting for vsync or the frame cap).
  virtual void EndFrame() = 0;
  // Writes the last finished frame (or the current one before the first EndFrame) as a PNG
  // file at `path`. Empty text on success, else what went wrong.
  virtual std::string Screenshot(const std::string& path) = 0;

  // The window's size in window coordinates (the units of pointer events); the picture's size
  // for backends without a window.
  virtual PixelSize WindowSize() const = 0;
  // The whole output in pixels (larger than WindowSize on a high-DPI display).
  virtual PixelSize OutputSize() const = 0;
  // The letterboxed picture in output pixels: the area draw-list positions refer to.
  virtual PixelRect PictureRect() const = 0;
  PixelSize PictureSize() const { return {PictureRect().width, PictureRect().height}; }

  // A point in window coordinates (a pointer event) as picture pixels; may lie outside the
  // picture when it falls on a letterbox bar.
  virtual Vector2 WindowToPicture(Vector2 windowPoint) const = 0;

  // False for a backend that would throw a frame's draw list away: its frames are laid out only.
  virtual bool WantsDrawList() const { return true; }
};

}  // namespace Engine
