// A picture (a texture, or a part of one through uvRect) or a plain colour when it has none.
// Simple images stretch over the rectangle (or fit inside it with preserveAspect); filled
// images show only fillAmount (0..1) of it: horizontally from the left or right, vertically
// from the bottom or top, or radially over 360 degrees from the bottom, right, top or left edge,
// clockwise or not. Main thread only.
#pragma once

#include <memory>

#include "platform/engine/Assets.h"
#include "platform/ui/Graphic.h"

namespace Engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Horizontal: Left, Right. Vertical: Bottom, Top. Radial360: Bottom, Right, Top, Left.
enum class FillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 1, RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3 };

class Image : public Graphic {
 public:
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  float fillAmount = 1.f;
  bool fillClockwise = true;
  bool preserveAspect = false;

  // The picture and the part of it shown (0..1, (0, 0) the top-left pixel) set the image's
  // preferred size: their setters tell the object's walks only when the value really changes.
  const std::shared_ptr<const Texture>& Sprite() const { return _sprite; }
  void SetSprite(std::shared_ptr<const Texture> texture);
  Rect UvRect() const { return _uvRect; }
  void SetUvRect(Rect value);
  float FillAmount() const { return fillAmount; }
  void SetFillAmount(float amount) { fillAmount = Mathf::Clamp01(amount); }
  // Sizes the rectangle to the shown part of the texture, in pixels.
  void SetNativeSize();

  void PopulateMesh(std::vector<DrawQuad>& quads, const Rect& rect) override;

 protected:
  // Applies the skew of derived images; the simple image leaves its corners alone.
  virtual void ModifyQuads(std::vector<DrawQuad>& quads, std::size_t first, const Rect& rect) {
    (void)quads, (void)first, (void)rect;
  }

 private:
  std::shared_ptr<const Texture> _sprite;
  Rect _uvRect{0.f, 0.f, 1.f, 1.f};

  Rect DrawRect(const Rect& rect) const;
  void AddRadial(std::vector<DrawQuad>& quads, const Rect& rect, Color quadColor) const;
};

}  // namespace Engine
