// The opening and closing animation of the notices (cash not enough, rules): opening sets the
// dimming layer to alpha 0 and fades it to 0.8 in 0.3 s while the box scales from zero to one in
// 0.4 s (OutBack); closing fades the layer to 0 in 0.3 s while the box scales to zero in 0.4 s
// (InBack), then runs `finished`. Either replaces an animation still running on the same widgets.
// Missing widgets are skipped (a close without a box finishes at once). Scaled time; main thread.
#pragma once

#include <functional>

namespace Engine {
class Image;
}

namespace NoticeTweens {

inline constexpr float BlackAlpha = 0.8f;
inline constexpr float FadeSeconds = 0.3f;
inline constexpr float ScaleSeconds = 0.4f;

void Open(Engine::Image* black, Engine::Image* back);
// `finished` runs from the tween's completion: it must check that its panel still lives.
void Close(Engine::Image* black, Engine::Image* back, std::function<void()> finished);

}  // namespace NoticeTweens
