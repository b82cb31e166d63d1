// Applies one look (an index into a submission screen's editor arrays of pictures and colours) to
// a widget. A missing widget is skipped; an array without an entry for the look is a scene error,
// logged naming the panel and the array, and the widget keeps what it shows. Main thread only.
#pragma once

#include "platform/engine/Assets.h"
#include "platform/engine/Math.h"

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace Engine {
class Graphic;
class Image;
}  // namespace Engine

namespace SubmitLooks {

using Sprites = std::vector<std::shared_ptr<const Engine::Texture>>;
using Colors = std::vector<Engine::Color>;

void ApplySprite(Engine::Image* image, const Sprites& sprites, std::size_t look, std::string_view panel,
                 std::string_view array);
void ApplyColor(Engine::Graphic* graphic, const Colors& colors, std::size_t look, std::string_view panel,
                std::string_view array);

}  // namespace SubmitLooks
