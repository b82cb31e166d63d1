/*
 * Checks when a texture holds its pixels and what it gives when it cannot get them. A texture with
 * a source decodes on first use and may drop the result, to be decoded again later; one made from
 * pixels has nothing to decode from and keeps them. The counting source shows how many decodes
 * took place, and the log shows how failures are reported.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Assets.h"
#include "platform/log/Log.h"

using namespace Engine;

namespace {

// Hands out fixed bytes (or fails) and counts how often it was asked.
class CountingSource final : public PixelSource {
 public:
  explicit CountingSource(std::vector<std::uint8_t> pixels, std::string error = {})
      : _pixels(std::move(pixels)), _error(std::move(error)) {}
  std::vector<std::uint8_t> Decode(std::string& error) const override {
    ++decodes;
    error = _error;
    return _pixels;
  }
  // Mutable because Decode is const but still has to count its calls.
  mutable std::atomic<int> decodes{0};

 private:
  std::vector<std::uint8_t> _pixels;
  std::string _error;
};

// Two pixels of four bytes each, in the order red, green, blue, alpha: opaque red, then blue with
// alpha 128.
std::vector<std::uint8_t> TwoByOne() { return {255, 0, 0, 255, 0, 0, 255, 128}; }

}  // namespace

TEST(Texture, ASourcedTextureDecodesOnFirstUseAndAgainAfterARelease) {
  const auto source = std::make_shared<CountingSource>(TwoByOne());
  const Texture texture("two", 2, 1, source);
  EXPECT_EQ(texture.Width(), 2);
  EXPECT_EQ(texture.Height(), 1);
  EXPECT_FALSE(texture.HoldsPixels());
  EXPECT_EQ(source->decodes, 0);

  EXPECT_EQ(texture.PixelAt(1, 0), Color::FromRgba8(0, 0, 255, 128));
  // Uses the pixels that PixelAt has just decoded, so the count stays at 1.
  EXPECT_EQ(texture.Pixels(), TwoByOne());
  EXPECT_TRUE(texture.HoldsPixels());
  EXPECT_EQ(source->decodes, 1);

  EXPECT_TRUE(texture.ReleasePixels());
  EXPECT_FALSE(texture.HoldsPixels());
  EXPECT_EQ(texture.Pixels(), TwoByOne());
  EXPECT_EQ(source->decodes, 2);
  // reads outside the texture need no pixels at all
  EXPECT_TRUE(texture.ReleasePixels());
  // With a width of 2 the valid columns are 0 and 1, so x = 2 is outside and gives the clear
  // colour without a decode.
  EXPECT_EQ(texture.PixelAt(2, 0), Color::Clear());
  EXPECT_EQ(source->decodes, 2);
}

TEST(Texture, ATextureMadeFromPixelsKeepsThemThroughARelease) {
  const Texture texture("made", 2, 1, TwoByOne());
  EXPECT_TRUE(texture.HoldsPixels());
  EXPECT_FALSE(texture.ReleasePixels());
  EXPECT_TRUE(texture.HoldsPixels());
  EXPECT_EQ(texture.Pixels(), TwoByOne());
}

TEST(Texture, ASourceThatFailsReadsAsTransparentAndIsLoggedOnce) {
  Log::ClearRecent();
  const struct {
    const char* name;
    std::vector<std::uint8_t> pixels;
    std::string error;
    std::string logged;
  } cases[] = {
      {"broken", {}, "bad zlib data", "bad zlib data"},
      {"short", {1, 2, 3, 4}, "", "its pixels are not 2 x 1"},
  };
  for (const auto& c : cases) {
    const Texture texture(c.name, 2, 1, std::make_shared<CountingSource>(c.pixels, c.error));
    // A 2 x 1 texture needs 2 * 1 * 4 = 8 bytes. The short source gives 4, and like the broken one
    // it is replaced by 8 zeros.
    EXPECT_EQ(texture.Pixels(), std::vector<std::uint8_t>(8, 0)) << c.name;
    EXPECT_TRUE(Log::RecentContains(LogLevel::Error, "texture \"" + std::string(c.name) + "\" cannot be decoded: " +
                                                         c.logged))
        << c.name;
    Log::ClearRecent();
    texture.ReleasePixels();
    texture.Pixels();
    EXPECT_FALSE(Log::RecentContains(LogLevel::Error, c.name)) << c.name << " was logged twice";
  }
}

TEST(Texture, BadShapesAreRefused) {
  EXPECT_THROW(Texture("neg", -1, 1, std::make_shared<CountingSource>(TwoByOne())), std::invalid_argument);
  EXPECT_THROW(Texture("none", 2, 1, std::shared_ptr<const PixelSource>()), std::invalid_argument);
  // 3 x 1 would need 12 bytes, but 8 are given.
  EXPECT_THROW(Texture("size", 3, 1, TwoByOne()), std::invalid_argument);
}
