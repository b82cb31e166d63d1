/*
 * Picks one entry from an editor array and applies it to a widget, with the bounds check and its
 * error message shared by pictures and colours.
 */
#include "reward/submit/SubmitLooks.h"

#include "platform/log/Log.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

#include <string>

namespace SubmitLooks {

namespace {

template <class T>
const T* Entry(const std::vector<T>& entries, std::size_t look, std::string_view panel, std::string_view array) {
  // With two entries, looks 0 and 1 give a pointer into the caller's vector; look 2 is logged and
  // gives null.
  if (look < entries.size()) return &entries[look];
  Engine::Log::Error(std::string(panel) + ": " + std::string(array) + " has " + std::to_string(entries.size()) +
                     " entries, none for look " + std::to_string(look));
  return nullptr;
}

}  // namespace

void ApplySprite(Engine::Image* image, const Sprites& sprites, std::size_t look, std::string_view panel,
                 std::string_view array) {
  // Tested before Entry, so a missing widget hides any error about its array.
  if (image == nullptr) return;
  if (const auto* sprite = Entry(sprites, look, panel, array)) image->SetSprite(*sprite);
}

void ApplyColor(Engine::Graphic* graphic, const Colors& colors, std::size_t look, std::string_view panel,
                std::string_view array) {
  if (graphic == nullptr) return;
  if (const auto* color = Entry(colors, look, panel, array)) graphic->SetColor(*color);
}

}  // namespace SubmitLooks
