// Sizes its object to its content's preferred size on either axis: the layout group or text on
// the same object. Applied by the canvas walk before the object's own rectangle is used, so a
// scroll area's content grows with its list. Main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Engine {

enum class FitMode { Unconstrained, PreferredSize };

class ContentSizeFitter : public Component {
 public:
  // Layout inputs: a setter tells the object's walks only when the value really changes.
  FitMode HorizontalFit() const { return _horizontalFit; }
  void SetHorizontalFit(FitMode value);
  FitMode VerticalFit() const { return _verticalFit; }
  void SetVerticalFit(FitMode value);

  // Sets the object's size delta for this parent rectangle.
  void Apply(const Rect& parentRect);

 private:
  FitMode _horizontalFit = FitMode::Unconstrained;
  FitMode _verticalFit = FitMode::Unconstrained;
};

}  // namespace Engine
